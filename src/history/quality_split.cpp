/*
 * Groups tests by station or series through a sorted map, so groups come out ordered by name and
 * each keeps the input order of its tests.
 */
#include "history/quality_split.h"

#include <map>

namespace history {

std::string SplitGroupOf(const QualityTest& test, QualitySplit split) {
  if (split == QualitySplit::kSeries) return test.series;
  return test.station.empty() ? "this station" : test.station;
}

std::vector<std::pair<std::string, std::vector<QualityTest>>> SplitTests(
    const std::vector<QualityTest>& tests, QualitySplit split) {
  std::map<std::string, std::vector<QualityTest>> groups;
  for (const QualityTest& test : tests) groups[SplitGroupOf(test, split)].push_back(test);
  return {groups.begin(), groups.end()};
}

}  // namespace history
