#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "history/test_index_row.h"

namespace history {

// An index row of part `part` in series "A1" with a leak limit of 5, above it when `highest` is.
inline TestIndexRow Row(const std::string& name, double part, std::optional<double> highest,
                        std::int64_t testedAtMs = 0, const std::string& damage = {}) {
  TestIndexRow row;
  row.path = "/leak/" + name;
  row.partNumber = part;
  row.testSeries = "A1";
  row.leakLimit = 5;
  row.readHighest = highest;
  row.aboveLimit = highest && *highest > row.leakLimit;
  row.testedAtMs = testedAtMs;
  row.damage = damage;
  return row;
}

}  // namespace history
