/*
 * Tests the yield tables, which count tests per part and per local day or ISO week, and the split
 * of tests by station or series. The test times are built from local calendar dates, so the day
 * keys match what the tests name. The same six tests feed both the yield and the split checks.
 */
#include "history/quality_yield.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include "history/quality_split.h"

namespace history {
namespace {

// Local time, so a test at 23:00 on the 8th still counts on the 8th.
std::int64_t At(int year, int month, int day, int hour) {
  return QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::LocalTime).toMSecsSinceEpoch();
}

// The path is made unique from the test's time.
QualityTest Test(double part, std::int64_t at, bool withinLimit, std::optional<bool> signature,
                 const std::string& station = {}, const std::string& series = "A1") {
  QualityTest test;
  test.path = "/leak/" + std::to_string(at);
  test.partNumber = part;
  test.testedAtMs = at;
  test.withinLeakLimit = withinLimit;
  test.withinSignature = signature;
  test.station = station;
  test.series = series;
  return test;
}

// Monday 7 and Tuesday 8 December 2026 are in ISO week 50, Monday 14 in week 51, and Friday
// 1 January 2027 in week 53 of 2026.
const std::vector<QualityTest> kTests = {
    Test(12, At(2026, 12, 7, 10), true, true),
    Test(12, At(2026, 12, 7, 11), false, true),                       // above the leak limit
    Test(12, At(2026, 12, 8, 9), true, false, "LINE2"),               // outside the signature
    Test(12, At(2026, 12, 8, 23), true, std::nullopt, "LINE2", "B"),  // no reference
    Test(13, At(2026, 12, 14, 6), true, true),
    Test(13, At(2027, 1, 1, 6), true, true, {}, "B"),
};

// Rows are part, period, tests, passing and outside the signature. On 2026-12-08 both tests are
// within the leak limit, but one is outside the signature, so 1 passes and 1 is outside. The test
// with no reference (nullopt) counts as passing. 1 January 2027 falls under the ISO week-year key
// 2026-W53.
TEST(Yield, PerPartAndDayOrWeekCountsTestsWithinTheLeakLimitAndTheSignature) {
  EXPECT_EQ(YieldBy(kTests, YieldPeriod::kDay), (std::vector<YieldRow>{
                                                    {12, "2026-12-07", 2, 1, 0},
                                                    {12, "2026-12-08", 2, 1, 1},
                                                    {13, "2026-12-14", 1, 1, 0},
                                                    {13, "2027-01-01", 1, 1, 0},
                                                }));
  const std::vector<YieldRow> weeks = YieldBy(kTests, YieldPeriod::kWeek);
  EXPECT_EQ(weeks, (std::vector<YieldRow>{
                       {12, "2026-W50", 4, 2, 1},
                       {13, "2026-W51", 1, 1, 0},
                       {13, "2026-W53", 1, 1, 0},
                   }));
  // Week 50 of part 12 has 2 passing out of 4 tests, so 50 %.
  EXPECT_DOUBLE_EQ(weeks.front().Percent(), 50);
  EXPECT_TRUE(YieldBy({}, YieldPeriod::kDay).empty());
}

// An empty station is named "this station". Here LINE2 comes first even though an empty-station
// test appears first in kTests. Within a group the tests keep their input order: the third of the
// four this-station tests is the one of 14 December.
TEST(QualitySplit, GroupsByStationOrSeriesKeepingTheTestsOrder) {
  const auto stations = SplitTests(kTests, QualitySplit::kStation);
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_EQ(stations[0].first, "LINE2");
  EXPECT_EQ(stations[0].second.size(), 2u);
  EXPECT_EQ(stations[1].first, "this station");
  ASSERT_EQ(stations[1].second.size(), 4u);
  EXPECT_EQ(stations[1].second[2].testedAtMs, At(2026, 12, 14, 6));

  const auto series = SplitTests(kTests, QualitySplit::kSeries);
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0].first, "A1");
  EXPECT_EQ(series[0].second.size(), 4u);
  EXPECT_EQ(series[1].first, "B");
  EXPECT_EQ(series[1].second.size(), 2u);
}

}  // namespace
}  // namespace history
