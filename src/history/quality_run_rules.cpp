/*
 * Checks each point of a run against four run rules, all measured in sigmas from the limits'
 * centre. A shared helper places a value above, below or inside a band. The windowed rules count
 * how many recent points share the current point's side. Flags are produced point by point and,
 * for each point, in rule order.
 */
#include "history/quality_run_rules.h"

#include <algorithm>

namespace history {
namespace {

// +1 above centre + z sigma, -1 below centre - z sigma, else 0.
int SideBeyond(double value, const QualityLimits& limits, double z) {
  if (value > limits.centre + z * limits.sigma) return 1;
  if (value < limits.centre - z * limits.sigma) return -1;
  return 0;
}

// Whether at least `needed` of the `window` points ending at i lie beyond z sigma on the side
// of point i, which must itself be beyond.
bool ManyBeyond(const std::vector<double>& values, const QualityLimits& limits, std::size_t i,
                double z, std::size_t window, int needed) {
  const int side = SideBeyond(values[i], limits, z);
  if (side == 0) return false;
  // The window is cut at the start of the run: at i = 1 a three-point window holds only points 0
  // and 1.
  const std::size_t first = i + 1 >= window ? i + 1 - window : 0;
  int count = 0;
  // The current point counts itself, so two of three needs only one earlier point beyond on the
  // same side.
  for (std::size_t j = first; j <= i; ++j) count += SideBeyond(values[j], limits, z) == side;
  return count >= needed;
}

bool EightOnOneSide(const std::vector<double>& values, const QualityLimits& limits, std::size_t i) {
  constexpr std::size_t kRun = 8;
  // Eight points are needed, so indices 0 to 6 are never flagged by this rule.
  if (i + 1 < kRun) return false;
  const int side = SideBeyond(values[i], limits, 0);
  if (side == 0) return false;
  for (std::size_t j = i + 1 - kRun; j < i; ++j) {
    if (SideBeyond(values[j], limits, 0) != side) return false;
  }
  return true;
}

}  // namespace

const char* RunRuleText(RunRule rule) {
  switch (rule) {
    case RunRule::kBeyondThree:
      return "one point beyond 3 sigma";
    case RunRule::kTwoOfThreeBeyondTwo:
      return "two of three beyond 2 sigma on one side";
    case RunRule::kFourOfFiveBeyondOne:
      return "four of five beyond 1 sigma on one side";
    case RunRule::kEightOnOneSide:
      break;
  }
  // kEightOnOneSide breaks to this return, which also answers any value outside the enum's named
  // cases.
  return "eight in a row on one side";
}

std::vector<RunRuleFlag> RunRuleFlags(const std::vector<double>& values,
                                      const QualityLimits& limits) {
  std::vector<RunRuleFlag> flags;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int index = static_cast<int>(i);
    if (SideBeyond(values[i], limits, 3) != 0) flags.push_back({index, RunRule::kBeyondThree});
    if (ManyBeyond(values, limits, i, 2, 3, 2)) {
      flags.push_back({index, RunRule::kTwoOfThreeBeyondTwo});
    }
    if (ManyBeyond(values, limits, i, 1, 5, 4)) {
      flags.push_back({index, RunRule::kFourOfFiveBeyondOne});
    }
    if (EightOnOneSide(values, limits, i)) flags.push_back({index, RunRule::kEightOnOneSide});
  }
  return flags;
}

}  // namespace history
