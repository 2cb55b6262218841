/*
 * Keeps the chart's line and text entries. Adding a line that matches one of the last four entries
 * exactly, colour included, marks the older one dead. Once dead entries exceed half of all
 * entries, they are compacted away. Room counts only live entries against the capacity, and
 * overflow stays set until Clear.
 */
#include "qt/chart_record.h"

#include <algorithm>

namespace qtui {
namespace {

// A segment draws its trace, compensated trace and leak-limit line, so the leak-limit line of
// the segment before lies three entries back.
constexpr std::size_t kLookBack = 4;

}  // namespace

bool ChartRecord::Room() {
  // Once set, overflow is never cleared here, not even after a compaction frees room.
  if (entries_.size() - replaced_ >= kCapacity) overflowed_ = true;
  return !overflowed_;
}

void ChartRecord::AddLine(float u1, float v1, float u2, float v2, std::uint32_t colour) {
  if (!Room()) return;
  std::size_t from = entries_.size() - std::min(entries_.size(), kLookBack);
  for (std::size_t i = from; i < entries_.size(); ++i) {
    Entry& old = entries_[i];
    if (old.live && old.text < 0 && old.colour == colour && old.u1 == u1 && old.v1 == v1 &&
        old.u2 == u2 && old.v2 == v2) {
      old.live = false;
      ++replaced_;
      break;
    }
  }
  entries_.push_back({u1, v1, u2, v2, colour, -1, true});
  // Compacting needs more than 16 entries and dead ones above half; it bumps the generation so
  // that painters start again.
  if (replaced_ > entries_.size() / 2 && entries_.size() > 4 * kLookBack) Compact();
}

void ChartRecord::AddText(float u, float v, float points, std::uint32_t colour, std::string text) {
  if (!Room()) return;
  texts_.push_back({points, std::move(text)});
  entries_.push_back({u, v, u, v, colour, static_cast<std::int32_t>(texts_.size() - 1), true});
}

void ChartRecord::Clear() {
  entries_.clear();
  texts_.clear();
  replaced_ = 0;
  overflowed_ = false;
  ++generation_;
}

void ChartRecord::Compact() {
  std::erase_if(entries_, [](const Entry& entry) { return !entry.live; });
  replaced_ = 0;
  ++generation_;
}

}  // namespace qtui
