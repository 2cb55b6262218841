/*
 * Shows the preview picture in a widget and repaints when it changes. The constructor registers
 * update() as the picture's change callback, and the destructor clears it so the picture never
 * calls a destroyed view. At its designed size the view draws the image itself; at any other size
 * it draws a cached enlarged image, rebuilt only when the size or the picture's revision changes.
 */
#include "qt/picture_view.h"

#include <QPainter>
#include <algorithm>

#include "qt/picture_surface.h"

namespace qtui {

PictureView::PictureView(PictureSurface& picture, QWidget& parent)
    : QWidget(&parent), picture_(picture) {
  setObjectName("picEnroll");
  // Both branches of paintEvent cover the whole widget, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  picture_.OnChange([this] { update(); });
}

PictureView::~PictureView() { picture_.OnChange({}); }

QSize PictureView::sizeHint() const { return {PictureSurface::kWidth, PictureSurface::kHeight}; }

// Drawn again only when the picture or the size changed, so repaints cost a copy.
const QImage& PictureView::Enlarged() {
  // Taking the image ends the picture's open painter, so the fallback below scales a finished
  // image.
  const QImage& image = picture_.Image();
  qreal ratio = devicePixelRatioF();
  QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
  if (enlarged_.size() == pixels && revision_ == picture_.Revision()) return enlarged_;
  enlarged_ = QImage(pixels, QImage::Format_RGB32);
  enlarged_.setDevicePixelRatio(ratio);
  enlarged_.fill(picture_.Background());
  revision_ = picture_.Revision();
  // A 1554 × 700 view gives min(2.0, 1.505) = 1.505, so the picture is 1169 wide and the rest
  // stays background.
  double scale = std::min(width() / static_cast<double>(PictureSurface::kWidth),
                          height() / static_cast<double>(PictureSurface::kHeight));
  QPainter painter(&enlarged_);
  // When too much was drawn to replay, the image is scaled smoothly instead.
  if (!picture_.PaintScaled(painter, scale)) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, PictureSurface::kWidth * scale, PictureSurface::kHeight * scale),
                      image);
  }
  return enlarged_;
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (size() == sizeHint()) {
    painter.drawImage(QPointF(0, 0), picture_.Image());
  } else {
    painter.drawImage(QPointF(0, 0), Enlarged());
  }
}

}  // namespace qtui
