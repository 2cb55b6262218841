// The whole plant queried on the server: its filters, sort, counts and pages answer as the
// station's own table would over the same tests, the table holds only the pages in sight, and
// a part's control chart has its statistics from the server.
#include "plant/plant_query.h"

#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>

#include "core/platform/local_file_system.h"
#include "history/control_chart_actions.h"
#include "history/history_csv.h"
#include "history/history_table.h"
#include "history/plant_export.h"
#include "plant/plant_database_fixture.h"

namespace plant_test {
namespace {

using history::HistoryColumn;
using history::HistoryFilter;
using history::RowQuery;
using history::TestIndexRow;

// Milliseconds in a day, 86,400,000, so test times and filter bounds step in whole days.
constexpr std::int64_t kDay = 24LL * 3600 * 1000;

// Thirty tests of three stations with ties in time, two parts, series written three ways, a
// test without a read phase now and then, and damaged files.
std::vector<TestIndexRow> Plant() {
  const char* stations[] = {"LINE1", "LINE2", "Line3"};
  // The fourth entry repeats "A1", so A1 comes at i % 4 == 0 and 3 and the "a1 " spelling at 1.
  const char* series[] = {"A1", "a1 ", "B2", "A1"};
  const char* scales[] = {"10", "5", "2.5"};
  std::vector<TestIndexRow> rows;
  for (int i = 0; i < 30; ++i) {
    TestIndexRow row;
    row.station = stations[i % 3];
    // The folder number cycles over four values and i keeps each name unique, e.g. i = 5 gives
    // "/leak/1209A5.1".
    row.path = "/leak/" + std::to_string(1208 + i % 4) + "A" + std::to_string(i) + ".1";
    // (i * 7) % 11 spreads the tests over eleven days with ties: i = 0 and i = 11 both land on day
    // 0.
    row.testedAtMs = 1'700'000'000'000 + (i * 7 % 11) * kDay;
    row.testedAtFromHeader = true;
    row.testSeries = series[i % 4];
    row.fullScaleFlow = scales[i % 3];
    row.leakLimit = 5;
    row.dataLines = 100 + i;
    // Tests 9, 19 and 29 are damaged and get no part number and no readings.
    if (i % 10 == 9) {
      row.damage = "line 9, field 3: not a number";
    } else {
      row.partNumber = 12 + i % 2;
      // Multiples of 7 have no highest reading; otherwise e.g. i = 3 gives 111 % 19 = 16, so 8.0.
      if (i % 7 != 0) row.readHighest = (i * 37 % 19) / 2.0;
      // Above the limit needs a reading strictly over 5; a missing reading is never above.
      row.aboveLimit = row.readHighest && *row.readHighest > row.leakLimit;
    }
    rows.push_back(row);
  }
  // The station's table keeps the order it was given for equal values; the server breaks ties
  // by time, station and path, so the reference starts in that order.
  std::sort(rows.begin(), rows.end(), [](const TestIndexRow& a, const TestIndexRow& b) {
    return std::tie(a.testedAtMs, a.station, a.path) < std::tie(b.testedAtMs, b.station, b.path);
  });
  return rows;
}

// Makes an SQL string literal by doubling each single quote, so it's becomes 'it''s'.
QString Literal(const std::string& text) {
  return "'" + QString::fromStdString(text).replace("'", "''") + "'";
}

QString Insert(const TestIndexRow& row) {
  // Seventeen significant digits let a double such as a reading come back from the server as the
  // same value.
  auto number = [](double value) { return QString::number(value, 'g', 17); };
  // Every row gets tested_at_from_header 1, a missing highest reading as NULL and above_limit as 0
  // or 1; read_last is not set.
  return QStringLiteral(
             "INSERT INTO plant_tests (station, path, tested_at_ms, tested_at_from_header,"
             " part_number, test_series, full_scale_flow, leak_limit, data_lines, read_highest,"
             " above_limit, damage) VALUES (%1, %2, %3, 1, %4, %5, %6, %7, %8, %9, %10, %11)")
      .arg(Literal(row.station), Literal(row.path), QString::number(row.testedAtMs),
           number(row.partNumber), Literal(row.testSeries), Literal(row.fullScaleFlow),
           number(row.leakLimit), QString::number(row.dataLines),
           row.readHighest ? number(*row.readHighest) : QStringLiteral("NULL"),
           QString::number(row.aboveLimit ? 1 : 0), Literal(row.damage));
}

std::vector<std::string> Keys(const std::vector<TestIndexRow>& rows) {
  std::vector<std::string> keys;
  for (const TestIndexRow& row : rows) keys.push_back(row.station + " " + row.path);
  return keys;
}

class PlantQueryTest : public PlantDatabaseTest {
 protected:
  void Fill(const std::vector<TestIndexRow>& rows) {
    QStringList inserts;
    for (const TestIndexRow& row : rows) inserts << Insert(row);
    Cluster().Query(inserts.join(u';'));
  }
};

struct QueryCase {
  const char* name;
  HistoryFilter filter;
  HistoryColumn sort;
  bool ascending;
};

// Each case is answered by the server through PlantQuery and by history::Matches and SortRows over
// the same rows; counts, the first page and a middle page must agree.
TEST_F(PlantQueryTest, FiltersSortAndCountsAnswerAsTheStationsOwnTable) {
  const std::vector<TestIndexRow> plant = Plant();
  Fill(plant);
  const std::int64_t day0 = plant.front().testedAtMs;
  // Applies a setter to a fresh filter so the case list can hold filters with fields set.
  auto with = [](auto set) {
    HistoryFilter filter;
    set(filter);
    return filter;
  };
  // As numbers the full scales order 2.5, 5, 10 but as text 10, 2.5, 5, so that case tells the two
  // apart; the series and station cases type spellings differing in case and blanks.
  const QueryCase cases[] = {
      {"everything by time", {}, HistoryColumn::Tested, true},
      {"everything, newest first", {}, HistoryColumn::Tested, false},
      {"highest flow, none first", {}, HistoryColumn::ReadHighest, true},
      {"highest flow down, none last", {}, HistoryColumn::ReadHighest, false},
      {"part number, damaged first", {}, HistoryColumn::PartNumber, true},
      {"file name", {}, HistoryColumn::File, true},
      {"station down", {}, HistoryColumn::Station, false},
      {"full scale as a number", {}, HistoryColumn::FullScale, true},
      {"series", {}, HistoryColumn::TestSeries, true},
      {"remark", {}, HistoryColumn::Remark, false},
      {"three days", with([day0](HistoryFilter& f) {
         // From the second day to the fifth after the earliest test; the server must bound it as
         // Matches does.
         f.fromMs = day0 + kDay;
         f.toMs = day0 + 4 * kDay;
       }),
       HistoryColumn::ReadHighest, false},
      {"part 13", with([](HistoryFilter& f) { f.partNumber = 13; }), HistoryColumn::Tested, true},
      {"series a1, letter case and blanks aside",
       with([](HistoryFilter& f) { f.testSeries = " A1"; }), HistoryColumn::File, true},
      {"station line3 as typed", with([](HistoryFilter& f) { f.station = "line3 "; }),
       HistoryColumn::Tested, false},
      {"above the limit only", with([](HistoryFilter& f) { f.aboveLimitOnly = true; }),
       HistoryColumn::ReadLast, true},
      {"part 12 of LINE2 above the limit", with([](HistoryFilter& f) {
         f.partNumber = 12;
         f.aboveLimitOnly = true;
         f.station = "LINE2";
       }),
       HistoryColumn::ReadHighest, false},
      {"a station that is not there", with([](HistoryFilter& f) { f.station = "LINE9"; }),
       HistoryColumn::Tested, true},
  };
  // One query serves every case; made with LINE1's settings, it still answers for all stations, as
  // the reference and the total of 30 show.
  plant::PlantQuery query(Cluster().SettingsFor("LINE1"));
  for (const QueryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // plant is already in time, station, path order, the server's tie order, so rows equal in the
    // sort column start as the server gives them.
    std::vector<const TestIndexRow*> expected;
    for (const TestIndexRow& row : plant) {
      if (history::Matches(row, c.filter)) expected.push_back(&row);
    }
    history::SortRows(expected, c.sort, c.ascending);
    std::vector<TestIndexRow> all;
    for (const TestIndexRow* row : expected) all.push_back(*row);
    RowQuery asked{c.filter, c.sort, c.ascending};

    history::RowCounts counts = query.Count(asked);
    ASSERT_EQ(counts.error, "");
    EXPECT_EQ(counts.shown, static_cast<std::int64_t>(all.size()));
    EXPECT_EQ(counts.aboveLimit, std::count_if(all.begin(), all.end(),
                                               [](const TestIndexRow& r) { return r.aboveLimit; }));
    history::RowPage page = query.Page(asked, 0, 100);
    ASSERT_EQ(page.error, "");
    EXPECT_EQ(Keys(page.rows), Keys(all));
    // A page further down is the same slice of the same order.
    history::RowPage slice = query.Page(asked, 3, 4);
    // Offset 3 with 4 rows is rows 3 to 6; min clamps both ends, so the missing station expects an
    // empty slice.
    std::vector<TestIndexRow> expectedSlice(all.begin() + std::min<std::size_t>(3, all.size()),
                                            all.begin() + std::min<std::size_t>(7, all.size()));
    EXPECT_EQ(Keys(slice.rows), Keys(expectedSlice));
  }
  EXPECT_EQ(query.Total().tests, 30);
  // The rows come whole, as the station's table shows them.
  history::RowPage first = query.Page({{}, HistoryColumn::Tested, true}, 0, 1);
  ASSERT_EQ(first.rows.size(), 1u);
  EXPECT_EQ(first.rows.front(), plant.front());
}

// The export of the shown filter and order must write the same CSV as HistoryCsv over the local
// reference.
TEST_F(PlantQueryTest, TheWholePlantsExportWritesTheRowsShownInTheirOrder) {
  const std::vector<TestIndexRow> plant = Plant();
  Fill(plant);
  HistoryFilter part13;
  part13.partNumber = 13;
  std::vector<const TestIndexRow*> expected;
  for (const TestIndexRow& row : plant) {
    if (history::Matches(row, part13)) expected.push_back(&row);
  }
  history::SortRows(expected, HistoryColumn::ReadHighest, false);
  const std::vector<HistoryColumn> columns = history::Columns(true);

  plant::PlantQuery query(Cluster().SettingsFor("LINE1"));
  std::string error;
  std::string csv = history::PlantCsv(query, {part13, HistoryColumn::ReadHighest, false},
                                      static_cast<std::int64_t>(expected.size()), columns, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(csv, history::HistoryCsv(expected, columns));

  // With the server stopped the export gives no CSV and a non-empty error; the server is started
  // again afterwards.
  ASSERT_TRUE(Cluster().Stop());
  csv = history::PlantCsv(query, {part13, HistoryColumn::ReadHighest, false}, 5, columns, error);
  EXPECT_EQ(csv, "");
  EXPECT_NE(error, "");
  ASSERT_TRUE(Cluster().Start());
}

// The server's chart must match ChartOf over part 12 from the second day on, point by point and in
// centre, moving range, limit and points beyond control.
TEST_F(PlantQueryTest, AControlChartHasItsStatisticsOverThePartAndPeriodFromTheServer) {
  const std::vector<TestIndexRow> plant = Plant();
  Fill(plant);
  HistoryFilter part12;
  part12.fromMs = plant.front().testedAtMs + kDay;
  part12.partNumber = 12;
  std::vector<const TestIndexRow*> tests;
  for (const TestIndexRow& row : plant) {
    if (history::Matches(row, part12)) tests.push_back(&row);
  }
  history::ControlChart expected = history::ControlChartActions::ChartOf(12, tests);
  // More than four points are needed so the chart bounded to three below really drops some.
  ASSERT_GT(expected.points.size(), 4u);

  plant::PlantQuery query(Cluster().SettingsFor("LINE1"));
  // A bound of 1000 exceeds the number of tests, so every point is drawn.
  history::RowChart whole = query.Chart(12, part12, 1000);
  ASSERT_EQ(whole.error, "");
  EXPECT_EQ(whole.chart.tests, expected.points.size());
  ASSERT_EQ(whole.chart.points.size(), expected.points.size());
  for (std::size_t i = 0; i < expected.points.size(); ++i) {
    EXPECT_EQ(whole.chart.points[i].path, expected.points[i].path) << i;
  }
  EXPECT_DOUBLE_EQ(whole.chart.centre, expected.centre);
  EXPECT_DOUBLE_EQ(*whole.chart.averageMovingRange, *expected.averageMovingRange);
  EXPECT_EQ(whole.chart.leakLimit, expected.leakLimit);
  EXPECT_EQ(whole.chart.beyondControl, expected.beyondControl);

  // Bounded: the newest three drawn, the lines still those of every test.
  history::RowChart newest = query.Chart(12, part12, 3);
  ASSERT_EQ(newest.chart.points.size(), 3u);
  EXPECT_EQ(newest.chart.tests, expected.points.size());
  EXPECT_EQ(newest.chart.points.back().path, expected.points.back().path);
  EXPECT_DOUBLE_EQ(*newest.chart.upperLimit, *expected.upperLimit);
}

// The history's table in the plant view, through the real worker, as the program drives it.
class PlantTableTest : public PlantQueryTest {
 protected:
  // folder_ is declared before files_, so the temporary folder exists when files_ is built from
  // its path; the history keeps its data in a data folder under it.
  PlantTableTest() : files_(folder_.path().toStdString(), folder_.path().toStdString()) {
    history_.UseDataFolder(folder_.path().toStdString() + "/data");
  }
  // Takes finished work from the worker in 20 ms waits until nothing is busy, so results reach the
  // window before the test reads it.
  void Settle() {
    while (history_.Busy()) history_.Worker().TakeFinished(std::chrono::milliseconds(20));
  }
  // The factory copies the settings and makes a new PlantQuery on each call; clearing first makes
  // each read start from an empty view.
  void UsePlant(const plant::PlantSettings& settings) {
    table_.UsePlantRows([settings] { return std::make_unique<plant::PlantQuery>(settings); });
    table_.Clear(true);
    table_.ReadPlant();
  }

  QTemporaryDir folder_;
  core::LocalFileSystem files_;
  history::TestHistory history_{files_};
  history::TestHistoryWindow window_;
  history::HistoryTable table_{window_, history_};
};

// 3000 tests one minute apart on LINE0 to LINE3 by i % 4, readings i % 10, above the limit for 6
// to 9: 4 in 10, so 1200.
TEST_F(PlantTableTest, TheTableHoldsOnlyThePagesInSightAsItScrolls) {
  Cluster().Query(QStringLiteral(
      "INSERT INTO plant_tests (station, path, tested_at_ms, part_number, read_highest,"
      " leak_limit, above_limit, damage) SELECT 'LINE' || (i % 4), '/leak/t' || i,"
      " 1700000000000 + i * 60000, 12, i % 10, 5, (i % 10 > 5)::int, ''"
      " FROM generate_series(0, 2999) i"));
  UsePlant(Cluster().SettingsFor("LINE1"));
  EXPECT_EQ(window_.Summary.Caption(), "Asking the plant database for the whole plant's tests...");
  window_.Tests.ShowRows(0, 30);
  Settle();
  EXPECT_EQ(window_.Tests.RowCount(), 3000);
  EXPECT_EQ(window_.Summary.Caption(), "3000 of 3000 tests shown, 1200 above the leak limit.");
  // The File column shows the name from the path, so /leak/t0 shows as t0.
  const int file = window_.Tests.ColumnOf("File");
  EXPECT_EQ(window_.Tests.Cell(0, file), "t0");

  // Scrolled far down: those rows come, and the table keeps no more than its few pages.
  const int kept = history::PlantTableRows::kPagesKept * history::PlantTableRows::kPageRows;
  // The jumps go back and forth so pages already dropped must be fetched again.
  for (int first : {2950, 1500, 700, 2200, 1900, 90}) {
    window_.Tests.ShowRows(first, 40);
    EXPECT_EQ(window_.Tests.Cell(first, file), "");  // not at hand before its page comes
    Settle();
    EXPECT_EQ(window_.Tests.Cell(first, file), "t" + std::to_string(first));
    EXPECT_EQ(window_.Tests.Cell(first + 39, file), "t" + std::to_string(first + 39));
    EXPECT_LE(table_.PlantShown()->RowsHeld(), static_cast<std::size_t>(kept));
  }

  // The station filter and a sort go to the server too.
  window_.StationFilter.SetText("line2");
  table_.Sort(window_.Tests.ColumnOf("Read Highest"));
  // A second sort on the same column turns the order descending, as checked below.
  table_.Sort(window_.Tests.ColumnOf("Read Highest"));
  Settle();
  EXPECT_EQ(window_.Summary.Caption(), "750 of 3000 tests shown, 300 above the leak limit.");
  EXPECT_EQ(window_.Tests.Cell(0, file), "t18");  // LINE2's highest (8s), earliest first
  EXPECT_FALSE(window_.Tests.SortAscending());
}

// The settings are taken while the server runs, so after it stops the first read fails and a later
// refresh of the same table succeeds.
TEST_F(PlantTableTest, AServerThatIsAwayIsSaidAndTheWindowStaysUsable) {
  plant::PlantSettings away = Cluster().SettingsFor("LINE1");
  ASSERT_TRUE(Cluster().Stop());
  UsePlant(away);
  Settle();
  EXPECT_EQ(window_.Summary.Caption().rfind("The plant database cannot be read: ", 0), 0u)
      << window_.Summary.Caption();
  EXPECT_EQ(window_.Tests.RowCount(), 0);
  ASSERT_TRUE(Cluster().Start());
  table_.ReadPlant();  // Refresh
  Settle();
  EXPECT_EQ(window_.Summary.Caption(), "0 of 0 tests shown, 0 above the leak limit.");
}

TEST_F(PlantTableTest, AServerThatSaysNothingIsSaidAndTheFiltersGoOnMeanwhile) {
  // It takes the connection and never answers: the connection's own timeout ends the wait.
  ASSERT_TRUE(Cluster().HoldAll(true));
  UsePlant(Cluster().SettingsFor("LINE1"));
  // A part number that is not a number is reported at once, while the read before it still waits
  // on the server.
  window_.PartNumber.SetText("x");
  table_.Refill();
  EXPECT_EQ(window_.Summary.Caption(), "Part # \"x\" is not a number.");
  window_.PartNumber.SetText("");
  // With the filter cleared the table asks the server again, and Settle waits until the
  // connection's timeout ends that read.
  table_.Refill();
  Settle();
  EXPECT_EQ(window_.Summary.Caption().rfind("The plant database cannot be read: ", 0), 0u)
      << window_.Summary.Caption();
  ASSERT_TRUE(Cluster().HoldAll(false));
}

}  // namespace
}  // namespace plant_test
