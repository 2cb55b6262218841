#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

namespace qtui {

class PictureSurface;

// picEnroll on screen: shows the preview picture and repaints when it changes. Enlarged, it
// shows the picture drawn again as large as fits, keeping its proportions.
class PictureView : public QWidget {
  Q_OBJECT

 public:
  PictureView(PictureSurface& picture, QWidget& parent);
  ~PictureView() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage& Enlarged();

  PictureSurface& picture_;
  QImage enlarged_;  // the picture at this size, as of revision_
  std::uint64_t revision_ = 0;
};

}  // namespace qtui
