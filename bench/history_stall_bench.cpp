// The Test History in the real program over 50,000 indexed tests: for each thing the operator
// does with it, the longest single hold of the user-interface thread (the worst lateness of a
// 10 ms timer while the action runs, target at most 50 ms) is the benchmark's time; `done_ms`
// is how long until the outcome showed. The actions run in order on one program, as an
// operator would go through them; last, another station loads the whole plant's 50,000 tests
// from a throw-away PostgreSQL server (skipped where there is none).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>

#include "history_corpus.h"
#include "history_stall.h"
#include "qt/qt_program.h"
#include "qt_benchmarks.h"

#ifdef KM_PLANT_CLUSTER
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "plant/plant_admin.h"
#include "plant/throwaway_cluster.h"
#endif

namespace {

// Must equal the corpus size: opening and exporting are only done once all 50,000 rows are shown
// or exported.
constexpr int kTests = 50000;
// CorpusTest makes part 12 when i % 100 < 42, so 42 of each hundred tests: 50,000 × 0.42 = 21,000.
// The control chart is done only at exactly this many points.
constexpr int kTestsOfPart12 = 21000;

// The program started on the corpus, shared by the actions in turn.
struct Station {
  // Members are destroyed in reverse order, so qt goes before files, and files before corpus.
  bench_files::HistoryCorpus corpus{kTests};
  std::unique_ptr<core::LocalFileSystem> files;
  std::unique_ptr<qtui::QtProgram> qt;

  app::Program& Program() { return qt->Program(); }
  history::TestHistoryWindow& History() { return Program().testHistory; }
  // Assumes the program has a view for the history window. Table and Child likewise dereference
  // whatever findChild returns.
  QWidget& View() { return *qt->Views().ViewOf(Program().testHistory); }
  QTableView& Table() { return *View().findChild<QTableView*>("Tests"); }
  template <typename T>
  T& Child(const char* name) {
    return *View().findChild<T*>(name);
  }
  // Settled alone is not enough for most actions, because the summary may still show a result from
  // before the action.
  bool Settled() { return !Program().HasBackgroundWork(); }
  // The summary line once the table shows a finished result.
  bool Shown() {
    const std::string& caption = History().Summary.Caption();
    return Settled() && caption.ends_with("above the leak limit.");
  }
};

// The benchmarks are registered as plain functions, so they reach the program through this
// pointer. main sets it only after the program has started and clears it before the Station is
// destroyed.
Station* station = nullptr;

// Manual time makes the reported time the worst stall rather than the wall time. SetIterationTime
// takes seconds, so a 37 ms stall becomes 0.037. An unfinished action is still reported, marked as
// an error.
void Report(benchmark::State& state, const bench_files::Stall& stall) {
  if (!stall.finished) state.SkipWithError("the action did not finish");
  state.SetIterationTime(stall.worstMs / 1000);
  state.counters["worst_stall_ms"] = stall.worstMs;
  state.counters["done_ms"] = stall.doneMs;
  state.SetLabel("target 50 ms");
}

// Each action runs once: the first opening and the later ones differ, and the order matters.
void Measure(benchmark::State& state, const std::function<void()>& action,
             const std::function<bool()>& done) {
  // Register gives every benchmark one iteration, so this body runs once.
  for (auto _ : state) Report(state, bench_files::MeasureStall(action, done));
}

void BM_OpenTheHistoryFromTheMenu(benchmark::State& state) {
  Station& s = *station;
  // The menu item is found by its object name and triggered as a menu click would.
  QAction* item = s.qt->Views().MainWindow()->findChild<QAction*>("TestHistoryItem");
  Measure(
      state, [item] { item->trigger(); },
      [&s] {
        // The opening counts as done only when the window is visible, its summary has settled and
        // the table holds every test.
        return s.View().isVisible() && s.Shown() && s.Table().model()->rowCount() == kTests;
      });
}

void BM_OpenItAgain(benchmark::State& state) {
  Station& s = *station;
  // Hides the window so the trigger shows it again. This measures a later opening, after the first
  // one has already loaded the tests.
  s.History().Hide();
  QAction* item = s.qt->Views().MainWindow()->findChild<QAction*>("TestHistoryItem");
  Measure(
      state, [item] { item->trigger(); },
      [&s] {
        return s.View().isVisible() && s.Shown() && s.Table().model()->rowCount() == kTests;
      });
}

void BM_SortByAColumn(benchmark::State& state, const char* heading, bool ascending) {
  Station& s = *station;
  // The heading is turned into a column index once, before timing starts.
  int column = s.History().Tests.ColumnOf(heading);
  Measure(
      state, [&s, column] { emit s.Table().horizontalHeader()->sectionClicked(column); },
      [&s, column, ascending] {
        // Register's order sets what each call expects. The second click on Read Highest is
        // expected to come out descending.
        return s.Shown() && s.History().Tests.SortColumn() == column &&
               s.History().Tests.SortAscending() == ascending;
      });
}

void BM_Filter(benchmark::State& state, const char* box, const char* text) {
  Station& s = *station;
  // The action and the check are copied into separate std::function objects. A shared pointer lets
  // the caption captured when the action runs be seen by the check.
  auto before = std::make_shared<std::string>();
  Measure(
      state,
      [&s, box, text, before] {
        *before = s.History().Summary.Caption();
        // As typed: the box follows what the operator edits, not what the program sets.
        QLineEdit& edit = s.Child<QLineEdit>(box);
        // setText on its own does not emit textEdited, so the signal is sent by hand, the way
        // typing would send it.
        edit.setText(text);
        emit edit.textEdited(edit.text());
      },
      [&s, before] { return s.Shown() && s.History().Summary.Caption() != *before; });
}

void BM_AboveLimitOnly(benchmark::State& state, bool on) {
  Station& s = *station;
  auto before = std::make_shared<std::string>();
  Measure(
      state,
      [&s, on, before] {
        *before = s.History().Summary.Caption();
        QCheckBox& check = s.Child<QCheckBox>("AboveLimitOnly");
        // Clicks only when the box is not already in the wanted state, so the click toggles it and
        // sends the same signals as the operator's click.
        if (check.isChecked() != on) check.click();
      },
      [&s, before] { return s.Shown() && s.History().Summary.Caption() != *before; });
}

void BM_ControlChartOfPart12(benchmark::State& state) {
  Station& s = *station;
  Measure(
      state, [&s] { s.Child<QPushButton>("ControlChartButton").click(); },
      [&s] {
        // The chart window may have no view until it is first shown, so the pointer is checked
        // before use.
        QWidget* chart = s.qt->Views().ViewOf(s.Program().controlChart);
        return chart && chart->isVisible() && s.Settled() &&
               s.Program().controlChart.Chart().points.size() == kTestsOfPart12;
      });
  // Closes the chart so that the actions after it run with only the history window open.
  s.Program().controlChart.Hide();
}

// Answers the file prompt with `path` and a replace question with Yes, as the operator would.
void AnswerDialogs(const QString& path, QObject& context) {
  // The timer is a child of the caller's context, so it is deleted with context at the end of the
  // export benchmark.
  auto* answer = new QTimer(&context);
  QObject::connect(answer, &QTimer::timeout, [path] {
    // The timer fires every 20 ms, also inside the dialog's nested loop, and answers whichever
    // modal window is active.
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* input = qobject_cast<QInputDialog*>(modal)) {
      input->setTextValue(path);
      input->accept();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      // A question with a Yes button is answered Yes; any other message box is accepted.
      if (QAbstractButton* yes = box->button(QMessageBox::Yes))
        yes->click();
      else
        box->accept();
    }
  });
  answer->start(20);
}

void BM_ExportEveryTestAsCsv(benchmark::State& state) {
  Station& s = *station;
  std::string target = s.corpus.Root() + "/csv/everything.csv";
  QObject context;
  AnswerDialogs(QString::fromStdString(target), context);
  Measure(
      state, [&s] { s.Child<QPushButton>("ExportButton").click(); },
      [&s] {
        // Done once background work has stopped and the main form's notice reports the export of
        // all 50,000 tests.
        return s.Settled() &&
               s.Program().mainForm.Notice.Text().starts_with("Exported " + std::to_string(kTests));
      });
  // Checked after the measurement, so the file check is not part of the timed stall.
  if (!std::filesystem::exists(target)) state.SkipWithError("no file written");
}

void BM_RefreshWithOneChangedFile(benchmark::State& state) {
  Station& s = *station;
  // Test 0 is overwritten with test 7's text, so the refresh finds exactly one changed file.
  std::ofstream(s.corpus.TestPath(0), std::ios::binary) << bench_files::CorpusTest(7);
  Measure(
      state, [&s] { s.Child<QPushButton>("Refresh").click(); },
      [&s] {
        // The hidden CancelScan button shows the rescan has ended, and the caption shows the whole
        // count again.
        return s.Shown() && !s.Child<QPushButton>("CancelScan").isVisible() &&
               s.History().Summary.Caption().starts_with(std::to_string(kTests) + " of ");
      });
  // Puts the original text back, because a later run reuses the prepared corpus and its index
  // without checking them.
  std::ofstream(s.corpus.TestPath(0), std::ios::binary) << bench_files::CorpusTest(0);
}

#ifdef KM_PLANT_CLUSTER
// The plant's tables as the administrator makes them, with a role for the station BENCH,
// holding 50,000 tests of four other stations; why not, or an empty text.
std::string FillPlant(const plant_test::ThrowawayCluster& cluster) {
  // Collects the first failure; it stays empty while everything succeeds.
  std::string why;
  cluster.AsAdministrator([&why](QSqlDatabase db) {
    plant::PlantAdmin admin(db);
    // Both calls in the braced list run before the loop, so AddStation runs even if Init fails.
    // Only the first error is kept.
    for (const plant::AdminResult& done :
         {admin.Init(), admin.AddStation("BENCH", plant_test::ThrowawayCluster::kPassword)})
      if (why.empty() && !done.ok) why = done.text;
    QSqlQuery q(db);
    // Rows i = 1 to 50,000 go to stations LINE1 to LINE4, 50 minutes apart, with part 12 for 42 of
    // each hundred. Read highest runs from 2 to 7.99; for example, i = 100 gives 2 + 3700 % 600 /
    // 100 = 3.0. Rows above 5 are marked above the limit.
    if (why.empty() &&
        !q.exec(QString("INSERT INTO plant_tests (station, path, size, modified_ms, header,"
                        " header_date, header_time, tested_at_ms, tested_at_from_header,"
                        " part_number, set_pressure, cal_leak, test_series, full_scale_flow,"
                        " leak_limit, zero_time, data_lines, read_highest, read_last,"
                        " above_limit, damage, revision)"
                        " SELECT 'LINE' || (i % 4 + 1), '/home/operator/Leak/1208A1.' || i, 600,"
                        " 1041400800000 + i * 3000000::bigint, 'Part #12',"
                        " 'Monday, December 08, 2003', '3:45:12 PM',"
                        " 1041400800000 + i * 3000000::bigint, 1,"
                        " CASE WHEN i % 100 < 42 THEN 12 ELSE 10 + i % 4 END, 10, 10.6,"
                        " 'A' || (1 + i % 4), '10', 5, 0, 3, 2 + (i * 37 % 600) / 100.0, 2,"
                        " CASE WHEN 2 + (i * 37 % 600) / 100.0 > 5 THEN 1 ELSE 0 END, '', i"
                        " FROM generate_series(1, %1) i")
                    .arg(kTests)))
      why = q.lastError().text().toStdString();
  });
  return why;
}

// A station of its own, with no tests of its own, sending to the plant: its history's "Whole
// Plant" box brings the other stations' 50,000 tests.
void BM_WholePlantOf50000Tests(benchmark::State& state) {
  // Each run makes its own server; with none available, the benchmark is skipped.
  plant_test::ThrowawayCluster cluster;
  if (!cluster.Create())
    return state.SkipWithError(("no PostgreSQL server: " + cluster.Why()).c_str());
  // The program's connection takes its password from the environment. It is removed again after
  // the measurement.
  qputenv("PGPASSWORD", plant_test::ThrowawayCluster::kPassword);
  plant::PlantSettings plant = cluster.SettingsFor("BENCH");
  if (std::string why = FillPlant(cluster); !why.empty()) return state.SkipWithError(why.c_str());
  QTemporaryDir folder;
  const std::string root = folder.path().toStdString();
  std::filesystem::create_directories(root + "/Leak");
  // Writes the connection settings into the new station's root, where the program reads them.
  std::ofstream(root + "/plantdb.txt")
      << "host=" << plant.host << "\nport=" << plant.port << "\ndbname=" << plant.dbname
      << "\nuser=" << plant.user << "\nsslmode=disable\n";
  core::LocalFileSystem files(root, root);
  // A second program on an empty temporary folder, so every test it shows comes from the plant.
  qtui::QtProgram qt(files, root + "/data");
  if (!qt.Start()) return state.SkipWithError("the program did not start");
  app::Program& program = qt.Program();
  qt.Views().MainWindow()->findChild<QAction*>("TestHistoryItem")->trigger();
  QWidget& view = *qt.Views().ViewOf(program.testHistory);
  // An untimed wait for the opening's own background work, so that only the Whole Plant click is
  // measured.
  bench_files::MeasureStall([] {}, [&program] { return !program.HasBackgroundWork(); });
  for (auto _ : state) {
    Report(state, bench_files::MeasureStall(
                      [&view] { view.findChild<QCheckBox*>("WholePlant")->click(); },
                      [&program] {
                        // Done when the caption shows 50,000 of 50,000: all tests are loaded and
                        // none are filtered out.
                        return !program.HasBackgroundWork() &&
                               program.testHistory.Summary.Caption().starts_with(
                                   std::to_string(kTests) + " of " + std::to_string(kTests));
                      }));
  }
  qunsetenv("PGPASSWORD");
}
#endif

void Register() {
  // Each benchmark runs once, and its time is the worst stall passed in by Report.
  auto add = [](const char* name, auto function, auto... args) {
    benchmark::RegisterBenchmark(name, function, args...)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  };
  // The order matters because the program's state carries over. The part 12 filter is still set
  // when the control chart runs, and every filter is cleared before the export of all tests.
  add("OpenTheHistoryFromTheMenu", BM_OpenTheHistoryFromTheMenu);
  add("OpenItAgain", BM_OpenItAgain);
  add("SortByReadHighest", BM_SortByAColumn, "Read Highest", true);
  add("SortByReadHighestDescending", BM_SortByAColumn, "Read Highest", false);
  add("SortByFile", BM_SortByAColumn, "File", true);
  add("SortByTested", BM_SortByAColumn, "Tested", true);
  add("FilterPart12", BM_Filter, "PartNumber", "12");
  // The series is typed in lower case, unlike the stored "A2".
  add("FilterSeriesA2", BM_Filter, "TestSeries", "a2");
  add("FilterFrom2005", BM_Filter, "DateFrom", "2005-01-01");
  add("FilterTo2006", BM_Filter, "DateTo", "2006-12-31");
  add("FilterAboveLimitOnly", BM_AboveLimitOnly, true);
  add("FilterAboveLimitOff", BM_AboveLimitOnly, false);
  add("ClearDateTo", BM_Filter, "DateTo", "");
  add("ClearDateFrom", BM_Filter, "DateFrom", "");
  add("ClearSeries", BM_Filter, "TestSeries", "");
  add("ControlChartOfPart12", BM_ControlChartOfPart12);
  add("ClearPart", BM_Filter, "PartNumber", "");
  add("ExportEveryTestAsCsv", BM_ExportEveryTestAsCsv);
  add("RefreshWithOneChangedFile", BM_RefreshWithOneChangedFile);
#ifdef KM_PLANT_CLUSTER
  add("WholePlantOf50000Tests", BM_WholePlantOf50000Tests);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  // Runs without a display unless the environment already names a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  Station shared;
  // The first run writes and indexes the whole corpus; later runs find it ready and return at
  // once.
  if (std::string why = shared.corpus.Prepare(); !why.empty()) {
    std::fprintf(stderr, "The tests could not be prepared: %s\n", why.c_str());
    return 1;
  }
  shared.files =
      std::make_unique<core::LocalFileSystem>(shared.corpus.Root(), shared.corpus.Root());
  shared.qt = std::make_unique<qtui::QtProgram>(*shared.files, shared.corpus.DataFolder());
  // Exits with 1 if the program does not start, before any benchmark is registered.
  if (!shared.qt->Start()) return 1;
  station = &shared;
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Cleared before shared is destroyed at the end of main.
  station = nullptr;
  return 0;
}
