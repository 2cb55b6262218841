/*
 * Draws a core::DrawingSurface with QPainter. Scale sets the user-coordinate corners, and ToDevice
 * maps a user point linearly onto the target rectangle that a derived class sets. Line and Print
 * draw through whatever painter Painter() returns, then pass device coordinates to the Drew and
 * Wrote hooks. A current text position works like a pen: a line leaves it at the line's end, and
 * Print moves it down one text height and back to the left edge x1_. Text sizes are device font
 * metrics converted back into user units.
 */
#include "qt/painter_surface.h"

#include <QFontMetricsF>
#include <cmath>

namespace qtui {
namespace {

// QColor built from components is opaque.
QColor ToQColor(core::Rgb colour) {
  return QColor(core::RedOf(colour), core::GreenOf(colour), core::BlueOf(colour));
}

// Catches the infinity or NaN that ToDevice gives when a scale has equal corners.
bool Finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

}  // namespace

void PainterSurface::SetTarget(const QRectF& target, qreal penWidth) {
  target_ = target;
  penWidth_ = penWidth;
}

// Back to the scale's first corner, such as (0, 0) after Scale(0, 0, 100, 100).
void PainterSurface::HomeTextPosition() {
  currentX_ = x1_;
  currentY_ = y1_;
}

void PainterSurface::Scale(float x1, float y1, float x2, float y2) {
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
}

// A degenerate scale maps to no finite point, so nothing is drawn rather than everything.
QPointF PainterSurface::ToDevice(float x, float y) const {
  // With target (0, 0, 777, 465) and Scale(0, 0, 100, 100), x = 50 maps to 50 / 100 × 777 = 388.5;
  // a scale whose y1 exceeds y2 flips the axis.
  double u = target_.left() +
             (static_cast<double>(x) - x1_) / (static_cast<double>(x2_) - x1_) * target_.width();
  double v = target_.top() +
             (static_cast<double>(y) - y1_) / (static_cast<double>(y2_) - y1_) * target_.height();
  return {u, v};
}

QFont PainterSurface::Font() const {
  QFont font("Arial");
  font.setPointSizeF(fontSize_);
  return font;
}

void PainterSurface::Line(float x1, float y1, float x2, float y2, std::optional<core::Rgb> colour) {
  // The position moves even when nothing is drawn below.
  currentX_ = x2;
  currentY_ = y2;
  QPointF from = ToDevice(x1, y1), to = ToDevice(x2, y2);
  QPainter* painter = Painter();
  if (!painter || !Finite(from) || !Finite(to)) return;
  // The painter may stay open between calls, so clip and pen are set again on every call.
  painter->setClipRect(target_);
  QColor pen = ToQColor(colour.value_or(foreColor_));
  painter->setPen(QPen(pen, penWidth_));
  painter->drawLine(from, to);
  // Reported only after a line was really drawn.
  Drew(from, to, pen);
}

void PainterSurface::Print(const std::string& text) {
  QPointF at = ToDevice(currentX_, currentY_);
  QPainter* painter = Painter();
  if (painter && Finite(at)) {
    painter->setClipRect(target_);
    painter->setFont(Font());
    painter->setPen(ToQColor(foreColor_));
    // Metrics against the device, so their pixels match the device's resolution.
    QFontMetricsF metrics(painter->font(), &Device());
    // The current position is the text's top; the baseline is one ascent below it.
    QPointF baseline(at.x(), at.y() + metrics.ascent());
    QString line = QString::fromStdString(text);
    painter->drawText(baseline, line);
    Wrote(baseline, painter->font(), painter->pen().color(), line);
  }
  // Advances whether or not text was drawn; the height is signed, so with y growing upwards the
  // position moves down the page.
  currentY_ += TextHeight(text);
  currentX_ = x1_;
}

float PainterSurface::TextWidth(const std::string& text) const {
  if (target_.width() == 0) return 0;
  QFontMetricsF metrics(Font(), &Device());
  // With Scale(0, 0, 100, 100) over 777 pixels, a unit is 0.1287 of a pixel, so text 50 pixels
  // wide is about 6.4 units; fabs keeps widths positive.
  double unitsPerPixel = std::fabs(static_cast<double>(x2_) - x1_) / target_.width();
  return static_cast<float>(metrics.horizontalAdvance(QString::fromStdString(text)) *
                            unitsPerPixel);
}

// Signed like the scale: negative where y grows upwards.
float PainterSurface::TextHeight(const std::string&) const {
  if (target_.height() == 0) return 0;
  QFontMetricsF metrics(Font(), &Device());
  return static_cast<float>(metrics.height() * (static_cast<double>(y2_) - y1_) / target_.height());
}

}  // namespace qtui
