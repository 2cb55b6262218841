#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qtui {

// What the live chart was told to draw since its last clear, in grid pixels of the designed
// chart (unrounded and already clipped), so that a chart of any size can draw it all again.
// A line drawn again exactly over an earlier one (the leak-limit line, at every segment)
// replaces it. The record is bounded: past its capacity it keeps no more and says so, and the
// chart falls back to its designed pixels.
class ChartRecord {
 public:
  // Eight overlaid tests of 770 points with their compensated traces, several times over.
  static constexpr std::size_t kCapacity = std::size_t{1} << 16;

  struct Entry {
    float u1, v1, u2, v2;  // a line; a text's top-left corner in (u1, v1)
    std::uint32_t colour;  // 0xRRGGBB
    std::int32_t text;     // index into Texts(), or -1 for a line
    bool live;             // false once a later entry replaced it
  };
  struct Text {
    float points;
    std::string text;
  };

  void AddLine(float u1, float v1, float u2, float v2, std::uint32_t colour);
  void AddText(float u, float v, float points, std::uint32_t colour, std::string text);
  void Clear();

  const std::vector<Entry>& Entries() const { return entries_; }
  const Text& TextOf(const Entry& entry) const {
    return texts_[static_cast<std::size_t>(entry.text)];
  }
  bool Overflowed() const { return overflowed_; }
  // Changes whenever entries already handed out go or move (a clear, a compaction), so a
  // painter that went through them must start again.
  std::uint64_t Generation() const { return generation_; }

 private:
  bool Room();
  void Compact();

  std::vector<Entry> entries_;
  std::vector<Text> texts_;
  std::size_t replaced_ = 0;
  bool overflowed_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace qtui
