/*
 * Builds the chart's grid as pixels: Build fills a row-major array with the background, then
 * paints each band from Bands over it in order, so the borders painted last cover any grid line
 * they meet.
 */
#include "trend/grid_picture.h"

namespace trend {
namespace {

std::size_t At(int x, int y) {
  return static_cast<std::size_t>(y) * GridPicture::kWidth + static_cast<std::size_t>(x);
}

}  // namespace

std::vector<GridPicture::Band> GridPicture::Bands() {
  std::vector<Band> bands;
  // One time division is 10 chart positions; one row of 19 pixels is 5 % of full scale.
  for (int x = 9; x <= 759; x += 10) bands.push_back({true, x, 1, kGridLine});
  // Rows 0, 19, ..., 456 give 25 lines; the last sits one row above the bottom border at 457.
  for (int y = 0; y <= 456; y += 19) bands.push_back({false, y, 1, kGridLine});
  bands.push_back({true, 0, 2, kBorder});
  bands.push_back({true, kWidth - 2, 2, kBorder});
  bands.push_back({false, kHeight - 1, 1, kBorder});
  return bands;
}

std::vector<core::Rgb> GridPicture::Build() {
  // At(0, kHeight) is kHeight * kWidth, the number of pixels in the picture.
  std::vector<core::Rgb> pixels(At(0, kHeight), kBackground);
  for (const Band& band : Bands()) {
    for (int i = band.first; i < band.first + band.count; ++i) {
      if (band.column) {
        for (int y = 0; y < kHeight; ++y) pixels[At(i, y)] = band.colour;
      } else {
        for (int x = 0; x < kWidth; ++x) pixels[At(x, i)] = band.colour;
      }
    }
  }
  return pixels;
}

}  // namespace trend
