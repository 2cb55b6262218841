// The Test History window opened over ten thousand tests, built and first painted: the view
// alone, and the whole way from the menu item in the program (the index read, the table
// filled, the files compared with the index), measured as the worst hold of the event loop;
// the rows replaced in an open window, as a re-sort does; a control chart of 21,000 tests
// shown and painted again, and the statistics of one of 50,000 chosen anew. history_stall_bench
// takes every action over 50,000 tests.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "core/platform/local_file_system.h"
#include "history/control_chart_window.h"
#include "history/test_history_window.h"
#include "history_stall.h"
#include "qt/control_chart_view.h"
#include "qt/qt_program.h"
#include "qt/test_history_view.h"
#include "qt_benchmarks.h"
#include "records/test_file_writer.h"

namespace {

constexpr int kTests = 10000;

std::vector<core::TableBox::Row> Rows(int count) {
  std::vector<core::TableBox::Row> rows;
  rows.reserve(count);
  for (int i = 0; i < count; ++i) {
    std::string n = std::to_string(i);
    rows.push_back(
        {{"1208A" + n + ".1", "2003-12-08", "3:45:12 PM", "12", "Series " + n, "10.0", "10.6", "10",
          "5", "4." + n, "3." + n, i % 7 == 0 ? "Yes" : "", "612", "/home/operator/Leak", ""},
         i % 7 == 0});
  }
  return rows;
}

void BM_OpenHistoryWithTenThousandTests(benchmark::State& state) {
  history::TestHistoryWindow model;
  model.Tests.SetRows(Rows(kTests));
  for (auto _ : state) {
    std::unique_ptr<QWidget> window(qtui::BuildTestHistoryView(model));
    window->show();
    window->repaint();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_OpenHistoryWithTenThousandTests)->Unit(benchmark::kMillisecond);

void BM_ReplaceTenThousandRowsInTheOpenWindow(benchmark::State& state) {
  history::TestHistoryWindow model;
  std::unique_ptr<QWidget> window(qtui::BuildTestHistoryView(model));
  window->show();
  auto rows = Rows(kTests);
  for (auto _ : state) {
    model.Tests.SetRows(rows);
    window->repaint();
  }
}
BENCHMARK(BM_ReplaceTenThousandRowsInTheOpenWindow)->Unit(benchmark::kMillisecond);

// A part's control chart of 21,000 tests shown and painted: each paint (a resize, a hover)
// holds the user-interface thread as long.
void BM_ControlChartOf21000Tests(benchmark::State& state) {
  std::vector<history::ChartPoint> points;
  for (int i = 0; i < 21000; ++i) {
    points.push_back({1070898312000 + i * 3000000LL, 2 + (i * 37) % 600 / 100.0,
                      "/leak/1208A1." + std::to_string(i), ""});
  }
  history::ControlChart chart = history::BuildControlChart(12, points, 5);
  history::ControlChartWindow model;
  std::unique_ptr<QWidget> window(qtui::BuildControlChartView(model));
  window->show();
  for (auto _ : state) {
    model.SetChart(history::ControlChart{});
    state.PauseTiming();
    window->grab();
    state.ResumeTiming();
    model.SetChart(chart);
    benchmark::DoNotOptimize(window->grab());
  }
}
BENCHMARK(BM_ControlChartOf21000Tests)->Unit(benchmark::kMillisecond);

void BM_RepaintTheControlChartOf21000Tests(benchmark::State& state) {
  std::vector<history::ChartPoint> points;
  for (int i = 0; i < 21000; ++i) {
    points.push_back({1070898312000 + i * 3000000LL, 2 + (i * 37) % 600 / 100.0,
                      "/leak/1208A1." + std::to_string(i), ""});
  }
  history::ControlChartWindow model;
  model.SetChart(history::BuildControlChart(12, points, 5));
  std::unique_ptr<QWidget> window(qtui::BuildControlChartView(model));
  window->show();
  window->grab();
  for (auto _ : state) benchmark::DoNotOptimize(window->grab());
}
BENCHMARK(BM_RepaintTheControlChartOf21000Tests)->Unit(benchmark::kMillisecond);

// The operator changes a control chart's statistics (a reference period, a split, the yield
// by week and back) over 50,000 tests: the statistics made again and the window painted, all
// on the user-interface thread.
void BM_ControlChartChoiceOver50000Tests(benchmark::State& state) {
  std::vector<history::ChartPoint> points;
  std::vector<history::ChartPointFacts> facts;
  for (int i = 0; i < 50000; ++i) {
    points.push_back({1070898312000 + i * 1200000LL, 2 + (i * 37) % 600 / 100.0,
                      "/leak/1208A1." + std::to_string(i), i % 3 == 0 ? "LINE2" : ""});
    facts.push_back({i % 2 == 0 ? "A1" : "B2", i % 11 != 0, std::nullopt});
  }
  history::ControlChartWindow model;
  model.SetChart(history::BuildControlChart(12, points, 5, facts));
  std::unique_ptr<QWidget> window(qtui::BuildControlChartView(model));
  window->show();
  window->grab();
  history::ChartQualityChoice changed;
  changed.referenceToMs = points[1000].testedAtMs;
  changed.split = history::QualitySplit::kSeries;
  changed.period = history::YieldPeriod::kWeek;
  bool flip = false;
  for (auto _ : state) {
    model.SetChoice((flip = !flip) ? changed : history::ChartQualityChoice{});
    benchmark::DoNotOptimize(window->grab());
  }
}
BENCHMARK(BM_ControlChartChoiceOver50000Tests)->Unit(benchmark::kMillisecond);

// A short stored test: the opening's cost is in the number of tests, not in their lines.
std::string ShortTest(int i) {
  records::SavedTest test;
  test.header =
      "Part #12  ,Set Pressure: 10.0 PSI,  Cal Leak: 10.6 SCCM,  Monday, December 08, "
      "2003,  3:45:12 PM";
  test.scale = {1490, 390, 490, 1.6, 10};
  test.setUp = {12, 5, 5, 10, 1.03, 10, 10};
  test.limits = {5, 10.6, 490, 10, 20, 1};
  test.testSeries = "A1";
  test.data = {{0, 612, 0, "F"},
               {1, 640, 0, "S"},
               {2, static_cast<std::int16_t>(690 + i % 600), 0, "R"},
               {0, 0, 0, ""}};
  return records::FormatTestFile(test);
}

// From the menu item until the table shows every test: the worst hold of the event loop
// meanwhile (the benchmark's time, target 50 ms) and how long until shown.
void BM_OpenTestHistoryFromTheMenuOverTenThousandIndexedTests(benchmark::State& state) {
  QTemporaryDir folder;
  QDir(folder.path()).mkpath("Leak");
  for (int i = 0; i < kTests; ++i) {
    QFile file(folder.path() + QString("/Leak/1208A1.%1").arg(i + 1));
    if (!file.open(QIODevice::WriteOnly)) return state.SkipWithError("cannot write the tests");
    file.write(QByteArray::fromStdString(ShortTest(i)));
  }
  std::string path = folder.path().toStdString();
  core::LocalFileSystem files(path, path);
  qtui::QtProgram qt(files, path + "/data");
  if (!qt.Start()) return state.SkipWithError("the program did not start");
  app::Program& program = qt.Program();
  QAction* item = qt.Views().MainWindow()->findChild<QAction*>("TestHistoryItem");
  auto shown = [&program] {
    return !program.HasBackgroundWork() && program.testHistory.Tests.RowCount() == kTests;
  };
  bench_files::MeasureStall([item] { item->trigger(); }, shown);  // indexes every file
  for (auto _ : state) {
    program.testHistory.Hide();
    bench_files::Stall stall = bench_files::MeasureStall([item] { item->trigger(); }, shown);
    if (!stall.finished) state.SkipWithError("not every test shown");
    state.SetIterationTime(stall.worstMs / 1000);
    state.counters["done_ms"] = stall.doneMs;
  }
  state.SetLabel("worst stall, target 50 ms");
}
BENCHMARK(BM_OpenTestHistoryFromTheMenuOverTenThousandIndexedTests)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench_files::RunQtBenchmarks(argc, argv); }
