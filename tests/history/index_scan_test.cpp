/*
 * Tests the incremental scan that fills a test index from folders of stored leak-test files. The
 * fixture builds a temporary tree with a Leak folder, a file system over the real disk that counts
 * reads and can refuse to list one chosen folder, an index database under "data", and a scan wired
 * to both. Each test writes or spoils files, starts a scan, drives it with Step until it returns
 * false, then compares the summary and the rows left in the index. Members are built in
 * declaration order, so temp_ must come before the paths, file system, index and scan that use it.
 */
#include "history/index_scan.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/platform/local_file_system.h"
#include "records/test_file_writer.h"

namespace history {
namespace {
namespace fs = std::filesystem;

// The real file system, counting the files read.
class CountingFiles : public core::LocalFileSystem {
 public:
  using core::LocalFileSystem::LocalFileSystem;
  // Counts every read so a test can prove that unchanged files are not read again on a later scan.
  std::optional<std::string> ReadFile(const std::string& path) const override {
    ++reads;
    return core::LocalFileSystem::ReadFile(path);
  }
  // A folder there that cannot be listed, as one without the right to read it.
  std::optional<std::vector<std::string>> ListFilesIfReadable(
      const std::string& path) const override {
    if (path == refused) return std::nullopt;
    return core::LocalFileSystem::ListFilesIfReadable(path);
  }
  // Mutable because ReadFile is const; tests reset it to zero before the scan they measure.
  mutable int reads = 0;
  std::string refused;
};

// A well-formed stored test whose leak limit is the argument; a different limit changes the file's
// size and shows up as the row's leakLimit.
std::string TestText(double leakLimit) {
  records::SavedTest test;
  test.header = "Part #12  ,Set Pressure: 10.0 PSI,  Monday, December 08, 2003,  3:45:12 PM";
  test.scale = {1090, 392, 490, 1.6, 10};
  test.limits = {leakLimit, 10.6, 490, 10, 20, 1};
  test.testSeries = "A1";
  test.data = {{0, 700, 90, "R"}};
  return records::FormatTestFile(test);
}

class IndexScanTest : public ::testing::Test {
 protected:
  // The Leak folder must exist before any test writes into it; if the index did not open, its
  // error is printed.
  IndexScanTest() {
    fs::create_directory(leak_);
    EXPECT_TRUE(index_.Opened()) << index_.LastError();
  }

  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (fs::path(leak_) / name).string();
    // Binary mode keeps the bytes on disk equal to text, so the size the index stores matches
    // fs::file_size.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Runs a scan of the leak folder to its end, two files a step.
  ScanSummary Scan(std::vector<std::string> folders = {}) {
    // No folders given means the Leak folder alone; the folder-listing test passes two.
    scan_.Start(folders.empty() ? std::vector<std::string>{leak_} : folders);
    while (scan_.Step(2)) {
    }
    // A scan that runs to its end must have handled every file it counted at Start and hit no
    // error.
    EXPECT_EQ(scan_.Done(), scan_.Total());
    EXPECT_EQ(scan_.LastError(), "");
    return scan_.Summary();
  }
  std::vector<std::string> IndexedNames() const {
    std::vector<std::string> names;
    // Sorted file names make the comparisons independent of the index's row order.
    for (const TestIndexRow& row : index_.AllRows()) names.push_back(FileNameOf(row.path));
    std::sort(names.begin(), names.end());
    return names;
  }

  QTemporaryDir temp_;
  std::string leak_ = (fs::path(temp_.path().toStdString()) / "Leak").string();
  CountingFiles files_{temp_.path().toStdString(), temp_.path().toStdString()};
  TestIndex index_{(fs::path(temp_.path().toStdString()) / "data" / "index.sqlite").string()};
  IndexScan scan_{index_, files_};
};

// Accepted names here start with four digits and may end in ".bak"; other extensions in any case,
// a letter among the first four characters, fewer than four characters and the empty name are
// refused.
TEST(IndexScanNames, TakesTestDataFilesOnly) {
  for (const char* name : {"1208A1.1", "0101", "1208A1.1.bak", "1231Z9.12"}) {
    EXPECT_TRUE(IndexScan::IsTestFileName(name)) << name;
  }
  for (const char* name : {"1208A1.1.pdf", "1208A1.1.CSV", "1208A1.1.Png", "1208A1.1.part",
                           "1208notes.TXT", "testconfig.txt", "12a8A1.1", "120", ""}) {
    EXPECT_FALSE(IndexScan::IsTestFileName(name)) << name;
  }
}

// Six files are written but Total is 3, since only the three that pass IsTestFileName are counted.
// Step(2) handles two and returns true, and the next handles the last and returns false. The
// summary puts the three new files in its first field and the one that failed to parse in its
// fourth; that file still gets a row, with a non-empty damage reason.
TEST_F(IndexScanTest, IndexesNewFilesAndKeepsADamagedOneWithItsReason) {
  Write("1208A1.1", TestText(5));
  Write("1208A1.2", TestText(10));
  Write("1208A1.3", "\"only a header\"\r\n");
  Write("1208A1.1.pdf", "%PDF");
  Write("1208A1.1.csv", "x,y");
  Write("readme", "not a test");
  scan_.Start({leak_});
  EXPECT_TRUE(scan_.Running());
  EXPECT_EQ(scan_.Total(), 3);
  EXPECT_TRUE(scan_.Step(2));
  EXPECT_EQ(scan_.Done(), 2);
  EXPECT_FALSE(scan_.Step(2));
  EXPECT_FALSE(scan_.Running());
  EXPECT_EQ(scan_.Summary(), (ScanSummary{3, 0, 0, 1, {}}));
  EXPECT_EQ(IndexedNames(), (std::vector<std::string>{"1208A1.1", "1208A1.2", "1208A1.3"}));
  std::optional<TestIndexRow> damaged = index_.RowOf((fs::path(leak_) / "1208A1.3").string());
  ASSERT_TRUE(damaged);
  EXPECT_NE(damaged->damage, "");
  std::optional<TestIndexRow> good = index_.RowOf((fs::path(leak_) / "1208A1.1").string());
  ASSERT_TRUE(good && good->readHighest);
  EXPECT_DOUBLE_EQ(*good->readHighest, 5.0);
  EXPECT_EQ(good->size, static_cast<std::int64_t>(fs::file_size(fs::path(leak_) / "1208A1.1")));
}

// After a first scan, file 1 changes size, file 2 only its time, and file 3 is removed. Only those
// two are read again (two reads), giving a summary of 0 new, 2 read again and 1 dropped. A third
// scan with nothing changed reads nothing and returns an empty summary.
TEST_F(IndexScanTest, ReadsAgainOnlyWhatChangedAndDropsWhatIsGone) {
  Write("1208A1.1", TestText(5));
  std::string touched = Write("1208A1.2", TestText(5));
  std::string gone = Write("1208A1.3", TestText(5));
  Write("1208A1.4", TestText(5));
  Scan();
  files_.reads = 0;

  Write("1208A1.1", TestText(7.25));  // another size
  // The contents and size stay the same, so only the later write time can show that the file
  // changed.
  fs::last_write_time(touched, fs::last_write_time(touched) + std::chrono::seconds(5));
  fs::remove(gone);
  EXPECT_EQ(Scan(), (ScanSummary{0, 2, 1, 0, {}}));
  EXPECT_EQ(files_.reads, 2);
  EXPECT_EQ(IndexedNames(), (std::vector<std::string>{"1208A1.1", "1208A1.2", "1208A1.4"}));
  EXPECT_EQ(index_.RowOf((fs::path(leak_) / "1208A1.1").string())->leakLimit, 7.25);

  files_.reads = 0;
  EXPECT_EQ(Scan(), ScanSummary{});
  EXPECT_EQ(files_.reads, 0);
}

// Both files are counted at Start and then removed. The changed file's old row is dropped and
// counted in the third field, the fresh file never gets a row, and neither removal is reported as
// an error.
TEST_F(IndexScanTest, AFileGoneBetweenListingAndReadingLeavesNoRow) {
  std::string changed = Write("1208A1.1", TestText(5));
  Scan();
  Write("1208A1.1", TestText(7.25));
  std::string fresh = Write("1208A1.2", TestText(5));
  scan_.Start({leak_});
  ASSERT_EQ(scan_.Total(), 2);
  fs::remove(changed);
  fs::remove(fresh);
  // A batch larger than what remains finishes the scan in one call.
  EXPECT_FALSE(scan_.Step(10));
  EXPECT_EQ(scan_.LastError(), "");
  EXPECT_EQ(scan_.Summary(), (ScanSummary{0, 0, 1, 0, {}}));
  EXPECT_TRUE(index_.AllRows().empty());
}

// Cancelling after the first batch of two keeps those two rows. The next full scan then counts
// only the three files still missing as new.
TEST_F(IndexScanTest, ACancelledScanLeavesWholeRowsAndALaterScanFinishes) {
  for (const char* name : {"1208A1.1", "1208A1.2", "1208A1.3", "1208A1.4", "1208A1.5"}) {
    Write(name, TestText(5));
  }
  scan_.Start({leak_});
  scan_.Step(2);
  scan_.Cancel();
  EXPECT_FALSE(scan_.Running());
  EXPECT_FALSE(scan_.Step(2));
  EXPECT_EQ(scan_.Done(), 2);
  EXPECT_EQ(IndexedNames().size(), 2u);
  EXPECT_EQ(Scan(), (ScanSummary{3, 0, 0, 0, {}}));
  EXPECT_EQ(IndexedNames().size(), 5u);
}

// A folder gone, replaced by a file, or there but not to be listed (chmod 000 or 300, which
// root ignores, so the listing is refused by the file system double) keeps its rows and is
// named; the other folder is scanned as usual.
TEST_F(IndexScanTest, AFolderThatCannotBeListedKeepsItsRowsAndIsNamed) {
  // Each case spoils the Leak folder after a first scan that indexed one file in each folder.
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> cases = {
      {"vanished", [](const std::string& leak) { fs::rename(leak, leak + ".unplugged"); }},
      {"replaced by a file",
       [](const std::string& leak) {
         fs::rename(leak, leak + ".aside");
         std::ofstream(leak) << "not a folder";
       }},
      {"not to be listed", [this](const std::string& leak) { files_.refused = leak; }},
  };
  for (const auto& [what, spoil] : cases) {
    SCOPED_TRACE(what);
    // Clears what earlier cases left behind, so each case starts from one Leak folder and no
    // refused path.
    fs::remove_all(temp_.path().toStdString() + "/Leak.unplugged");
    fs::remove_all(temp_.path().toStdString() + "/Leak.aside");
    fs::remove_all(leak_);
    fs::create_directory(leak_);
    files_.refused.clear();
    Write("1208A1.1", TestText(5));
    std::string other = (fs::path(temp_.path().toStdString()) / "Other").string();
    fs::create_directories(other);
    std::ofstream(fs::path(other) / "0101B2.1", std::ios::binary) << TestText(5);
    Scan({leak_, other});
    ASSERT_EQ(IndexedNames(), (std::vector<std::string>{"0101B2.1", "1208A1.1"}));
    spoil(leak_);
    // Removing the other folder's file shows that folder is still scanned: its row is dropped (the
    // 1 in the third field). Leak's row stays and leak_ is named in the last field.
    fs::remove(fs::path(other) / "0101B2.1");
    EXPECT_EQ(Scan({leak_, other}), (ScanSummary{0, 0, 1, 0, {leak_}}));
    EXPECT_EQ(IndexedNames(), std::vector<std::string>{"1208A1.1"});
  }
}

}  // namespace
}  // namespace history
