// The test index on 10,000 full stored tests (771 data lines each): the first build of the
// index through the scan (target under 10 s), one save's index write (reading the saved text
// and recording its row, target under 5 ms) and all the rows for the history window. Then the
// history's behaviour over 50,000 indexed tests without any window drawn: for each action, the
// longest single call the user-interface thread makes (the action itself, then each step
// between events until its outcome is shown), target at most 50 ms; history_stall_bench
// measures the same in the real program, painting included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/platform/local_file_system.h"
#include "doubles/scripted_dialogs.h"
#include "full_test_file.h"
#include "history/index_row_reader.h"
#include "history/index_scan.h"
#include "history/test_history.h"
#include "history/test_history_actions.h"
#include "history/test_index.h"
#include "history_corpus.h"

namespace {
namespace fs = std::filesystem;

constexpr int kFiles = 10'000;

// A leak folder of 10,000 tests and a data folder for the index, removed at the end.
class BenchFolders {
 public:
  BenchFolders()
      : root_(fs::temp_directory_path() / ("km-history-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(Leak());
    fs::create_directories(root_ / "data");
    for (int i = 0; i < kFiles; ++i) {
      std::ofstream(Leak() / ("1208A1." + std::to_string(i + 1)), std::ios::binary)
          << bench_files::FullTest(i);
    }
  }
  BenchFolders(const BenchFolders&) = delete;
  BenchFolders& operator=(const BenchFolders&) = delete;
  ~BenchFolders() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path Leak() const { return root_ / "Leak"; }
  std::string Index(const std::string& name) const { return (root_ / "data" / name).string(); }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

void RemoveIndex(const std::string& file) {
  for (const char* ending : {"", "-wal", "-shm"}) fs::remove(file + ending);
}

// Why the build failed, or an empty text.
std::string BuildIndex(const BenchFolders& folders, history::TestIndex& index) {
  core::LocalFileSystem files(folders.Root().string(), folders.Root().string());
  history::IndexScan scan(index, files);
  scan.Start({folders.Leak().string()});
  while (scan.Step(50)) {
  }
  if (!scan.LastError().empty()) return scan.LastError();
  if (scan.Summary().added != kFiles) {
    return "indexed " + std::to_string(scan.Summary().added) + " of " +
           std::to_string(scan.Total());
  }
  return {};
}

void BM_IndexBuildOf10000Files(benchmark::State& state, const BenchFolders* shared) {
  const BenchFolders& folders = *shared;
  std::string file = folders.Index("build.sqlite");
  for (auto _ : state) {
    state.PauseTiming();
    RemoveIndex(file);
    state.ResumeTiming();
    history::TestIndex index(file);
    std::string error = BuildIndex(folders, index);
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
}

void BM_RecordOneSavedTest(benchmark::State& state, const BenchFolders* shared) {
  const BenchFolders& folders = *shared;
  std::string file = folders.Index("record.sqlite");
  RemoveIndex(file);
  history::TestIndex index(file);
  index.SetQueueForPlant(true);
  const std::string text = bench_files::FullTest(1);
  int saved = 0;
  for (auto _ : state) {
    std::string path = (folders.Leak() / ("1209A1." + std::to_string(++saved))).string();
    if (!index.Record(history::IndexRowOf(path, text, {std::int64_t(text.size()), saved}))) {
      state.SkipWithError(index.LastError().c_str());
    }
  }
}

void BM_AllRowsOf10000(benchmark::State& state, const BenchFolders* shared) {
  const BenchFolders& folders = *shared;
  std::string file = folders.Index("rows.sqlite");
  RemoveIndex(file);
  history::TestIndex index(file);
  std::string error = BuildIndex(folders, index);
  if (!error.empty()) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    std::vector<history::TestIndexRow> rows = index.AllRows();
    if (rows.size() != kFiles) state.SkipWithError("the index does not hold every test");
    benchmark::DoNotOptimize(rows.data());
  }
}

// A save as the program makes it (the file written whole, then put in place), with and without
// the history taking its row: the difference is what the index adds to a save (at most 5 ms).
void BM_SaveATest(benchmark::State& state, const BenchFolders* shared, bool withHistory) {
  const BenchFolders& folders = *shared;
  core::LocalFileSystem files(folders.Root().string(), folders.Root().string());
  fs::path data = folders.Root() / (withHistory ? "save-history" : "save-plain");
  fs::remove_all(data);
  fs::create_directories(data / "Leak");
  history::TestHistory history(files);
  history.UseDataFolder(data.string());
  const std::string text = bench_files::FullTest(1);
  int saved = 0;
  for (auto _ : state) {
    std::string path = (data / "Leak" / ("1209A1." + std::to_string(++saved))).string();
    if (!files.WriteFileReplacing(path, text)) state.SkipWithError("the test was not written");
    history::TestIndexRow row;
    if (withHistory && !history.Recorded(path, text, row).empty()) {
      state.SkipWithError("the index did not take the test");
    }
  }
  state.SetLabel(withHistory ? "with the history: adds at most 5 ms" : "the file alone");
}

// The history window's behaviour over the corpus, on model windows only.
struct HistoryOnModels {
  explicit HistoryOnModels(const bench_files::HistoryCorpus& corpus)
      : files(corpus.Leak().string(), corpus.Root()), history(files) {
    history.UseDataFolder(corpus.DataFolder());
  }
  core::LocalFileSystem files;
  history::TestHistory history;
  history::TestHistoryWindow window;
  history::ControlChartWindow chart;
  doubles::ScriptedDialogs dialogs;
  records::SelectedFiles selected;
  core::ListBox chosen{"List1"};
  core::TextBox notice{"Notice"};
  history::TestHistoryActions actions{
      window,  chart, history,
      dialogs, files, history::HistoryLinks{selected, chosen, [] {}, [] {}, [] {}, notice}};
};

// The longest of the action's call and of each step after it until no work is left, in ms.
double LongestCall(history::TestHistoryActions& actions, const std::function<void()>& action) {
  using Clock = std::chrono::steady_clock;
  auto timed = [](const auto& call) {
    Clock::time_point start = Clock::now();
    call();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  double longest = timed(action);
  bool more = true;
  while (more) longest = std::max(longest, timed([&] { more = actions.BackgroundStep(); }));
  return longest;
}

void BM_UserInterfaceThreadOver50000Tests(benchmark::State& state, HistoryOnModels** shared,
                                          const char* what) {
  HistoryOnModels& h = **shared;
  const std::string action = what;
  std::function<void()> act;
  if (action == "open") {
    act = [&h] { h.actions.Show_Click(); };
  } else if (action == "sort") {
    act = [&h] { h.window.Tests.ClickHeading(h.window.Tests.ColumnOf("Read Highest")); };
  } else if (action == "filter") {
    act = [&h] { h.window.PartNumber.SetText(h.window.PartNumber.Text().empty() ? "12" : ""); };
  } else if (action == "chart") {
    act = [&h] {
      h.window.PartNumber.SetText("12");
      h.window.ControlChartButton.Click();
    };
  } else if (action == "export") {
    act = [&h] {
      const std::string target = h.files.RootFolder() + "/csv/bench.csv";
      fs::remove(target);
      h.window.PartNumber.SetText("");
      h.dialogs.QueueAnswer(target);
      h.window.ExportButton.Click();
    };
  }
  for (auto _ : state) {
    double longest = LongestCall(h.actions, act);
    state.SetIterationTime(longest / 1000);
    state.counters["longest_call_ms"] = longest;
  }
  state.SetLabel("target 50 ms");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  BenchFolders folders;
  benchmark::RegisterBenchmark("BM_IndexBuildOf10000Files", BM_IndexBuildOf10000Files, &folders)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_RecordOneSavedTest", BM_RecordOneSavedTest, &folders)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_AllRowsOf10000", BM_AllRowsOf10000, &folders)
      ->Unit(benchmark::kMillisecond);
  for (bool withHistory : {false, true}) {
    benchmark::RegisterBenchmark(withHistory ? "BM_SaveATestWithTheHistory" : "BM_SaveATestAlone",
                                 BM_SaveATest, &folders, withHistory)
        ->Unit(benchmark::kMicrosecond);
  }
  bench_files::HistoryCorpus corpus(50000);
  std::unique_ptr<HistoryOnModels> onModels;
  HistoryOnModels* shared = nullptr;
  if (std::string why = corpus.Prepare(); why.empty()) {
    onModels = std::make_unique<HistoryOnModels>(corpus);
    shared = onModels.get();
    for (const char* action : {"open", "sort", "filter", "chart", "export"}) {
      benchmark::RegisterBenchmark(
          (std::string("BM_UserInterfaceThreadOver50000Tests/") + action).c_str(),
          BM_UserInterfaceThreadOver50000Tests, &shared, action)
          ->Iterations(3)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  } else {
    std::fprintf(stderr, "No 50,000 tests: %s\n", why.c_str());
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
