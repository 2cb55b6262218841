// Saves that cannot be written, on a real file system: a read-only leak folder, a missing one,
// a full disk (a file-size limit) and a name the file system refuses.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <csignal>

#include "records/safe_text.h"
#include "records/test_file_reader.h"
#include "records_rig.h"

namespace records_test {
namespace {

// Makes the leak folder unwritable: a read-only tmpfs over it for root, who ignores
// permissions, and plain permissions for anyone else. False when neither can be done. The
// mount lives in a mount namespace of this test process alone, so it goes with the process.
bool MakeReadOnly(const fs::path& folder) {
  if (::geteuid() != 0) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    return true;
  }
  if (::unshare(CLONE_NEWNS) != 0 ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return false;
  }
  return ::mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0;
}

// Limits the size of every file this process writes, as a nearly full disk does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

class SaveFaults : public testing::Test {
 protected:
  SaveFaults() : rig({.start = true}) {}
  ~SaveFaults() override { ::umount(rig.Leak().c_str()); }

  // No file, whole or partial, reached the leak folder.
  void ExpectNothingInLeakFolder() {
    std::error_code ec;
    if (fs::is_directory(rig.Leak(), ec)) {
      EXPECT_EQ(FilesIn(rig.Leak()), std::vector<std::string>{});
    }
  }

  void ExpectManualSaveKeepsTheMemory() {
    std::vector<Point> points;
    for (int i = 0; i < 500; ++i) points.push_back({static_cast<std::int16_t>(i), 612, "R"});
    rig.Store(points);
    rig.SetTrendMode(1);
    rig.SaveAnswering("1");
    rig.SetTrendMode(2);
    ASSERT_EQ(rig.dialogs.Messages().size(), 1u);
    EXPECT_NE(rig.dialogs.Messages()[0].find("could not be saved"), std::string::npos);
    EXPECT_EQ(rig.program->chartMemory.ChartCount, 500);
    EXPECT_EQ(rig.program->chartMemory.ChartY[499], 612);
    ExpectNothingInLeakFolder();
  }

  void ExpectAutomaticSaveGoesToUnsaved(const std::string& name) {
    rig.FinishTest();
    EXPECT_EQ(FilesIn(rig.Unsaved()), std::vector<std::string>{name});
    EXPECT_NE(ReadWhole(rig.Unsaved() / name).find(",\"R\"\r\n"), std::string::npos);
    EXPECT_NE(
        rig.program->mainForm.Notice.Text().find("saved to " + (rig.Unsaved() / name).string()),
        std::string::npos)
        << rig.program->mainForm.Notice.Text();
    EXPECT_EQ(rig.program->chartMemory.ChartCount, 0);
    ExpectNothingInLeakFolder();
  }

  ProgramRig rig;
};

TEST_F(SaveFaults, AReadOnlyLeakFolder) {
  if (!MakeReadOnly(rig.Leak())) GTEST_SKIP() << "cannot make a read-only folder here";
  ExpectManualSaveKeepsTheMemory();
  ExpectAutomaticSaveGoesToUnsaved("1208A1.1");
  EXPECT_FALSE(rig.program->Ended());
}

TEST_F(SaveFaults, AMissingLeakFolder) {
  fs::remove_all(rig.Leak());
  ExpectManualSaveKeepsTheMemory();
  ExpectAutomaticSaveGoesToUnsaved("1208A1.1");
  EXPECT_FALSE(fs::exists(rig.Leak()));
}

// No file name holds 300 characters: the series is cut to what a name holds, and the operator
// is told, so the test is saved instead of waiting for a name that can never be made.
TEST_F(SaveFaults, ASeriesTooLongForANameIsCutAndSaid) {
  rig.program->setup.TestSeries.SetText(std::string(300, 'A'));
  const std::string cut = "1208" + std::string(records::kLongestNameSeries, 'A');
  rig.Store({{0, 612, "R"}});
  rig.SetTrendMode(1);
  rig.SaveAnswering("1");
  rig.SetTrendMode(2);
  ASSERT_EQ(rig.dialogs.Messages().size(), 1u);
  EXPECT_NE(rig.dialogs.Messages()[0].find("is longer than a file name can hold"),
            std::string::npos);
  rig.FinishTest();
  EXPECT_EQ(FilesIn(rig.Leak()), (std::vector<std::string>{cut + ".1", cut + ".2"}));
  const core::Condition* series = rig.program->mainForm.Conditions.Find("series");
  ASSERT_NE(series, nullptr);
  EXPECT_NE(series->text.find("is longer than a file name can hold"), std::string::npos);
  rig.program->setup.TestSeries.SetText("A1");
  rig.FinishTest();
  EXPECT_FALSE(rig.program->mainForm.Conditions.Has("series"));
}

// A full disk: the finished test waits in memory, whole, so that the next test can use the
// chart memory, and it is written under its own name as soon as there is room.
TEST_F(SaveFaults, AFullDiskKeepsTheTestAndLeavesNoPartialFile) {
  {
    FileSizeLimit limit(100);
    ExpectManualSaveKeepsTheMemory();
    rig.program->chartMemory.Empty();
    rig.FinishTest();
  }
  EXPECT_EQ(FilesIn(rig.Unsaved()), std::vector<std::string>{});
  ExpectNothingInLeakFolder();
  EXPECT_NE(rig.program->mainForm.Notice.Text().find("waits in memory"), std::string::npos)
      << rig.program->mainForm.Notice.Text();
  EXPECT_EQ(rig.program->chartMemory.ChartCount, 0);

  rig.program->RefreshLinkStatistics();  // the program's tick tries again
  EXPECT_EQ(FilesIn(rig.Leak()), std::vector<std::string>{"1208A1.1"});
  std::vector<records::DataLine> data =
      records::ReadTestFile(ReadWhole(rig.Leak() / "1208A1.1")).data;
  EXPECT_EQ(data.at(data.size() - 2).status, "R");
  EXPECT_EQ(data.back().status, "");
  EXPECT_FALSE(rig.program->Ended());
}

TEST_F(SaveFaults, AnEarlierUnsavedTestIsNotReplaced) {
  fs::remove_all(rig.Leak());
  fs::create_directories(rig.Unsaved());
  WriteWhole(rig.Unsaved() / "1208A1.1", "earlier test");
  rig.FinishTest();
  EXPECT_EQ(FilesIn(rig.Unsaved()), (std::vector<std::string>{"1208A1.1", "1208A1.2"}));
  EXPECT_EQ(ReadWhole(rig.Unsaved() / "1208A1.1"), "earlier test");
}

}  // namespace
}  // namespace records_test
