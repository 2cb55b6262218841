/*
 * Draws the live chart into a QImage kept at ratio image pixels per grid pixel, and each Cls
 * starts it again from a copy of the grid picture. Lines and text arrive in user coordinates.
 * GridX and GridY map them to unrounded grid pixels, and lines are then clipped, snapped and
 * painted. Each line and text is also written to record_ in grid coordinates. Every change widens
 * dirty_, which TakeDirtyRect hands out and resets. background_ and image_ are rebuilt together,
 * which keeps their byte sizes equal for Cls.
 */
#include "qt/raster_surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "qt/pixel_line.h"
#include "trend/grid_picture.h"

namespace qtui {
namespace {

constexpr int kWidth = trend::GridPicture::kWidth;
constexpr int kHeight = trend::GridPicture::kHeight;
constexpr double kLastColumn = kWidth - 1;
constexpr double kLastRow = kHeight - 1;
// Absorbs rounding in the user-to-grid mapping, so position 10 never lands on column 9.
constexpr double kSnap = 1e-6;
// qRgb sets the alpha byte to 0xff, so this mask keeps only the 24-bit colour for the record.
constexpr QRgb kRgbMask = 0xffffff;

QRgb ToQRgb(core::Rgb colour) {
  return qRgb(core::RedOf(colour), core::GreenOf(colour), core::BlueOf(colour));
}

// Built at one pixel per grid pixel, then enlarged without smoothing so each grid pixel becomes a
// solid block; at ratio 1.5 the width is qRound(1156.5) = 1157.
QImage GridImage(qreal ratio) {
  std::vector<core::Rgb> pixels = trend::GridPicture::Build();
  QImage grid(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<QRgb*>(grid.scanLine(y));
    for (int x = 0; x < kWidth; ++x)
      row[x] = ToQRgb(pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)]);
  }
  if (ratio != 1.0) {
    grid = grid.scaled(qRound(kWidth * ratio), qRound(kHeight * ratio), Qt::IgnoreAspectRatio,
                       Qt::FastTransformation);
  }
  grid.setDevicePixelRatio(ratio);
  return grid;
}

// Liang-Barsky: cuts the segment to the grid rectangle; false when nothing of it is inside.
bool ClipToGrid(double& u1, double& v1, double& u2, double& v2) {
  double du = u2 - u1, dv = v2 - v1;
  double enter = 0, leave = 1;
  const double p[4] = {-du, du, -dv, dv};
  // The rectangle is widened by kSnap on each side, so a point at -1e-7 still counts as inside
  // column 0.
  const double q[4] = {u1 + kSnap, kLastColumn + kSnap - u1, v1 + kSnap, kLastRow + kSnap - v1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      // A horizontal segment at v = -1 gives q = -1 + 1e-6 < 0 and is dropped whole.
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0)
      enter = std::max(enter, t);
    else
      leave = std::min(leave, t);
  }
  // For u from -10 to 10 at v = 5, enter is about 0.5 and leave stays 1, so the segment becomes u
  // ≈ 0 to 10.
  if (enter > leave) return false;
  double su = u1, sv = v1;
  u1 = su + enter * du, v1 = sv + enter * dv;
  u2 = su + leave * du, v2 = sv + leave * dv;
  return true;
}

// 9.9999995 becomes floor(10.0000005) = 10, and the clamp keeps clipped ends that lie a hair
// outside on the edge pixel.
int Snap(double grid, double last) {
  return static_cast<int>(std::clamp(std::floor(grid + kSnap), 0.0, last));
}

}  // namespace

// A ratio of zero or less falls back to 1, and the brush is at least one pixel: ratio 1.5 gives
// qRound(1.5) = 2.
RasterSurface::RasterSurface(qreal devicePixelRatio)
    : ratio_(devicePixelRatio > 0 ? devicePixelRatio : 1.0),
      brush_(std::max(1, qRound(ratio_))),
      background_(GridImage(ratio_)),
      image_(background_.copy()) {
  image_.setDevicePixelRatio(ratio_);
}

void RasterSurface::Scale(float x1, float y1, float x2, float y2) {
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
}

double RasterSurface::GridX(float x) const {
  // With a scale of 0 to 100, x = 50 maps to 50 * 770 / 100 = 385; a reversed scale mirrors the
  // mapping.
  return (static_cast<double>(x) - x1_) * kLastColumn / (static_cast<double>(x2_) - x1_);
}

double RasterSurface::GridY(float y) const {
  return (static_cast<double>(y) - y1_) * kLastRow / (static_cast<double>(y2_) - y1_);
}

void RasterSurface::Line(float x1, float y1, float x2, float y2, std::optional<core::Rgb> colour) {
  // The pen moves to the end point even when the line is dropped below.
  currentX_ = x2;
  currentY_ = y2;
  double u1 = GridX(x1), v1 = GridY(y1), u2 = GridX(x2), v2 = GridY(y2);
  // A degenerate scale or a non-finite coordinate draws nothing.
  if (!std::isfinite(u1) || !std::isfinite(v1) || !std::isfinite(u2) || !std::isfinite(v2)) return;
  if (!ClipToGrid(u1, v1, u2, v2)) return;
  QRgb rgb = ToQRgb(colour.value_or(foreColor_));
  record_.AddLine(static_cast<float>(u1), static_cast<float>(v1), static_cast<float>(u2),
                  static_cast<float>(v2), rgb & kRgbMask);
  DrawGridLine(u1, v1, u2, v2, rgb);
}

// Between the image pixels of the two grid pixels, a ratio-wide brush across the line.
void RasterSurface::DrawGridLine(double u1, double v1, double u2, double v2, QRgb colour) {
  // Grid pixel 10 at ratio 2 starts at image pixel 20.
  QPoint from(static_cast<int>(std::floor(Snap(u1, kLastColumn) * ratio_)),
              static_cast<int>(std::floor(Snap(v1, kLastRow) * ratio_)));
  QPoint to(static_cast<int>(std::floor(Snap(u2, kLastColumn) * ratio_)),
            static_cast<int>(std::floor(Snap(v2, kLastRow) * ratio_)));
  dirty_ |= DrawPixelLine(image_, from, to, brush_, colour);
}

void RasterSurface::Cls() {
  // Copied into the same buffer, so the image is never shared and never detaches later.
  std::memcpy(image_.bits(), background_.constBits(),
              static_cast<std::size_t>(image_.sizeInBytes()));
  dirty_ = image_.rect();
  record_.Clear();
  // The pen goes back to the scale's top-left corner, which maps to grid pixel 0, 0.
  currentX_ = x1_;
  currentY_ = y1_;
}

QFont RasterSurface::Font() const {
  QFont font;
  font.setPointSizeF(fontSize_);
  return font;
}

void RasterSurface::Print(const std::string& text) {
  // The painter works in grid coordinates because the image carries its device-pixel ratio, while
  // dirty_ is kept in image pixels, hence the multiplication by ratio_ below.
  double u = GridX(currentX_), v = GridY(currentY_);
  if (std::isfinite(u) && std::isfinite(v)) {
    record_.AddText(static_cast<float>(u), static_cast<float>(v), fontSize_,
                    ToQRgb(foreColor_) & kRgbMask, text);
    QString line = QString::fromStdString(text);
    QPainter painter(&image_);
    painter.setFont(Font());
    painter.setPen(QColor(ToQRgb(foreColor_)));
    QFontMetricsF metrics(painter.font(), &image_);
    QPointF baseline(u, v + metrics.ascent());
    painter.drawText(baseline, line);
    // Glyphs may reach past the advance; one more pixel takes in the smoothed edges.
    QRectF area = metrics.boundingRect(line).translated(baseline) |
                  QRectF(u, v, metrics.horizontalAdvance(line), metrics.height());
    area.adjust(-1, -1, 1, 1);
    dirty_ |= QRectF(area.topLeft() * ratio_, area.bottomRight() * ratio_).toAlignedRect() &
              image_.rect();
  }
  // The pen moves one text line down in user units and back to the left edge, even when the text
  // was not drawn.
  currentY_ += TextHeight(text);
  currentX_ = x1_;
}

float RasterSurface::TextWidth(const std::string& text) const {
  if (x2_ == x1_) return 0;
  QFontMetricsF metrics(Font(), &image_);
  // With a scale of 0 to 100, a unit is 100 / 770 ≈ 0.13 per pixel, so text 77 pixels wide
  // measures 10 units.
  double unitsPerPixel = std::fabs(static_cast<double>(x2_) - x1_) / kLastColumn;
  return static_cast<float>(metrics.horizontalAdvance(QString::fromStdString(text)) *
                            unitsPerPixel);
}

float RasterSurface::TextHeight(const std::string&) const {
  if (y2_ == y1_) return 0;
  QFontMetricsF metrics(Font(), &image_);
  // The sign of the scale is kept, so on a reversed y scale the height is negative and Print still
  // moves the pen toward the bottom edge.
  return static_cast<float>(metrics.height() * (static_cast<double>(y2_) - y1_) / kLastRow);
}

QRect RasterSurface::TakeDirtyRect() {
  QRect taken = dirty_;
  dirty_ = QRect();
  return taken;
}

void RasterSurface::SetDevicePixelRatio(qreal ratio) {
  if (ratio <= 0 || ratio == ratio_) return;
  // This handle keeps the old pixels after image_ is replaced, and they are drawn over the 771 x
  // 458 logical area of the new image, resampled.
  QImage drawn = image_;
  ratio_ = ratio;
  brush_ = std::max(1, qRound(ratio_));
  background_ = GridImage(ratio_);
  image_ = background_.copy();
  image_.setDevicePixelRatio(ratio_);
  QPainter painter(&image_);
  painter.drawImage(QRectF(0, 0, kWidth, kHeight), drawn);
  painter.end();
  dirty_ = image_.rect();
}

}  // namespace qtui
