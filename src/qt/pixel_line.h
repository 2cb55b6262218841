#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

namespace qtui {

// A line between two pixels of an RGB32 image: Bresenham steps, each stamping a brush x brush
// square whose top-left corner is the step, cut at the image's edges; straight runs are filled
// in one go. No anti-aliasing, so a line is as crisp at every size. Returns the extent of the
// pixels that changed colour, so drawing a line over itself marks nothing for repainting.
QRect DrawPixelLine(QImage& image, QPoint from, QPoint to, int brush, QRgb colour);

}  // namespace qtui
