#pragma once

#include <QRect>
#include <QTimer>
#include <QWidget>

#include "qt/chart_layer.h"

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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool AtDesignedSize() const { return size() == DesignedSize(); }
  void CollectChanges();
  void Repaint();

  RasterSurface& surface_;
  ChartLayer layer_;
  QRect pending_;  // raster image pixels changed and not yet repainted
  QRect unseen_;   // raster image pixels changed while the layer was not shown
  QTimer frame_;
};

}  // namespace qtui
