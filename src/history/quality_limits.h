#pragma once

#include <optional>
#include <vector>

namespace history {

// The limits of an individuals chart and its moving-range chart, from the average moving
// range of a run of values in time order. Sigma is estimated as MR-bar / d2 (d2 = 1.128 for
// ranges of two neighbours), so centre +- 3 sigma is centre +- 2.66 MR-bar, as on the control
// chart. Fixed from a reference period, the same limits apply to the tests after it.
struct QualityLimits {
  static constexpr double kD2 = 1.128;
  static constexpr double kD4 = 3.267;  // the moving range chart's upper limit per MR-bar

  int tests = 0;      // how many values the limits rest on
  double centre = 0;  // their mean
  double averageMovingRange = 0;
  double sigma = 0;             // averageMovingRange / kD2
  double upper = 0;             // centre + 3 sigma
  double lower = 0;             // centre - 3 sigma
  double movingRangeUpper = 0;  // kD4 x averageMovingRange; the lower is 0

  // Empty with fewer than two values: there is no moving range.
  static std::optional<QualityLimits> Of(const std::vector<double>& values);
};

// The differences between neighbouring values, |x(i) - x(i-1)|, one fewer than the values.
std::vector<double> MovingRanges(const std::vector<double>& values);

}  // namespace history
