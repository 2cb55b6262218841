#pragma once

#include <vector>

#include "history/quality_limits.h"

namespace history {

// The Western Electric run rules, in sigmas of the limits given.
enum class RunRule {
  kBeyondThree = 1,      // one point beyond 3 sigma
  kTwoOfThreeBeyondTwo,  // two of three in a row beyond 2 sigma on one side
  kFourOfFiveBeyondOne,  // four of five in a row beyond 1 sigma on one side
  kEightOnOneSide,       // eight in a row on one side of the centre
};

// A point a rule flags: the one that completes the pattern, which is itself beyond.
struct RunRuleFlag {
  int index = 0;
  RunRule rule = RunRule::kBeyondThree;
  bool operator==(const RunRuleFlag&) const = default;
};

const char* RunRuleText(RunRule rule);

// Every flag of every rule over values in time order, by index and then by rule. The first
// points of a run count with the points there are (two beyond 2 sigma at the start flag the
// second). With a sigma of 0 every point off the centre is beyond.
std::vector<RunRuleFlag> RunRuleFlags(const std::vector<double>& values,
                                      const QualityLimits& limits);

}  // namespace history
