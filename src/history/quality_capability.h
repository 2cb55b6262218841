#pragma once

#include <optional>
#include <string>
#include <vector>

namespace history {

// The capability of a part against its leak limit, taken as a one-sided upper limit:
// Cpk = (leak limit - mean) / (3 sigma), sigma from the average moving range (MR-bar / 1.128),
// the same short-term sigma as the control limits.
struct Capability {
  int tests = 0;  // how many tests it rests on
  double mean = 0;
  double sigma = 0;
  std::optional<double> cpk;  // empty when it cannot be had; `reason` says why
  std::string reason;

  // Values in time order (the moving range needs neighbours).
  static Capability Upper(const std::vector<double>& values, double leakLimit);
};

}  // namespace history
