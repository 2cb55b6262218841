// The whole plant queried on the server, measured by hand: a throw-away PostgreSQL server of its
// own holds two million generated tests of twenty stations (a plant's year), and the real
// program, offscreen, goes through what an operator does in the Test History's "Whole Plant":
// opened with a week's filter, sorted by the read's highest flow, filtered by a part, scrolled
// far down, and a part's control chart over a quarter. Each step is timed from the click to the
// painted rows (or chart); the program's resident memory is sampled throughout.
//
//   build/bin/plant_query [tests [folder]]   (default 2000000; pictures of the windows to folder)
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/platform/local_file_system.h"
#include "plant/plant_admin.h"
#include "plant/throwaway_cluster.h"
#include "qt/qt_program.h"

namespace {

constexpr const char* kStation = "BENCH";
constexpr const char* kStationPassword = "bench-station-secret";

// Resident memory of this process in MB.
double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

double peakMb = 0;
double longestHoldMs = 0;  // of the step measured last: the event loop's longest turn

// Runs `action` from the event loop, as a click does, then turns the loop until `done` holds
// and `paint` has drawn the outcome; the time from the click to the painted outcome, in ms.
double Measure(const std::function<void()>& action, const std::function<bool()>& done,
               const std::function<void()>& paint, int timeoutMs = 60000) {
  QEventLoop loop;
  QElapsedTimer clock;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(1);
  double ms = -1;
  bool acted = false;
  qint64 last = 0;
  longestHoldMs = 0;
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    const qint64 now = clock.isValid() ? clock.nsecsElapsed() : 0;
    if (acted) longestHoldMs = std::max(longestHoldMs, (now - last) / 1e6 - 1);
    last = now;
    peakMb = std::max(peakMb, ResidentMb());
    if (acted && done()) {
      paint();
      ms = clock.nsecsElapsed() / 1e6;
      loop.quit();
    } else if (clock.elapsed() > timeoutMs) {
      loop.quit();
    }
  });
  QTimer::singleShot(0, &loop, [&] {
    clock.start();
    action();
    acted = true;
  });
  tick.start();
  loop.exec();
  return ms;
}

// Turns the event loop until `done` holds (the program's work between steps).
void Settle(const std::function<bool()>& done) {
  Measure([] {}, done, [] {}, 300000);
}

// The plant's layout as its administrator makes it, the tests as twenty stations would have
// sent them over a year (5,500 a day), and a station's role for the program; why not, or "".
std::string FillPlant(plant_test::ThrowawayCluster& cluster, int tests) {
  std::string why;
  QStringList sql;
  sql << QStringLiteral(
             "INSERT INTO plant_tests (station, path, size, modified_ms, header, header_date,"
             " header_time, tested_at_ms, tested_at_from_header, part_number, set_pressure,"
             " cal_leak, test_series, full_scale_flow, leak_limit, zero_time, data_lines,"
             " read_highest, read_last, above_limit, damage, revision)"
             " SELECT st, format('C:\\Leak\\%s\\%s%s.%s', st, to_char(to_timestamp(t / 1000),"
             " 'MMDD'), chr(65 + (i % 3)::int), i), 4200, t, 'Leak test ' || st,"
             " to_char(to_timestamp(t / 1000), 'FMDay, Month DD, YYYY'),"
             " to_char(to_timestamp(t / 1000), 'HH12:MI:SS AM'), t, 1, p, 50, 0.5,"
             " 'A' || (i % 5), '10', 1.2, 2, 120, rh, rh * 0.9, (rh > 1.2)::int, '', 1"
             " FROM (SELECT i, 'LINE' || lpad((i % 20 + 1)::text, 2, '0') AS st,"
             " 1735689600000 + i * (31536000000 / %1) AS t, (i * 7919 % 40) + 1 AS p,"
             " round((0.4 + random() * 0.9)::numeric, 4)::float8 AS rh"
             " FROM generate_series(0::bigint, %1 - 1) i) g")
             .arg(tests);
  sql << QStringLiteral("VACUUM ANALYZE plant_tests");
  cluster.AsAdministrator([&](QSqlDatabase db) {
    plant::PlantAdmin admin(db);
    for (const plant::AdminResult& done :
         {admin.Init(), admin.AddStation(kStation, kStationPassword)}) {
      if (!done.ok) why += done.text;
    }
    QSqlQuery q(db);
    for (const QString& statement : sql) {
      if (why.empty() && !q.exec(statement)) why = q.lastError().text().toStdString();
    }
  });
  return why;
}

struct Program {
  std::unique_ptr<core::LocalFileSystem> files;
  std::unique_ptr<qtui::QtProgram> qt;

  history::TestHistoryWindow& History() { return qt->Program().testHistory; }
  QWidget& View() { return *qt->Views().ViewOf(History()); }
  QTableView& Table() { return *View().findChild<QTableView*>("Tests"); }
  bool Settled() { return !qt->Program().HasBackgroundWork(); }
  // The first row in sight has its cells: the page of the new rows has come.
  bool RowsIn(const core::TableBox::RowSource* before) {
    const core::TableBox& box = History().Tests;
    if (box.Source().get() == before || box.RowCount() == 0) return false;
    return !box.Cell(std::max(Table().rowAt(0), 0), 0).empty();
  }
  void PaintTable() { Table().viewport()->repaint(); }
};

void Report(const char* step, double ms) {
  std::printf("%-52s %8.0f ms   (longest turn of the event loop %3.0f ms)\n", step, ms,
              longestHoldMs);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int tests = argc > 1 ? std::atoi(argv[1]) : 2000000;
  const QString pictures = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  auto picture = [&pictures](QWidget& window, const char* name) {
    if (!pictures.isEmpty()) window.grab().save(pictures + "/" + name + ".png");
  };

  plant_test::ThrowawayCluster cluster;
  if (!cluster.Create()) {
    std::fprintf(stderr, "No PostgreSQL server: %s\n", cluster.Why().c_str());
    return 1;
  }
  QElapsedTimer filling;
  filling.start();
  if (std::string why = FillPlant(cluster, tests); !why.empty()) {
    std::fprintf(stderr, "The plant could not be filled: %s\n", why.c_str());
    return 1;
  }
  std::printf("%d tests of 20 stations generated on the server in %.0f s\n", tests,
              filling.elapsed() / 1000.0);

  QTemporaryDir folder;
  const std::string root = folder.path().toStdString();
  std::filesystem::create_directories(root + "/Leak");
  plant::PlantSettings plant = cluster.SettingsFor(kStation);
  std::ofstream(root + "/plantdb.txt")
      << "host=" << plant.host << "\nport=" << plant.port << "\ndbname=" << plant.dbname
      << "\nuser=" << kStation << "\nsslmode=disable\n";
  qputenv("PGPASSWORD", kStationPassword);
  Program p;
  p.files = std::make_unique<core::LocalFileSystem>(root, root);
  p.qt = std::make_unique<qtui::QtProgram>(*p.files, root + "/data");
  if (!p.qt->Start()) return 1;
  p.qt->Views().MainWindow()->findChild<QAction*>("TestHistoryItem")->trigger();
  Settle([&p] { return p.Settled(); });
  const double before = ResidentMb();
  peakMb = before;
  std::printf("Resident memory with the history open: %.0f MB\n", before);

  // As typed: the box follows what the operator edits, not what the program sets.
  auto typed = [&p](const char* box, const char* text) {
    QLineEdit& edit = *p.View().findChild<QLineEdit*>(box);
    edit.setText(text);
    emit edit.textEdited(edit.text());
  };
  auto type = [&p, &typed](const char* box, const char* text) {
    typed(box, text);
    Settle([&p] { return p.Settled(); });
  };
  auto measureTable = [&p](const char* step, const std::function<void()>& action) {
    const core::TableBox::RowSource* shown = p.History().Tests.Source().get();
    Report(step, Measure(
                     action, [&p, shown] { return p.RowsIn(shown); }, [&p] { p.PaintTable(); }));
    Settle([&p] { return p.Settled(); });
  };
  // A week in June.
  type("DateFrom", "2025-06-02");
  type("DateTo", "2025-06-08");
  measureTable("\"Whole Plant\" with a week's filter",
               [&p] { p.View().findChild<QCheckBox*>("WholePlant")->click(); });
  std::printf("    %s\n", p.History().Summary.Caption().c_str());
  picture(p.View(), "whole-plant-week");
  const int readHighest = p.History().Tests.ColumnOf("Read Highest");
  measureTable("sort by Read Highest",
               [&p, readHighest] { p.History().Tests.ClickHeading(readHighest); });
  measureTable("sort by Read Highest, highest first",
               [&p, readHighest] { p.History().Tests.ClickHeading(readHighest); });
  measureTable("filter by part: 12", [&typed] { typed("PartNumber", "12"); });
  std::printf("    %s\n", p.History().Summary.Caption().c_str());

  // Far down the table: the rows in sight come a page at a time as it scrolls there.
  auto scroll = [&p](const char* step, int row) {
    p.Table().doItemsLayout();  // the view's scroll range follows the new row count
    const int before = p.History().Tests.FirstInSight();
    Report(step, Measure([&p, row] { p.Table().scrollTo(p.Table().model()->index(row, 0)); },
                         [&p, before] {
                           const core::TableBox& box = p.History().Tests;
                           return box.FirstInSight() != before &&
                                  !box.Cell(box.FirstInSight(), 0).empty() &&
                                  !box.Cell(box.FirstInSight() + box.InSight() - 1, 0).empty();
                         },
                         [&p] { p.PaintTable(); }));
    std::printf("    rows from %d in sight\n", p.History().Tests.FirstInSight());
    Settle([&p] { return p.Settled(); });
  };
  type("PartNumber", "");
  scroll("scroll to the week's last test", p.History().Tests.RowCount() - 1);
  type("DateFrom", "");
  measureTable("filters cleared: the whole plant, highest first",
               [&typed] { typed("DateTo", ""); });
  std::printf("    %s\n", p.History().Summary.Caption().c_str());
  scroll("no filter: scroll to the middle of the plant", p.History().Tests.RowCount() / 2);

  // A quarter of part 12: its statistics worked out on the server, its tests drawn.
  type("DateFrom", "2025-04-01");
  type("DateTo", "2025-06-30");
  // The chart's view is made when the window first shows: the second part's chart shows the
  // steady cost.
  auto chart = [&p] { return p.qt->Views().ViewOf(p.qt->Program().controlChart); };
  for (const char* part : {"12", "13"}) {
    type("PartNumber", part);
    const std::string caption = std::string("Part #") + part + ":";
    Report(part[1] == '2' ? "control chart of part 12 over a quarter, its window made"
                          : "control chart of part 13 over a quarter",
           Measure([&p] { p.View().findChild<QPushButton*>("ControlChartButton")->click(); },
                   [&p, chart, caption] {
                     return chart() && chart()->isVisible() &&
                            p.qt->Program().controlChart.Caption.Caption().starts_with(caption);
                   },
                   [chart] { chart()->repaint(); }));
    std::printf("    %s\n", p.qt->Program().controlChart.Caption.Caption().c_str());
    Settle([&p] { return p.Settled(); });
  }
  picture(*chart(), "whole-plant-chart");

  std::printf("Resident memory: %.0f MB before \"Whole Plant\", at most %.0f MB during it all\n",
              before, peakMb);
  qunsetenv("PGPASSWORD");
  return 0;
}
