#include "qt/chart_layer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "qt/pixel_line.h"
#include "trend/grid_picture.h"

namespace qtui {
namespace {

using trend::GridPicture;

QRgb Opaque(std::uint32_t colour) { return 0xff000000u | colour; }

QColor ToQColor(core::Rgb colour) {
  return QColor(core::RedOf(colour), core::GreenOf(colour), core::BlueOf(colour));
}

// A band's pixels across the chart at this scale: a band at an edge reaches the edge, any
// other is a line of the pen's width centred where its values are, as lines drawn on it are.
std::pair<int, int> Across(const GridPicture::Band& band, int designed, double scale, int pen) {
  int whole = static_cast<int>(std::lround(designed * scale));
  if (band.first == 0) return {0, static_cast<int>(std::lround(band.count * scale))};
  if (band.first + band.count == designed) {
    return {static_cast<int>(std::lround(band.first * scale)), whole};
  }
  double at = band.column ? band.first : GridPicture::RowPosition(band.first);
  int centre = static_cast<int>(std::floor((at + band.count / 2.0) * scale));
  int first = centre - (pen - 1) / 2;
  return {first, first + pen};
}

}  // namespace

void ChartLayer::Resize(QSize pixels, const ChartRecord& record, const QImage& designed) {
  if (pixels == image_.size() || pixels.isEmpty()) return;
  sx_ = pixels.width() / static_cast<double>(GridPicture::kWidth);
  sy_ = pixels.height() / static_cast<double>(GridPicture::kHeight);
  pen_ = std::max(1, static_cast<int>(std::lround(std::min(sx_, sy_))));
  image_ = QImage(pixels, QImage::Format_RGB32);
  Rebuild(record, designed);
}

// Painted afresh rather than copied: at a monitor's size that is no slower, and a resize then
// takes one image rather than two.
void ChartLayer::PaintGrid() {
  image_.fill(ToQColor(GridPicture::kBackground));
  QPainter painter(&image_);
  for (const GridPicture::Band& band : GridPicture::Bands()) {
    QRect area;
    if (band.column) {
      auto [left, right] = Across(band, GridPicture::kWidth, sx_, pen_);
      area = QRect(left, 0, right - left, image_.height());
    } else {
      auto [top, bottom] = Across(band, GridPicture::kHeight, sy_, pen_);
      area = QRect(0, top, image_.width(), bottom - top);
    }
    painter.fillRect(area, ToQColor(band.colour));
  }
}

void ChartLayer::Rebuild(const ChartRecord& record, const QImage& designed) {
  PaintGrid();
  painted_ = 0;
  standIn_ = false;
  generation_ = record.Generation();
  CatchUp(record, designed, designed.rect());
}

QRect ChartLayer::CatchUp(const ChartRecord& record, const QImage& designed,
                          const QRect& designedDirty) {
  if (image_.isNull()) return {};
  if (record.Generation() != generation_) {
    Rebuild(record, designed);
    return image_.rect();
  }
  if (record.Overflowed()) {
    QRect area = standIn_ ? designedDirty : designed.rect();
    standIn_ = true;
    return area.isEmpty() ? QRect() : PaintDesigned(designed, area);
  }
  QRect changed;
  const auto& entries = record.Entries();
  for (; painted_ < entries.size(); ++painted_) {
    if (entries[painted_].live) changed |= PaintEntry(record, entries[painted_]);
  }
  return changed;
}

QPoint ChartLayer::ToPixel(float u, float v) const {
  return {static_cast<int>(std::floor((u + 0.5) * sx_)),
          static_cast<int>(std::floor((v + 0.5) * sy_))};
}

QRect ChartLayer::PaintEntry(const ChartRecord& record, const ChartRecord::Entry& entry) {
  if (entry.text < 0) {
    // The brush is centred on the line, as the grid's lines are on theirs.
    QPoint centring((pen_ - 1) / 2, (pen_ - 1) / 2);
    return DrawPixelLine(image_, ToPixel(entry.u1, entry.v1) - centring,
                         ToPixel(entry.u2, entry.v2) - centring, pen_, Opaque(entry.colour));
  }
  const ChartRecord::Text& text = record.TextOf(entry);
  QFont font;
  font.setPointSizeF(text.points * std::min(sx_, sy_));
  QString line = QString::fromStdString(text.text);
  QPainter painter(&image_);
  painter.setFont(font);
  painter.setPen(QColor::fromRgb(Opaque(entry.colour)));
  QFontMetricsF metrics(font, &image_);
  QPointF baseline(entry.u1 * sx_, entry.v1 * sy_ + metrics.ascent());
  painter.drawText(baseline, line);
  QRectF area = metrics.boundingRect(line).translated(baseline);
  return area.adjusted(-1, -1, 1, 1).toAlignedRect() & image_.rect();
}

// Smoothly scaled, with a pixel of its surroundings so the filter has what it needs.
QRect ChartLayer::PaintDesigned(const QImage& designed, const QRect& area) {
  QRectF source = QRectF(area.adjusted(-1, -1, 1, 1) & designed.rect());
  double kx = image_.width() / static_cast<double>(designed.width());
  double ky = image_.height() / static_cast<double>(designed.height());
  QRectF target(source.x() * kx, source.y() * ky, source.width() * kx, source.height() * ky);
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, designed, source);
  return target.toAlignedRect() & image_.rect();
}

}  // namespace qtui
