#pragma once

#include <QRect>
#include <QTimer>
#include <QWidget>

#include "qt/chart_layer.h"
#include "qt/envelope_underlay.h"

namespace app {
class SignatureEnvelope;
}

namespace qtui {

class RasterSurface;

// The live chart. At its designed size it shows the raster surface's image pixel for pixel;
// at any other size it shows the chart drawn again at that size from the surface's record.
// After each batch of events it collects what the surface changed and repaints just that, at
// most at the display's rate, so a fast stream of packets never queues paint work.
class ChartView : public QWidget {
  Q_OBJECT

 public:
  ChartView(RasterSurface& surface, QWidget& parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  // The designed size, in the widget's own (logical) pixels.
  static QSize DesignedSize();
  // The part's signature envelope, shown under the traces as it changes.
  void ShowEnvelope(app::SignatureEnvelope& envelope);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool AtDesignedSize() const { return size() == DesignedSize(); }
  void CollectChanges();
  void Repaint();
  // The chart's image in `area` (image pixels) as shown: with the envelope under its traces.
  void PaintArea(QPainter& painter, const QRect& area, const QImage& image, qreal ratio);

  RasterSurface& surface_;
  ChartLayer layer_;
  QRect pending_;  // raster image pixels changed and not yet repainted
  QRect unseen_;   // raster image pixels changed while the layer was not shown
  QTimer frame_;
  const app::SignatureEnvelope* envelope_ = nullptr;
  EnvelopeUnderlay underlay_;
  QSize underlaySize_;  // the image size the underlay was placed on
  bool envelopeChanged_ = false;
};

}  // namespace qtui
