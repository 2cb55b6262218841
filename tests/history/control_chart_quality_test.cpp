// The control chart window's statistics against a table worked by hand: the limits from a
// reference period applied to the later tests, the points beyond them and the run rules'
// flags, the moving ranges, Cpk and the yield with and without each test's own facts, the
// split, their captions, and the operator's choice typed and picked in the window.
#include "history/control_chart_quality.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include "history/control_chart_actions.h"
#include "history/control_chart_statistics.h"
#include "history/control_chart_texts.h"

namespace history {
namespace {

std::int64_t At(int day, int hour) {
  return QDateTime(QDate(2026, 12, day), QTime(hour, 0), Qt::LocalTime).toMSecsSinceEpoch();
}

// Monday 7 to Friday 11 December 2026 (ISO week 50), two tests a day at 8:00 and 20:00, series
// A1 and B2 in turn. The sixth test's own leak limit is below it; the fifth is within its
// signature, the sixth outside it, the others have no verdict.
//
//   test      1    2    3    4    5    6    7    8    9    10
//   value    10   12   11   13   12   10   16   14  14.5   12
//   range         2    1    2    1    2    6    2   0.5  2.5
//
// Every test: centre 12.45, MR-bar 19/9, UCL 12.45 + 2.66 x 19/9 = 18.066: none beyond, and
// no rule fires (1 sigma = 1.872: 16 and 14.5 above 14.32 are two of five, not four).
// The first six (Monday to Wednesday) as the reference: centre 68/6 = 11.333, MR-bar 8/5 = 1.6,
// sigma 1.418, UCL 15.589, LCL 7.077, the ranges' UCL 3.267 x 1.6 = 5.227. Then 16 is beyond
// 3 sigma (rule 1) and so beyond the UCL; 16, 14 and 14.5 against 2 sigma (14.170): 16 and
// 14.5 of the three ending at 14.5 (rule 2); the range of 6 is above 5.227.
ControlChart Week(bool withFacts = true) {
  const double values[] = {10, 12, 11, 13, 12, 10, 16, 14, 14.5, 12};
  std::vector<ChartPoint> points;
  std::vector<ChartPointFacts> facts;
  for (int i = 0; i < 10; ++i) {
    points.push_back({At(7 + i / 2, i % 2 == 0 ? 8 : 20), values[i], "/leak/T" + std::to_string(i),
                      i == 9 ? "LINE2" : ""});
    facts.push_back({i % 2 == 0 ? "A1" : "B2", i != 6,
                     i == 4   ? std::optional(true)
                     : i == 5 ? std::optional(false)
                              : std::nullopt});
  }
  if (!withFacts) facts.clear();
  return BuildControlChart(12, std::move(points), 20.0, std::move(facts));
}

ChartQualityChoice MondayToWednesday() {
  ChartQualityChoice choice;
  choice.referenceFromMs = At(7, 0);
  choice.referenceToMs = At(10, 0);
  return choice;
}

std::vector<int> Indices(const std::vector<bool>& flags) {
  std::vector<int> indices;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (flags[i]) indices.push_back(static_cast<int>(i));
  }
  return indices;
}

TEST(ControlChartQuality, LimitsFromAReferencePeriodJudgeTheLaterTests) {
  const ControlChart chart = Week();
  const ChartQuality whole = QualityOf(chart, {});
  EXPECT_FALSE(whole.fromReference);
  EXPECT_DOUBLE_EQ(whole.centre, 12.45);
  EXPECT_DOUBLE_EQ(*whole.upper, *chart.upperLimit);
  EXPECT_TRUE(Indices(whole.beyond).empty());
  EXPECT_TRUE(whole.flags.empty());
  EXPECT_EQ(whole.movingRanges, (std::vector<double>{2, 1, 2, 1, 2, 6, 2, 0.5, 2.5}));
  EXPECT_TRUE(Indices(whole.rangeBeyond).empty()) << "3.267 x 19/9 = 6.897";

  const ChartQuality reference = QualityOf(chart, MondayToWednesday());
  EXPECT_TRUE(reference.fromReference);
  EXPECT_EQ(reference.referenceTests, 6);
  EXPECT_NEAR(reference.centre, 11.3333, 1e-4);
  EXPECT_NEAR(*reference.upper, 15.5893, 1e-4);
  EXPECT_NEAR(*reference.lower, 7.0773, 1e-4);
  EXPECT_NEAR(*reference.movingRangeUpper, 5.2272, 1e-4);
  EXPECT_EQ(Indices(reference.beyond), (std::vector<int>{6}));
  EXPECT_EQ(Indices(reference.rangeBeyond), (std::vector<int>{5}));
  EXPECT_EQ(reference.flags, (std::vector<RunRuleFlag>{{6, RunRule::kBeyondThree},
                                                       {8, RunRule::kTwoOfThreeBeyondTwo}}));
  EXPECT_EQ(Indices(reference.flagged), (std::vector<int>{6, 8}));

  // A period of one test gives no limits: every test's stand, and the reason is given.
  ChartQualityChoice lone;
  lone.referenceToMs = At(7, 12);
  const ChartQuality fallback = QualityOf(chart, lone);
  EXPECT_FALSE(fallback.fromReference);
  EXPECT_DOUBLE_EQ(*fallback.upper, *chart.upperLimit);
  EXPECT_NE(fallback.referenceProblem.find("1 test,"), std::string::npos)
      << fallback.referenceProblem;
}

TEST(ControlChartQuality, YieldAndSplitTakeEachTestsOwnFactsOrTheChartsLeakLimit) {
  ChartQualityChoice byWeek;
  byWeek.period = YieldPeriod::kWeek;
  byWeek.split = QualitySplit::kSeries;
  const ChartQuality own = QualityOf(Week(), byWeek);
  ASSERT_EQ(own.yield.size(), 1u);
  EXPECT_EQ(own.yield[0], (YieldRow{12, "2026-W50", 10, 8, 8}));
  EXPECT_EQ(own.groups, (std::vector<std::string>{"A1", "B2"}));
  EXPECT_EQ(own.groupOf, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));

  // A plant's chart says neither: every test is under the chart's leak limit of 20, no series.
  const ChartQuality plant = QualityOf(Week(false), byWeek);
  EXPECT_EQ(plant.yield[0], (YieldRow{12, "2026-W50", 10, 10, 10}));
  EXPECT_TRUE(plant.groups.empty());
  EXPECT_FALSE(plant.splitProblem.empty());
  ChartQualityChoice byStation;
  byStation.split = QualitySplit::kStation;
  const ChartQuality stations = QualityOf(Week(false), byStation);
  EXPECT_EQ(stations.groups, (std::vector<std::string>{"LINE2", "this station"}));
  EXPECT_EQ(stations.groupOf.back(), 0);
  EXPECT_EQ(stations.groupOf.front(), 1);
}

TEST(ControlChartQuality, CaptionsSayTheLimitsCpkRunRulesAndYield) {
  const ControlChart chart = Week();
  const ChartQualityChoice choice = MondayToWednesday();
  const ChartQuality quality = QualityOf(chart, choice);
  EXPECT_EQ(ControlChartTexts::Limits(chart, quality, choice),
            "Centre 11.333  UCL 15.589  LCL 7.077  Leak limit 20  (limits from 2026-12-07 to "
            "2026-12-09, 6 tests)");
  // Cpk over every test shown: (20 - 12.45) / (3 x 19/9 / 1.128) = 1.345.
  EXPECT_EQ(ControlChartTexts::Capability(quality),
            "Cpk 1.34 (10 tests)  Moving range: average 1.6, UCL 5.227");
  EXPECT_EQ(ControlChartTexts::RunRules(quality),
            "Run rules: one point beyond 3 sigma (1 point); two of three beyond 2 sigma on one "
            "side (1 point)");
  EXPECT_EQ(ControlChartTexts::RunRules(QualityOf(chart, {})), "Run rules: none fired.");
  EXPECT_EQ(ControlChartTexts::YieldHeading(quality, YieldPeriod::kDay),
            "Yield per day, within the leak limit and the signature (8 tests without a verdict "
            "on the leak limit alone):");
  EXPECT_EQ(ControlChartTexts::YieldLines(quality),
            (std::vector<std::string>{
                "2026-12-07: 2 of 2 good, 100.0 %", "2026-12-08: 2 of 2 good, 100.0 %",
                "2026-12-09: 1 of 2 good, 50.0 %", "2026-12-10: 1 of 2 good, 50.0 %",
                "2026-12-11: 2 of 2 good, 100.0 %"}));
  EXPECT_EQ(ControlChartTexts::YieldHeading(QualityOf(Week(false), {}), YieldPeriod::kWeek),
            "Yield per week, within the leak limit alone: no test has a signature verdict.");

  // Without a leak limit, or with a single test, there is no Cpk, and the caption says why.
  ControlChart single = BuildControlChart(12, {{At(7, 8), 3, "/leak/a", ""}}, 5.0);
  EXPECT_EQ(ControlChartTexts::Capability(QualityOf(single, {})),
            "Cpk needs at least 2 tests; 1 shown.");
  ControlChart unlimited = BuildControlChart(12, {{At(7, 8), 3, "/leak/a", ""}}, std::nullopt);
  EXPECT_EQ(ControlChartTexts::Capability(QualityOf(unlimited, {})),
            "No Cpk: the tests have no leak limit.");
}

TEST(ControlChartQuality, TheWindowsChoiceIsTypedAndPicked) {
  ControlChartWindow window;
  ControlChartStatistics statistics(window);
  window.SetChart(Week());
  statistics.Show();
  auto type = [](core::TextBox& box, const std::string& text) {
    box.SetText(text);
    box.EndEdit();
  };
  type(window.LimitsFrom, "2026-12-07");
  type(window.LimitsTo, "2026-12-09");
  EXPECT_EQ(window.Choice(), MondayToWednesday());
  EXPECT_TRUE(window.Quality().fromReference);
  EXPECT_NE(window.RunRules.Caption().find("two of three"), std::string::npos);

  type(window.LimitsTo, "2026-12-32");
  EXPECT_FALSE(window.Quality().fromReference) << "a date that is not one: every test";
  EXPECT_NE(window.Limits.Caption().find("Limits to \"2026-12-32\" is not a date"),
            std::string::npos)
      << window.Limits.Caption();

  window.Split.SetListIndex(2);
  EXPECT_EQ(window.Quality().groups, (std::vector<std::string>{"A1", "B2"}));
  window.YieldPer.SetListIndex(1);
  EXPECT_EQ(window.Yield.Items(), (std::vector<std::string>{"2026-W50: 8 of 10 good, 80.0 %"}));
}

// The history's rows carry their series, their own leak limit's verdict and the signature
// verdict the index keeps (none where the part has no reference), each kept with its test when
// put in time order.
TEST(ControlChartQuality, ChartOfKeepsEachTestsFactsWithItsPoint) {
  TestIndexRow late, early, unchecked, unread;
  late.path = "/leak/late";
  late.testedAtMs = At(8, 8);
  late.readHighest = 6;
  late.aboveLimit = true;
  late.testSeries = "B2";
  late.signature = "outside: fill 0.30 s, 8.3 sd";
  late.outsideSignature = true;
  early.path = "/leak/early";
  early.testedAtMs = At(7, 8);
  early.readHighest = 3;
  early.testSeries = "A1";
  early.signature = "within";
  unchecked.path = "/leak/unchecked";
  unchecked.testedAtMs = At(7, 12);
  unchecked.readHighest = 4;
  unread.testedAtMs = At(7, 9);
  const ControlChart chart = ControlChartActions::ChartOf(12, {&late, &unread, &unchecked, &early});
  ASSERT_EQ(chart.facts.size(), 3u);
  EXPECT_EQ(chart.points[0].path, "/leak/early");
  EXPECT_EQ(chart.facts[0].series, "A1");
  EXPECT_TRUE(chart.facts[0].withinLeakLimit);
  EXPECT_EQ(chart.facts[0].withinSignature, true);
  EXPECT_EQ(chart.points[1].path, "/leak/unchecked");
  EXPECT_EQ(chart.facts[1].withinSignature, std::nullopt);
  EXPECT_EQ(chart.facts[2].series, "B2");
  EXPECT_FALSE(chart.facts[2].withinLeakLimit);
  EXPECT_EQ(chart.facts[2].withinSignature, false);
}

}  // namespace
}  // namespace history
