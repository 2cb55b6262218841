#include "records/recorded_order.h"

#include <algorithm>
#include <array>
#include <string>

#include "trend/chart_memory.h"

namespace records {
namespace {

// Plotting moves back to position 0 above position 769, whatever the paper length.
constexpr std::int32_t kChartWidth = 770;

// A status's place in a test, or -1 for one outside a test's phases (ready, unknown).
int Phase(const std::string& status) {
  static constexpr std::array<const char*, 4> kPhases{"Z", "F", "S", "R"};
  for (std::size_t i = 0; i < kPhases.size(); ++i) {
    if (status == kPhases[i]) return static_cast<int>(i);
  }
  return -1;
}

// Where recording began in a wrapped memory read from a file: at the one status that steps
// back, provided reading on from there round to it the statuses keep moving on; else 0.
std::size_t SeamByStatus(const std::vector<const DataLine*>& points) {
  std::optional<std::size_t> seam;
  int first = -1;
  int previous = -1;
  for (std::size_t i = 0; i < points.size(); ++i) {
    int phase = Phase(points[i]->status);
    if (phase < 0) continue;
    if (first < 0) first = phase;
    if (previous > phase) {
      if (seam) return 0;  // more than one test in the memory
      seam = i;
    }
    previous = phase;
  }
  return seam && previous <= first ? *seam : 0;
}

}  // namespace

std::vector<RecordedPoint> RecordedOrder(const std::vector<DataLine>& lines,
                                         std::optional<std::size_t> firstRecorded) {
  std::vector<const DataLine*> points;
  std::size_t start = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].status.empty()) continue;
    if (firstRecorded && i < *firstRecorded) ++start;
    points.push_back(&lines[i]);
  }
  if (!firstRecorded && lines.size() > trend::ChartMemory::kUsedEntries) {
    start = SeamByStatus(points);
  }
  std::rotate(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(start), points.end());

  std::vector<RecordedPoint> recorded;
  recorded.reserve(points.size());
  std::int32_t offset = 0;
  for (const DataLine* point : points) {
    if (!recorded.empty() && point->x <= recorded.back().line->x) {
      // A position off the chart (a damaged file) still leaves the time rising.
      offset = std::max(offset + kChartWidth, recorded.back().position - point->x + 1);
    }
    recorded.push_back({point, offset + point->x});
  }
  return recorded;
}

}  // namespace records
