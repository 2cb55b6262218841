/*
 * Works out a chart's statistics under the operator's choice, in order. First come the limits in
 * force, the chart's own or a reference period's, then the lines drawn from them, then the points
 * and moving ranges beyond them and the run rules' flags. After that come Cpk against the leak
 * limit, the yield per period, and the groups of a split. Every step writes into one ChartQuality,
 * and FlagPoints reads the upper, lower and moving-range limits that SetLines has just set.
 * Without limits there are no control lines, range limits or run-rule flags.
 */
#include "history/control_chart_quality.h"

#include <map>

#include "history/quality_limits.h"

namespace history {
namespace {

// The chart's own constant, so that limits from a reference draw as the chart's own do.
constexpr double kMovingRangeFactor = 2.66;

std::vector<double> ValuesOf(const ControlChart& chart) {
  std::vector<double> values;
  values.reserve(chart.points.size());
  // Value i belongs to chart.points[i]; LimitsInForce and FlagPoints rely on that.
  for (const ChartPoint& point : chart.points) values.push_back(point.value);
  return values;
}

// The chart's own limits, from its centre and moving range: a plant's chart has them from
// every test of the period, more than are drawn.
std::optional<QualityLimits> OwnLimits(const ControlChart& chart) {
  // A chart without a moving range has no limits of its own, so it gets no control lines and no
  // run rules.
  if (!chart.averageMovingRange) return std::nullopt;
  QualityLimits limits;
  // Counts chart.tests rather than the points drawn, so a plant's chart reports every test of its
  // period.
  limits.tests = static_cast<int>(chart.tests);
  limits.centre = chart.centre;
  limits.averageMovingRange = *chart.averageMovingRange;
  // Sigma is the average moving range over d2, and the moving-range chart's upper limit is D4
  // times it, both with QualityLimits' constants.
  limits.sigma = limits.averageMovingRange / QualityLimits::kD2;
  limits.movingRangeUpper = QualityLimits::kD4 * limits.averageMovingRange;
  return limits;
}

// The limits the run rules count sigmas of: the chart's own, or those of the tests in the
// reference period; the chart's own when the period holds too few tests, saying so.
std::optional<QualityLimits> LimitsInForce(const ControlChart& chart,
                                           const std::vector<double>& values,
                                           const ChartQualityChoice& choice, ChartQuality& q) {
  // With no reference end chosen, referenceTests stays 0 and fromReference false.
  if (!choice.referenceFromMs && !choice.referenceToMs) return OwnLimits(chart);
  std::vector<double> reference;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::int64_t at = chart.points[i].testedAtMs;
    // The period is half-open: a test at the from instant counts, one at the to instant does not.
    if (choice.referenceFromMs && at < *choice.referenceFromMs) continue;
    if (choice.referenceToMs && at >= *choice.referenceToMs) continue;
    reference.push_back(values[i]);
  }
  q.referenceTests = static_cast<int>(reference.size());
  // None when the reference holds fewer than two tests, as the message below says.
  std::optional<QualityLimits> limits = QualityLimits::Of(reference);
  if (!limits) {
    q.referenceProblem = "The reference period holds " + std::to_string(reference.size()) +
                         (reference.size() == 1 ? " test" : " tests") +
                         ", too few for limits (2 at least); they are from every test.";
    // Falls back to the chart's own limits, which may themselves be none.
    return OwnLimits(chart);
  }
  q.fromReference = true;
  return limits;
}

void SetLines(const ControlChart& chart, const std::optional<QualityLimits>& limits,
              ChartQuality& q) {
  q.centre = chart.centre;
  // Without limits only the chart's centre is set; upper and lower stay none.
  if (!limits) return;
  // Reference limits move the centre too, so the lines sit around the reference mean.
  q.centre = limits->centre;
  q.averageMovingRange = limits->averageMovingRange;
  // A reference centre of 4 with an average moving range of 0.5 gives 5.33 and 2.67.
  q.upper = q.centre + kMovingRangeFactor * limits->averageMovingRange;
  q.lower = q.centre - kMovingRangeFactor * limits->averageMovingRange;
  q.movingRangeUpper = limits->movingRangeUpper;
}

void FlagPoints(const ControlChart& chart, const std::vector<double>& values,
                const std::optional<QualityLimits>& limits, ChartQuality& q) {
  q.beyond.assign(values.size(), false);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const bool beyondControl = q.upper && (values[i] > *q.upper || values[i] < *q.lower);
    // Beyond means outside a control limit or over the leak limit; the size check covers a
    // leak-limit vector shorter than the values.
    q.beyond[i] = beyondControl || (i < chart.beyondLeakLimit.size() && chart.beyondLeakLimit[i]);
  }
  // One range fewer than values, and rangeBeyond follows the ranges, not the points.
  q.movingRanges = MovingRanges(values);
  for (double range : q.movingRanges) {
    q.rangeBeyond.push_back(q.movingRangeUpper && range > *q.movingRangeUpper);
  }
  // Sized to the points even without limits, so callers can index it per point.
  q.flagged.assign(values.size(), false);
  if (!limits) return;
  q.flags = RunRuleFlags(values, *limits);
  // Each flag's index is a point index.
  for (const RunRuleFlag& flag : q.flags) q.flagged[static_cast<std::size_t>(flag.index)] = true;
}

// The tests as the yield and the split count them; a plant's chart, which does not say each
// test's own leak limit, is judged on the chart's.
std::vector<QualityTest> TestsOf(const ControlChart& chart) {
  std::vector<QualityTest> tests;
  tests.reserve(chart.points.size());
  // Facts are used only when there is one per point; otherwise the series stays empty, the
  // signature verdict none, and the leak-limit verdict comes from the chart's own flags.
  const bool known = chart.facts.size() == chart.points.size();
  for (std::size_t i = 0; i < chart.points.size(); ++i) {
    QualityTest test;
    test.station = chart.points[i].station;
    test.partNumber = chart.partNumber;
    test.testedAtMs = chart.points[i].testedAtMs;
    if (known) {
      test.series = chart.facts[i].series;
      test.withinLeakLimit = chart.facts[i].withinLeakLimit;
      test.withinSignature = chart.facts[i].withinSignature;
    } else {
      test.withinLeakLimit = !(i < chart.beyondLeakLimit.size() && chart.beyondLeakLimit[i]);
    }
    tests.push_back(std::move(test));
  }
  return tests;
}

void Split(const ControlChart& chart, const std::vector<QualityTest>& tests,
           std::optional<QualitySplit> split, ChartQuality& q) {
  if (!split) return;
  // A series split needs per-point facts; a station split needs only the points.
  if (*split == QualitySplit::kSeries && chart.facts.size() != chart.points.size()) {
    q.splitProblem = "The plant's tests are not split by series here: their series is not known.";
    return;
  }
  std::map<std::string, int> index;
  // The map orders group names, and indices are handed out in that order: stations B, A, B give
  // groups A, B and groupOf 1, 0, 1.
  for (const QualityTest& test : tests) index.emplace(SplitGroupOf(test, *split), 0);
  for (auto& [name, at] : index) {
    at = static_cast<int>(q.groups.size());
    q.groups.push_back(name);
  }
  q.groupOf.reserve(tests.size());
  for (const QualityTest& test : tests) q.groupOf.push_back(index[SplitGroupOf(test, *split)]);
}

}  // namespace

ChartQuality QualityOf(const ControlChart& chart, const ChartQualityChoice& choice) {
  ChartQuality q;
  const std::vector<double> values = ValuesOf(chart);
  const std::optional<QualityLimits> limits = LimitsInForce(chart, values, choice, q);
  SetLines(chart, limits, q);
  FlagPoints(chart, values, limits, q);
  // Without a leak limit only the test count is recorded, and the flag tells the captions why
  // there is no Cpk.
  if (chart.leakLimit) {
    q.capability = Capability::Upper(values, *chart.leakLimit);
  } else {
    q.capability.tests = static_cast<int>(values.size());
    q.capabilityWithoutLimit = true;
  }
  const std::vector<QualityTest> tests = TestsOf(chart);
  q.yield = YieldBy(tests, choice.period);
  Split(chart, tests, choice.split, q);
  return q;
}

}  // namespace history
