/*
 * Works out a one-sided upper Cpk for a run of leak readings from the individuals-chart limits.
 * cpk stays empty, with a reason, when there are fewer than two tests or no spread.
 */
#include "history/quality_capability.h"

#include "history/quality_limits.h"

namespace history {

Capability Capability::Upper(const std::vector<double>& values, double leakLimit) {
  Capability capability;
  capability.tests = static_cast<int>(values.size());
  const std::optional<QualityLimits> limits = QualityLimits::Of(values);
  if (!limits) {
    capability.reason = "Cpk needs at least 2 tests; " + std::to_string(values.size()) + " shown.";
    // A single test still shows its value as the mean.
    if (!values.empty()) capability.mean = values.front();
    return capability;
  }
  capability.mean = limits->centre;
  capability.sigma = limits->sigma;
  if (limits->sigma == 0) {
    capability.reason = "Cpk cannot be had: every test read the same.";
    return capability;
  }
  capability.cpk = (leakLimit - limits->centre) / (3 * limits->sigma);
  return capability;
}

}  // namespace history
