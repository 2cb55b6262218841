#pragma once

#include <string>
#include <vector>

#include "history/control_chart_quality.h"

namespace history {

// What the control chart window says of its statistics, in the operator's words.
struct ControlChartTexts {
  // "Centre 4.2  UCL 8.63  LCL -0.23  Leak limit 3.5", and where the limits come from when
  // not from every test: "  limits from 2003-12-08 to 2003-12-12 (5 tests)".
  static std::string Limits(const ControlChart& chart, const ChartQuality& quality,
                            const ChartQualityChoice& choice);
  // "Cpk 1.42 (86 tests)  Moving range: average 1.667, UCL 5.445", or why there is no Cpk.
  static std::string Capability(const ChartQuality& quality);
  // "Run rules: one point beyond 3 sigma (1 point); eight in a row on one side (3 points)".
  static std::string RunRules(const ChartQuality& quality);
  // What the yield counts as good, said once above its lines.
  static std::string YieldHeading(const ChartQuality& quality, YieldPeriod period);
  // "2003-12-08: 4 of 5 good, 80.0 %", one line per day or week.
  static std::vector<std::string> YieldLines(const ChartQuality& quality);
};

}  // namespace history
