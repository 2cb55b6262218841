/*
 * Lays the signature envelope's bands under a chart image. Place paints every band's outline into
 * a grayscale coverage mask the size of the image and keeps the bands' bounding box. Under then
 * recolours, only inside that box and where the mask is set, the pixels that are exactly the
 * chart's background, grid or border colour. Place must be called again when the image size
 * changes; until then Under returns plain copies.
 */
#include "qt/envelope_underlay.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>

#include "trend/grid_picture.h"

namespace qtui {
namespace {

using trend::GridPicture;

// Keeps red, green and blue and drops alpha, so colours compare whatever their alpha.
constexpr QRgb kRgbMask = 0x00ffffffu;

constexpr QRgb Opaque(core::Rgb colour) {
  return qRgb(core::RedOf(colour), core::GreenOf(colour), core::BlueOf(colour));
}

// The chart's own background colours: whatever else is there, the chart drew.
constexpr QRgb kWhite = Opaque(GridPicture::kBackground);
constexpr QRgb kGridLine = Opaque(GridPicture::kGridLine);
constexpr QRgb kBorder = Opaque(GridPicture::kBorder);

// A band's outline in image pixels: its high edge left to right, its low edge back. Chart
// values map to grid rows as the chart's surface maps them, top edge on row 0.
QPolygonF Outline(const history::EnvelopeBand& band, double sx, double sy) {
  constexpr double kLastRow = GridPicture::kHeight - 1;
  const double height = static_cast<double>(band.bottom) - band.top;
  // Maps band.top to row 0 and band.bottom to kLastRow, then scales to image pixels by sy.
  auto row = [&](float value) { return (value - band.top) * kLastRow / height * sy; };
  QPolygonF outline;
  for (const auto& point : band.points) outline << QPointF(point.x * sx, row(point.high));
  for (auto it = band.points.rbegin(); it != band.points.rend(); ++it) {
    outline << QPointF(it->x * sx, row(it->low));
  }
  return outline;
}

int Mix(int under, int over) {
  // Weighted average with kAlpha of 255 for the band's channel; +127 rounds to nearest. Example:
  // under 255, over 150 gives (255*165 + 150*90 + 127) / 255 = 218.
  return (under * (255 - EnvelopeUnderlay::kAlpha) + over * EnvelopeUnderlay::kAlpha + 127) / 255;
}

}  // namespace

QRgb EnvelopeUnderlay::Blend(QRgb background) {
  return qRgb(Mix(qRed(background), qRed(kColour)), Mix(qGreen(background), qGreen(kColour)),
              Mix(qBlue(background), qBlue(kColour)));
}

void EnvelopeUnderlay::Place(const std::vector<history::EnvelopeBand>& bands, QSize pixels) {
  // Reset first, so an empty band list or size leaves Empty() true and Under returning copies.
  coverage_ = QImage();
  bounds_ = QRect();
  if (bands.empty() || pixels.isEmpty()) return;
  coverage_ = QImage(pixels, QImage::Format_Grayscale8);
  coverage_.fill(0);
  QPainter painter(&coverage_);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  const double sx = pixels.width() / static_cast<double>(GridPicture::kWidth);
  const double sy = pixels.height() / static_cast<double>(GridPicture::kHeight);
  for (const history::EnvelopeBand& band : bands) {
    // A band placed against a chart with no height has nowhere to go.
    if (band.points.size() < 2 || band.bottom == band.top) continue;
    QPolygonF outline = Outline(band, sx, sy);
    painter.drawPolygon(outline);
    bounds_ |= outline.boundingRect().toAlignedRect();
  }
  // Clipped to the image, so the loops in Under never read outside the mask.
  bounds_ &= coverage_.rect();
}

QImage EnvelopeUnderlay::Under(const QImage& chart, const QRect& area) const {
  const QRect touched = area & bounds_;
  // A mask of another size was placed for another image and cannot be used.
  if (touched.isEmpty() || coverage_.size() != chart.size()) return chart.copy(area);
  QImage part = chart.copy(area).convertToFormat(QImage::Format_RGB32);
  const QRgb white = Blend(kWhite), gridLine = Blend(kGridLine), border = Blend(kBorder);
  for (int y = touched.top(); y <= touched.bottom(); ++y) {
    const uchar* covered = coverage_.constScanLine(y);
    auto* line = reinterpret_cast<QRgb*>(part.scanLine(y - area.top()));
    for (int x = touched.left(); x <= touched.right(); ++x) {
      if (covered[x] == 0) continue;
      QRgb& pixel = line[x - area.left()];
      const QRgb colour = pixel & kRgbMask;
      // Only exact background colours change; anything else the chart drew keeps its colour.
      if (colour == (kWhite & kRgbMask)) {
        pixel = white;
      } else if (colour == (kGridLine & kRgbMask)) {
        pixel = gridLine;
      } else if (colour == (kBorder & kRgbMask)) {
        pixel = border;
      }
    }
  }
  return part;
}

}  // namespace qtui
