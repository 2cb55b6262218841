/*
 * Elapsed seconds between two times of day, wrapping past midnight.
 */
#include "core/time_of_day.h"

#include <algorithm>

namespace core {
namespace {

constexpr double kDay = 24 * 3600.0;

}  // namespace

double SecondsBetween(double from, double to) {
  double seconds = to - from;
  // From 86000 to 400: -85600 plus 86400 gives 800.
  if (seconds < -kDay / 2) return seconds + kDay;
  return std::max(seconds, 0.0);
}

}  // namespace core
