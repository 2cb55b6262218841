/*
 * Builds an individuals control chart from tested points. The points are put in time order,
 * carrying their facts along when there is exactly one fact per point. The first overload works
 * out the mean and the average moving range from the points it is given. The second turns
 * statistics into the centre line, control limits at 2.66 average moving ranges either side, and
 * per-point flags. Because the second takes statistics from its caller, a chart can draw fewer
 * points than its lines were worked out over.
 */
#include "history/control_chart.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace history {
namespace {

// The individuals chart's constant: 3 / d2 for moving ranges of two points.
constexpr double kMovingRangeFactor = 2.66;

// Divides by the point count, so callers must pass at least one point.
double Mean(const std::vector<ChartPoint>& points) {
  double sum = std::accumulate(points.begin(), points.end(), 0.0,
                               [](double total, const ChartPoint& p) { return total + p.value; });
  return sum / static_cast<double>(points.size());
}

// Sums |x(i) - x(i-1)| over neighbours in the order given and divides by the n - 1 ranges; values
// 5, 8, 6 give (3 + 2) / 2 = 2.5. Callers pass two or more points, already in time order.
double AverageMovingRange(const std::vector<ChartPoint>& points) {
  double sum = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    sum += std::abs(points[i].value - points[i - 1].value);
  }
  return sum / static_cast<double>(points.size() - 1);
}

void SortByTime(std::vector<ChartPoint>& points) {
  // A stable sort, so tests saved at the same millisecond keep the order they came in.
  std::stable_sort(points.begin(), points.end(), [](const ChartPoint& a, const ChartPoint& b) {
    return a.testedAtMs < b.testedAtMs;
  });
}

// The points and their facts in time order, each fact kept with its point.
void SortByTime(std::vector<ChartPoint>& points, std::vector<ChartPointFacts>& facts) {
  // Sorts indices rather than the vectors so one permutation serves both; times 30, 10, 20 give
  // the order 1, 2, 0.
  std::vector<std::size_t> order(points.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&points](std::size_t a, std::size_t b) {
    return points[a].testedAtMs < points[b].testedAtMs;
  });
  std::vector<ChartPoint> sortedPoints;
  std::vector<ChartPointFacts> sortedFacts;
  for (std::size_t i : order) {
    sortedPoints.push_back(std::move(points[i]));
    sortedFacts.push_back(std::move(facts[i]));
  }
  points = std::move(sortedPoints);
  facts = std::move(sortedFacts);
}

}  // namespace

ControlChart BuildControlChart(double partNumber, std::vector<ChartPoint> points,
                               std::optional<double> leakLimit,
                               std::vector<ChartPointFacts> facts) {
  // Facts are kept only when there is one per point; any other count drops them all, so
  // chart.facts is either per point or empty.
  if (facts.size() == points.size()) {
    SortByTime(points, facts);
  } else {
    facts.clear();
    SortByTime(points);
  }
  // The statistics cover exactly the points given here; the mean stays 0 for an empty chart.
  ChartStatistics statistics{points.size(), 0, std::nullopt, leakLimit};
  if (!points.empty()) statistics.mean = Mean(points);
  if (points.size() >= 2) statistics.averageMovingRange = AverageMovingRange(points);
  // The second overload sorts again, which keeps this order because the points are already sorted
  // and the sort is stable.
  ControlChart chart = BuildControlChart(partNumber, std::move(points), statistics);
  chart.facts = std::move(facts);
  return chart;
}

ControlChart BuildControlChart(double partNumber, std::vector<ChartPoint> points,
                               const ChartStatistics& statistics) {
  SortByTime(points);
  ControlChart chart;
  chart.partNumber = partNumber;
  chart.points = std::move(points);
  chart.tests = statistics.tests;
  chart.leakLimit = statistics.leakLimit;
  chart.centre = statistics.mean;
  if (statistics.averageMovingRange) {
    double range = *statistics.averageMovingRange;
    chart.averageMovingRange = range;
    // Mean 10 with an average moving range of 1.5 gives limits 10 ± 3.99, that is 13.99 and 6.01.
    chart.upperLimit = chart.centre + kMovingRangeFactor * range;
    chart.lowerLimit = chart.centre - kMovingRangeFactor * range;
  }
  for (const ChartPoint& point : chart.points) {
    // Upper and lower limits are set together, so checking the upper alone guards both; without
    // limits no point is beyond control.
    bool beyond =
        chart.upperLimit && (point.value > *chart.upperLimit || point.value < *chart.lowerLimit);
    chart.beyondControl.push_back(beyond);
    // A value equal to the leak limit is not beyond it; without a leak limit every flag is false.
    chart.beyondLeakLimit.push_back(chart.leakLimit && point.value > *chart.leakLimit);
  }
  return chart;
}

}  // namespace history
