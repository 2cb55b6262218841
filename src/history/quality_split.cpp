#include "history/quality_split.h"

#include <map>

namespace history {

std::vector<std::pair<std::string, std::vector<QualityTest>>> SplitTests(
    const std::vector<QualityTest>& tests, QualitySplit split) {
  std::map<std::string, std::vector<QualityTest>> groups;
  for (const QualityTest& test : tests) {
    std::string name = split == QualitySplit::kSeries ? test.series : test.station;
    if (split == QualitySplit::kStation && name.empty()) name = "this station";
    groups[name].push_back(test);
  }
  return {groups.begin(), groups.end()};
}

}  // namespace history
