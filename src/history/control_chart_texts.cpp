/*
 * Turns a chart and its quality into the window's captions: the lines and where the limits came
 * from, Cpk and the moving range, the run rules that fired, and the yield heading and lines. Each
 * function reads only its arguments. Period undoes ControlChartStatistics' exclusive end so the
 * caption shows the last day typed.
 */
#include "history/control_chart_texts.h"

#include <cstdio>
#include <map>

#include "history/history_rows.h"

namespace history {
namespace {

std::string Fixed(double value, int decimals) {
  char text[64];
  // The precision comes as an argument: Fixed(1.336, 2) gives "1.34".
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Count(int n, const char* one, const char* many) {
  // The singular only for exactly one: 0 tests, 1 test, 2 tests.
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Day(std::int64_t ms) { return TestedText(ms).substr(0, 10); }

// The reference period as typed: the end is the day before `to`.
std::string Period(const ChartQualityChoice& choice) {
  constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
  if (choice.referenceFromMs && choice.referenceToMs) {
    // Half a day back from the exclusive end lands within the last day included, the day typed in
    // the to box.
    return Day(*choice.referenceFromMs) + " to " + Day(*choice.referenceToMs - kDayMs / 2);
  }
  if (choice.referenceFromMs) return "from " + Day(*choice.referenceFromMs);
  // Reached only with a reference in use, which needs at least one end; here that is the to end.
  return "to " + Day(*choice.referenceToMs - kDayMs / 2);
}

}  // namespace

std::string ControlChartTexts::Limits(const ControlChart& chart, const ChartQuality& quality,
                                      const ChartQualityChoice& choice) {
  // With no points, this message replaces every line.
  if (chart.points.empty()) return "No test of this part has a read phase to chart.";
  std::string text = "Centre " + ValueText(quality.centre);
  if (quality.upper) text += "  UCL " + ValueText(*quality.upper);
  if (quality.lower) text += "  LCL " + ValueText(*quality.lower);
  if (chart.leakLimit) text += "  Leak limit " + ValueText(*chart.leakLimit);
  // The reference note appears only when its limits were used; a reference that gave none adds its
  // problem instead.
  if (quality.fromReference) {
    text += "  (limits from " + Period(choice) + ", " +
            Count(quality.referenceTests, "test", "tests") + ")";
  }
  if (!quality.referenceProblem.empty()) text += "  " + quality.referenceProblem;
  return text;
}

std::string ControlChartTexts::Capability(const ChartQuality& quality) {
  const history::Capability& c = quality.capability;
  std::string text;
  // No leak limit is checked first, then a Cpk value, and otherwise the capability's own reason is
  // shown.
  if (quality.capabilityWithoutLimit) {
    text = "No Cpk: the tests have no leak limit.";
  } else if (c.cpk) {
    text = "Cpk " + Fixed(*c.cpk, 2) + " (" + Count(c.tests, "test", "tests") + ")";
  } else {
    text = c.reason;
  }
  if (quality.averageMovingRange) {
    // SetLines sets the moving-range upper limit together with the average, so it is there to
    // dereference.
    text += "  Moving range: average " + ValueText(*quality.averageMovingRange) + ", UCL " +
            ValueText(*quality.movingRangeUpper);
  }
  return text;
}

std::string ControlChartTexts::RunRules(const ChartQuality& quality) {
  if (!quality.averageMovingRange) return "Run rules: none without control limits.";
  // The map counts flagged points per rule and lists the rules in their enum order.
  std::map<RunRule, int> fired;
  for (const RunRuleFlag& flag : quality.flags) ++fired[flag.rule];
  if (fired.empty()) return "Run rules: none fired.";
  std::string text = "Run rules: ";
  const char* separator = "";
  for (const auto& [rule, points] : fired) {
    text +=
        separator + std::string(RunRuleText(rule)) + " (" + Count(points, "point", "points") + ")";
    separator = "; ";
  }
  return text;
}

std::string ControlChartTexts::YieldHeading(const ChartQuality& quality, YieldPeriod period) {
  int tests = 0;
  int without = 0;
  for (const YieldRow& row : quality.yield) {
    tests += row.tests;
    without += row.withoutSignature;
  }
  std::string text = period == YieldPeriod::kDay ? "Yield per day" : "Yield per week";
  if (tests == 0) return text + ": no tests.";
  // When no test has a signature verdict, the yield rests on the leak limit alone.
  if (without == tests) {
    return text + ", within the leak limit alone: no test has a signature verdict.";
  }
  text += ", within the leak limit and the signature";
  if (without > 0) {
    text += " (" + Count(without, "test", "tests") + " without a verdict on the leak limit alone)";
  }
  return text + ":";
}

std::vector<std::string> ControlChartTexts::YieldLines(const ChartQuality& quality) {
  std::vector<std::string> lines;
  for (const YieldRow& row : quality.yield) {
    lines.push_back(row.period + ": " + std::to_string(row.good) + " of " +
                    std::to_string(row.tests) + " good, " + Fixed(row.Percent(), 1) + " %");
  }
  return lines;
}

}  // namespace history
