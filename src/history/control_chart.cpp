#include "history/control_chart.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace history {
namespace {

// The individuals chart's constant: 3 / d2 for moving ranges of two points.
constexpr double kMovingRangeFactor = 2.66;

double Mean(const std::vector<ChartPoint>& points) {
  double sum = std::accumulate(points.begin(), points.end(), 0.0,
                               [](double total, const ChartPoint& p) { return total + p.value; });
  return sum / static_cast<double>(points.size());
}

double AverageMovingRange(const std::vector<ChartPoint>& points) {
  double sum = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    sum += std::abs(points[i].value - points[i - 1].value);
  }
  return sum / static_cast<double>(points.size() - 1);
}

void SortByTime(std::vector<ChartPoint>& points) {
  std::stable_sort(points.begin(), points.end(), [](const ChartPoint& a, const ChartPoint& b) {
    return a.testedAtMs < b.testedAtMs;
  });
}

}  // namespace

ControlChart BuildControlChart(double partNumber, std::vector<ChartPoint> points,
                               std::optional<double> leakLimit) {
  SortByTime(points);
  ChartStatistics statistics{points.size(), 0, std::nullopt, leakLimit};
  if (!points.empty()) statistics.mean = Mean(points);
  if (points.size() >= 2) statistics.averageMovingRange = AverageMovingRange(points);
  return BuildControlChart(partNumber, std::move(points), statistics);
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
    chart.upperLimit = chart.centre + kMovingRangeFactor * range;
    chart.lowerLimit = chart.centre - kMovingRangeFactor * range;
  }
  for (const ChartPoint& point : chart.points) {
    bool beyond =
        chart.upperLimit && (point.value > *chart.upperLimit || point.value < *chart.lowerLimit);
    chart.beyondControl.push_back(beyond);
    chart.beyondLeakLimit.push_back(chart.leakLimit && point.value > *chart.leakLimit);
  }
  return chart;
}

}  // namespace history
