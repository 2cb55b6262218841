#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/control_chart.h"
#include "history/quality_capability.h"
#include "history/quality_run_rules.h"
#include "history/quality_split.h"
#include "history/quality_yield.h"

namespace history {

// What the operator chose for a control chart's statistics.
struct ChartQualityChoice {
  // The limits from the tests saved in [from, to), applied to every test shown; none: from
  // the chart's own statistics over every test, as the chart was made.
  std::optional<std::int64_t> referenceFromMs;
  std::optional<std::int64_t> referenceToMs;
  std::optional<QualitySplit> split;  // none: one series of every test
  YieldPeriod period = YieldPeriod::kDay;
  bool operator==(const ChartQualityChoice&) const = default;
};

// The statistics a control chart window shows beside its chart, under a choice: the limits
// in force and the points beyond them, the moving-range chart, the run rules' flags, Cpk
// against the leak limit, the yield per period and the groups of a split.
struct ChartQuality {
  double centre = 0;
  std::optional<double> upper;  // centre +- 2.66 MR-bar, as the chart draws its own
  std::optional<double> lower;
  std::optional<double> averageMovingRange;
  std::optional<double> movingRangeUpper;  // 3.267 MR-bar
  bool fromReference = false;
  int referenceTests = 0;
  std::string referenceProblem;      // why a chosen reference gives no limits
  std::vector<bool> beyond;          // per point: beyond a limit in force or the leak limit
  std::vector<double> movingRanges;  // per point from the second: |x(i) - x(i-1)|
  std::vector<bool> rangeBeyond;     // per moving range: above its upper limit
  std::vector<RunRuleFlag> flags;
  std::vector<bool> flagged;  // per point, by any rule
  Capability capability;
  bool capabilityWithoutLimit = false;  // the chart has no leak limit to hold Cpk against
  std::vector<YieldRow> yield;
  std::vector<std::string> groups;  // the split's groups by name; empty without a split
  std::vector<int> groupOf;         // per point, into `groups`; empty without a split
  std::string splitProblem;         // why the split cannot be drawn
};

ChartQuality QualityOf(const ControlChart& chart, const ChartQualityChoice& choice);

}  // namespace history
