#pragma once

#include <string>
#include <utility>
#include <vector>

#include "history/quality_test.h"

namespace history {

enum class QualitySplit { kStation, kSeries };

// The tests grouped by station or by test series, each group in the tests' own order, the
// groups by name. This station's own tests go under "this station"; a series is taken as
// written.
// The name of the group a test falls in.
std::string SplitGroupOf(const QualityTest& test, QualitySplit split);

std::vector<std::pair<std::string, std::vector<QualityTest>>> SplitTests(
    const std::vector<QualityTest>& tests, QualitySplit split);

}  // namespace history
