#pragma once

#include <vector>

#include "core/rgb.h"

namespace trend {

// The chart's background: a 771 x 458 pixel grid, row-major, built as pixels so that the
// chart and its tests share one definition. The same grid as bands of whole pixel columns and
// rows lets a larger chart draw it again at its own scale.
class GridPicture {
 public:
  static constexpr int kWidth = 771;
  static constexpr int kHeight = 458;
  static constexpr core::Rgb kBackground = core::MakeRgb(255, 255, 255);
  static constexpr core::Rgb kGridLine = core::MakeRgb(231, 227, 231);
  static constexpr core::Rgb kBorder = core::MakeRgb(214, 211, 206);

  // Pixel columns (or rows) [first, first + count) in one colour, on the white background.
  struct Band {
    bool column;
    int first;
    int count;
    core::Rgb colour;
  };

  // In painting order: later bands lie over earlier ones.
  static std::vector<Band> Bands();
  // Where a pixel row of the grid lies on the chart's vertical scale, in unrounded pixels
  // from the top edge (0) to the bottom edge (457). The rows of 19 pixels stand for 5 % steps
  // of 457 / 24 pixels, so the 0 % line at row 380 is the value 20 / 24 of the way down
  // (380.83); a chart larger than designed draws the lines where their values are.
  static double RowPosition(int row) {
    return row * static_cast<double>(kHeight - 1) / (kHeight - 2);
  }
  static std::vector<core::Rgb> Build();
};

}  // namespace trend
