/*
 * Keeps the preview picture as an image plus a record of what was drawn. Painter opens one
 * QPainter on the image when first needed and reports the change; Image ends that painter, so the
 * image is complete before it is shown. Drew and Wrote record each line and text until kCapacity
 * entries; past that the picture is marked overflowed until Cls, and PaintScaled refuses to draw.
 * Revision grows on every recorded or refused drawing and on Cls, so a view can tell its copy is
 * stale.
 */
#include "qt/picture_surface.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace qtui {

// At a pixel ratio of 2 the image is 1554 × 930 pixels, yet it stays 777 × 465 in the logical
// coordinates the target uses.
PictureSurface::PictureSurface(qreal devicePixelRatio)
    : image_(qRound(kWidth * devicePixelRatio), qRound(kHeight * devicePixelRatio),
             QImage::Format_RGB32),
      background_(QGuiApplication::palette().color(QPalette::Window)) {
  image_.setDevicePixelRatio(devicePixelRatio);
  image_.fill(background_);
  QColor text = QGuiApplication::palette().color(QPalette::WindowText);
  SetForeColor(core::MakeRgb(text.red(), text.green(), text.blue()));
  // A zero pen width gives QPainter's one-pixel cosmetic line.
  SetTarget(QRectF(0, 0, kWidth, kHeight), 0);
}

PictureSurface::~PictureSurface() = default;

// Reports only when a painter opens, so a batch of drawing gives one notice, not one per line.
QPainter* PictureSurface::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    Changed();
  }
  return painter_.get();
}

const QImage& PictureSurface::Image() {
  painter_.reset();
  return image_;
}

// The painter is ended before the fill; the next drawing opens a fresh one and reports again.
void PictureSurface::Cls() {
  painter_.reset();
  image_.fill(background_);
  drawn_.clear();
  texts_.clear();
  overflowed_ = false;
  ++revision_;
  HomeTextPosition();
  Changed();
}

bool PictureSurface::Room() {
  ++revision_;
  // The limit counts lines and texts together, as both go into drawn_.
  if (drawn_.size() >= kCapacity) overflowed_ = true;
  return !overflowed_;
}

void PictureSurface::Drew(const QPointF& from, const QPointF& to, const QColor& colour) {
  if (Room()) drawn_.push_back({from, to, colour, -1});
}

void PictureSurface::Wrote(const QPointF& baseline, const QFont& font, const QColor& colour,
                           const QString& text) {
  if (!Room()) return;
  texts_.push_back({font, text});
  // A text is kept as a point at its baseline whose index names the text just appended.
  drawn_.push_back({baseline, baseline, colour, static_cast<std::int32_t>(texts_.size() - 1)});
}

bool PictureSurface::PaintScaled(QPainter& painter, double scale) const {
  if (overflowed_) return false;
  painter.save();
  painter.scale(scale, scale);
  painter.setClipRect(QRectF(0, 0, kWidth, kHeight));
  // Scale 1.4 gives 1-pixel lines, 2.6 gives 3; the floor of 1 keeps lines visible below scale
  // 0.5.
  qreal width = std::max(1.0, std::round(scale));
  for (const Drawn& drawn : drawn_) {
    if (drawn.text < 0) {
      QPen pen(drawn.colour, width);
      // Cosmetic, so painter.scale does not widen the pen again.
      pen.setCosmetic(true);
      painter.setPen(pen);
      painter.drawLine(drawn.from, drawn.to);
    } else {
      const Text& text = texts_[static_cast<std::size_t>(drawn.text)];
      painter.setFont(text.font);
      painter.setPen(drawn.colour);
      painter.drawText(drawn.from, text.text);
    }
  }
  painter.restore();
  return true;
}

void PictureSurface::Changed() const {
  if (changed_) changed_();
}

}  // namespace qtui
