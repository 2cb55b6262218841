#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <vector>

#include "history/envelope_band.h"

namespace qtui {

// The signature envelope under the live chart's traces: a pale band over the chart's
// background (its white and its grid) and nothing over what the chart drew, so every plot
// colour stays as drawn. Kept apart from the chart's image and record, which it never changes.
class EnvelopeUnderlay {
 public:
  // Light grey-blue, a third opaque: pale on white, the grid still seen through it.
  static constexpr QRgb kColour = qRgb(150, 175, 225);
  static constexpr int kAlpha = 90;

  // The bands, placed on a chart image of `pixels` device pixels.
  void Place(const std::vector<history::EnvelopeBand>& bands, QSize pixels);
  bool Empty() const { return bounds_.isEmpty(); }
  // The chart's pixels in `area` (of its image) with the band laid under them; the chart's own
  // image when no band reaches the area.
  QImage Under(const QImage& chart, const QRect& area) const;
  // What a background pixel of the chart becomes under the band.
  static QRgb Blend(QRgb background);

 private:
  QImage coverage_;  // opaque where a band lies
  QRect bounds_;     // of every band, in image pixels
};

}  // namespace qtui
