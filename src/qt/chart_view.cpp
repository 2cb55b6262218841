/*
 * Shows the chart: the raster surface's image as it is at the designed size, or a ChartLayer
 * redrawn from the surface's record at any other size. Dirty rectangles are collected from the
 * surface whenever the event loop is about to block or wakes. A single-shot 16 ms timer turns them
 * into at most one repaint per frame. At the designed size the changes are also gathered in
 * unseen_, so the layer can catch up once the size changes. Paint events place the envelope
 * underlay again when the envelope or the image size changed.
 */
#include "qt/chart_view.h"

#include <QAbstractEventDispatcher>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "app/signature_envelope.h"
#include "qt/control_bindings.h"
#include "qt/raster_surface.h"
#include "trend/grid_picture.h"

namespace qtui {
namespace {

constexpr int kFrameMilliseconds = 16;  // about 60 repaints a second at most

// Image pixels to widget (logical) pixels, rounded outwards.
QRect ToLogical(const QRect& pixels, qreal ratio) {
  // At ratio 1 the pixels are logical already; at ratio 2, pixels (3,3,5,5) become logical
  // (1.5,1.5,2.5,2.5), aligned outward to (1,1,3,3).
  if (ratio == 1.0) return pixels;
  QRectF logical(pixels.x() / ratio, pixels.y() / ratio, pixels.width() / ratio,
                 pixels.height() / ratio);
  return logical.toAlignedRect();
}

}  // namespace

ChartView::ChartView(RasterSurface& surface, QWidget& parent)
    : QWidget(&parent), surface_(surface) {
  setObjectName("LeftRightScreen");
  setAttribute(Qt::WA_OpaquePaintEvent);
  frame_.setSingleShot(true);
  frame_.setInterval(kFrameMilliseconds);
  connect(&frame_, &QTimer::timeout, this, &ChartView::Repaint);
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
          &ChartView::CollectChanges);
  // Graphing a stored file lets the pending events run between its lines without ever waiting.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this,
          &ChartView::CollectChanges);
}

QSize ChartView::DesignedSize() {
  return {trend::GridPicture::kWidth, trend::GridPicture::kHeight};
}

QSize ChartView::sizeHint() const { return DesignedSize(); }

void ChartView::ShowEnvelope(app::SignatureEnvelope& envelope) {
  envelope_ = &envelope;
  Mirror(envelope, *this, [this] {
    envelopeChanged_ = true;
    update();
  });
}

void ChartView::CollectChanges() {
  pending_ |= surface_.TakeDirtyRect();
  // The timer starts only when it is not running, so changes arriving in the meantime join the
  // coming repaint rather than pushing it back.
  if (!pending_.isEmpty() && !frame_.isActive()) frame_.start();
}

void ChartView::Repaint() {
  if (AtDesignedSize()) {
    update(ToLogical(pending_, surface_.Image().devicePixelRatio()));
    // Remembered so that the layer, once shown, redraws what changed while it was hidden.
    unseen_ |= pending_;
  } else {
    QRect changed = layer_.CatchUp(surface_.Record(), surface_.Image(), pending_);
    update(ToLogical(changed, devicePixelRatioF()));
  }
  pending_ = QRect();
}

void ChartView::paintEvent(QPaintEvent* event) {
  // On a screen of another density the surface redraws its pixels for it, so lines stay crisp.
  if (surface_.Image().devicePixelRatio() != devicePixelRatioF()) {
    surface_.SetDevicePixelRatio(devicePixelRatioF());
  }
  const QImage* image = &surface_.Image();
  qreal ratio = image->devicePixelRatio();
  if (!AtDesignedSize()) {
    ratio = devicePixelRatioF();
    // Resize returns at once when the pixel size is unchanged, so calling it on every paint costs
    // little.
    layer_.Resize(QSize(qRound(width() * ratio), qRound(height() * ratio)), surface_.Record(),
                  *image);
    // Back from the designed size, the layer may have drawing to catch up with.
    QRect changed = layer_.CatchUp(surface_.Record(), *image, unseen_);
    unseen_ = QRect();
    if (!changed.isEmpty()) update(ToLogical(changed, ratio));
    image = &layer_.Image();
  }
  if (envelope_ != nullptr && (envelopeChanged_ || underlaySize_ != image->size())) {
    underlay_.Place(envelope_->Bands(), image->size());
    underlaySize_ = image->size();
    envelopeChanged_ = false;
  }
  QPainter painter(this);
  for (const QRect& area : event->region()) PaintArea(painter, area, *image, ratio);
}

void ChartView::PaintArea(QPainter& painter, const QRect& area, const QImage& image, qreal ratio) {
  QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio);
  if (underlay_.Empty()) {
    painter.drawImage(QRectF(area), image, source);
    return;
  }
  // With an envelope, the image part is first combined with the underlay, then drawn whole into
  // the area.
  QImage shown = underlay_.Under(image, source.toAlignedRect());
  painter.drawImage(QRectF(area), shown, QRectF(shown.rect()));
}

}  // namespace qtui
