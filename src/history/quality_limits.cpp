/*
 * Derives individuals and moving-range chart limits from a run of values: the moving ranges first,
 * then the mean and MR-bar, and from those the sigma and limits.
 */
#include "history/quality_limits.h"

#include <cmath>
#include <numeric>

namespace history {

std::vector<double> MovingRanges(const std::vector<double>& values) {
  std::vector<double> ranges;
  for (std::size_t i = 1; i < values.size(); ++i) {
    ranges.push_back(std::abs(values[i] - values[i - 1]));
  }
  return ranges;
}

std::optional<QualityLimits> QualityLimits::Of(const std::vector<double>& values) {
  if (values.size() < 2) return std::nullopt;
  const std::vector<double> ranges = MovingRanges(values);
  QualityLimits limits;
  limits.tests = static_cast<int>(values.size());
  limits.centre = std::accumulate(values.begin(), values.end(), 0.0) / values.size();
  // Two values give at least one range, so this never divides by zero. For 10, 12, 11 the ranges
  // are 2 and 1, MR-bar is 1.5 and sigma is about 1.33.
  limits.averageMovingRange = std::accumulate(ranges.begin(), ranges.end(), 0.0) / ranges.size();
  limits.sigma = limits.averageMovingRange / kD2;
  limits.upper = limits.centre + 3 * limits.sigma;
  limits.lower = limits.centre - 3 * limits.sigma;
  limits.movingRangeUpper = kD4 * limits.averageMovingRange;
  return limits;
}

}  // namespace history
