#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace history {

// One finished test as the quality statistics count it.
struct QualityTest {
  std::string path;
  std::string station;  // empty for this station's own tests
  std::string series;
  double partNumber = 0;
  std::int64_t testedAtMs = 0;
  bool withinLeakLimit = true;
  // The signature check's verdict; empty when the part has no reference.
  std::optional<bool> withinSignature;
};

}  // namespace history
