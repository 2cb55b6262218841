/*
 * Draws a line straight into an RGB32 image's scanlines. DrawPixelLine walks the line, and at each
 * step Fill writes a brush-sized square of pixels, skipping any pixel already of the colour. A
 * Changes record collects the bounding box of the pixels that did change, which becomes the
 * returned rectangle, empty when nothing changed.
 */
#include "qt/pixel_line.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace qtui {
namespace {

struct Changes {
  // Starts inverted, so with no change right < left and Rect gives an empty QRect.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  QRect Rect() const {
    return right < left ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
  }
};

// Pixels [x0, x1) of rows [y0, y1), already inside the image.
void Fill(QImage& image, int x0, int x1, int y0, int y1, QRgb colour, Changes& changes) {
  uchar* bits = image.bits();
  qsizetype bytesPerLine = image.bytesPerLine();
  for (int y = y0; y < y1; ++y) {
    // Rows are reached through the image's own line stride, and each pixel is read as one 32-bit
    // value.
    auto* row = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
    for (int x = x0; x < x1; ++x) {
      if (row[x] == colour) continue;
      row[x] = colour;
      changes.left = std::min(changes.left, x), changes.right = std::max(changes.right, x);
      changes.top = std::min(changes.top, y), changes.bottom = std::max(changes.bottom, y);
    }
  }
}

}  // namespace

QRect DrawPixelLine(QImage& image, QPoint from, QPoint to, int brush, QRgb colour) {
  const int width = image.width(), height = image.height();
  Changes changes;
  auto stamp = [&](int left, int top, int right, int bottom) {
    // The brush reaches right and down: a step at (10, 5) with brush 3 fills columns 10 to 12 and
    // rows 5 to 7; off-image parts clamp to an empty range.
    Fill(image, std::max(left, 0), std::min(right + brush, width), std::max(top, 0),
         std::min(bottom + brush, height), colour, changes);
  };
  int x0 = from.x(), y0 = from.y(), x1 = to.x(), y1 = to.y();
  if (x0 == x1 || y0 == y1) {
    // A horizontal or vertical line is one rectangle, brush included.
    stamp(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
  } else {
    // dy is kept negative so one error term serves all directions.
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (int x = x0, y = y0;;) {
      stamp(x, y, x, y);
      if (x == x1 && y == y1) break;
      int twice = 2 * error;
      // From (0, 0) to (3, 1): dx 3, dy -1, error 2; the steps are (0, 0), (1, 0), (2, 1), (3, 1),
      // the end pixel included.
      if (twice >= dy) error += dy, x += sx;
      if (twice <= dx) error += dx, y += sy;
    }
  }
  return changes.Rect();
}

}  // namespace qtui
