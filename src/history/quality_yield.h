#pragma once

#include <string>
#include <vector>

#include "history/quality_test.h"

namespace history {

enum class YieldPeriod { kDay, kWeek };

// The yield of one part in one day or week: the share of its tests within the leak limit and
// the signature. A test of a part without a reference counts on its leak limit alone; how
// many did so is told.
struct YieldRow {
  double partNumber = 0;
  std::string period;  // local time: "2026-12-13", or the ISO week "2026-W50"
  int tests = 0;
  int good = 0;
  int withoutSignature = 0;
  double Percent() const { return tests == 0 ? 0 : 100.0 * good / tests; }
  bool operator==(const YieldRow&) const = default;
};

// One row per part and period that has tests, by part number and then by period.
std::vector<YieldRow> YieldBy(const std::vector<QualityTest>& tests, YieldPeriod period);

}  // namespace history
