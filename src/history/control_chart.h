#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace history {

// One test on a control chart: when it was saved, its read phase's highest flow, and the file
// it came from.
struct ChartPoint {
  std::int64_t testedAtMs = 0;
  double value = 0;
  std::string path;
  std::string station;  // empty for this station's own tests
};

// What the quality statistics take of a test beside its value.
struct ChartPointFacts {
  std::string series;
  bool withinLeakLimit = true;          // under its own leak limit
  std::optional<bool> withinSignature;  // none while the test has no signature verdict
};

// An individuals chart of one part number: the points in time order, the centre line and the
// control limits from the average moving range (mean +- 2.66 x average moving range), the
// leak limit as a line of its own, and which points lie beyond a control limit or the leak
// limit. With fewer than two points there is no moving range and no control limits.
struct ControlChart {
  double partNumber = 0;
  std::vector<ChartPoint> points;  // time order
  std::size_t tests = 0;           // tests the statistics cover: the points, or more
  double centre = 0;
  std::optional<double> averageMovingRange;
  std::optional<double> upperLimit;
  std::optional<double> lowerLimit;
  std::optional<double> leakLimit;  // the newest test's leak limit
  std::vector<bool> beyondControl;  // per point
  std::vector<bool> beyondLeakLimit;
  // Per point, or empty where the source does not say (the plant's charts): then a test is
  // within the leak limit when under the chart's, and its series is not known.
  std::vector<ChartPointFacts> facts;
};

// Builds the chart; points may come in any order (equal times keep their order). `facts`, when
// given, are the points' own, in the same order.
ControlChart BuildControlChart(double partNumber, std::vector<ChartPoint> points,
                               std::optional<double> leakLimit,
                               std::vector<ChartPointFacts> facts = {});

// What a chart's lines are made from, when they are worked out over more tests than are drawn
// (a server's aggregate over a plant's quarter).
struct ChartStatistics {
  std::size_t tests = 0;
  double mean = 0;
  std::optional<double> averageMovingRange;  // none under two tests
  std::optional<double> leakLimit;
};

// The chart of `points` (in any order) under lines from `statistics`.
ControlChart BuildControlChart(double partNumber, std::vector<ChartPoint> points,
                               const ChartStatistics& statistics);

}  // namespace history
