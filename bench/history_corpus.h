#pragma once

#include <QDate>
#include <QLocale>
#include <QTime>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/platform/local_file_system.h"
#include "history/index_scan.h"
#include "history/test_history.h"
#include "history/test_index.h"
#include "records/test_file_writer.h"

namespace bench_files {

// A plant's few years of short stored tests: the history's cost is in the number of tests,
// not in their lines. 42 % are of part 12 (21,000 of 50,000, the control chart's load), the
// rest of parts 10, 11, 13 and 14; four test series; one test every ~50 minutes from 2003 on;
// about one in six above the leak limit.
inline std::string CorpusTest(int i) {
  const int part = i % 100 < 42 ? 12 : 10 + (i % 4 == 2 ? 3 : i % 4 == 3 ? 4 : i % 4);
  const QDateTime when = QDateTime(QDate(2003, 1, 1), QTime(6, 0)).addSecs(3000LL * i);
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  records::SavedTest test;
  test.header = "Part #" + std::to_string(part) +
                "  ,Set Pressure: 10.0 PSI,  Cal Leak: 10.6 SCCM,  " +
                us.toString(when.date(), "dddd, MMMM dd, yyyy").toStdString() + ",  " +
                us.toString(when.time(), "h:mm:ss AP").toStdString();
  test.scale = {1490, 390, 490, 1.6, 10};
  test.setUp = {static_cast<double>(part), 5, 5, 10, 1.03, 10, 10};
  test.limits = {5, 10.6, 490, 10, 20, 1};
  test.testSeries = "A" + std::to_string(1 + i % 4);
  const auto read = static_cast<std::int16_t>(690 + (i * 37) % 600);
  test.data = {{0, 612, 0, "F"}, {1, 640, 0, "S"}, {2, read, 0, "R"}, {0, 0, 0, ""}};
  return records::FormatTestFile(test);
}

// The folder of `count` stored tests (Leak/) and the program's data folder with an index that
// is up to date with them (data/), made once and kept between runs: writing and indexing fifty
// thousand files takes a minute. Delete the folder to start anew.
class HistoryCorpus {
 public:
  explicit HistoryCorpus(int count)
      : count_(count),
        root_(std::filesystem::temp_directory_path() /
              ("km-history-corpus-" + std::to_string(count))) {}

  // Makes what is missing; why it could not, or an empty text.
  std::string Prepare() const {
    namespace fs = std::filesystem;
    if (fs::exists(root_ / "ready")) return {};
    fs::remove_all(root_);
    fs::create_directories(Leak());
    fs::create_directories(root_ / "data");
    for (int i = 0; i < count_; ++i) {
      std::ofstream(Leak() / ("1208A1." + std::to_string(i + 1)), std::ios::binary)
          << CorpusTest(i);
    }
    core::LocalFileSystem files(Root(), Root());
    history::TestIndex index(DataFolder() + "/" + history::TestHistory::kDatabaseName);
    if (!index.Opened()) return index.LastError();
    index.AddFolder(Leak().string());
    history::IndexScan scan(index, files);
    scan.Start({Leak().string()});
    while (scan.Step(500)) {
    }
    if (!scan.LastError().empty()) return scan.LastError();
    std::ofstream(root_ / "ready") << count_;
    return {};
  }

  std::string Root() const { return root_.string(); }
  std::filesystem::path Leak() const { return root_ / "Leak"; }
  std::string DataFolder() const { return (root_ / "data").string(); }
  std::string TestPath(int i) const {
    return (Leak() / ("1208A1." + std::to_string(i + 1))).string();
  }

 private:
  int count_;
  std::filesystem::path root_;
};

}  // namespace bench_files
