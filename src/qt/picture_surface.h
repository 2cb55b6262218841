#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "qt/painter_surface.h"

namespace qtui {

// The preview picture picEnroll: an image of 777 x 465 pixels in the window colour, drawn in
// the window-text colour. Drawing goes into the image through one painter kept open until the
// image is shown, so a report of thousands of lines costs no painter set-up per line. What is
// drawn is also kept as lines and texts, so an enlarged picture can be drawn again at its size.
class PictureSurface : public PainterSurface {
 public:
  static constexpr int kWidth = 777;
  static constexpr int kHeight = 465;
  // Three previews of eight full files, which an enlarged picture draws again well within a
  // turn of the event loop; past this it is the image scaled.
  static constexpr std::size_t kCapacity = std::size_t{1} << 16;

  explicit PictureSurface(qreal devicePixelRatio = 1.0);
  ~PictureSurface() override;

  void Cls() override;
  void SetVisible(bool) override {}

  // The picture as drawn so far.
  const QImage& Image();
  // Told when the picture starts to change, so a view can schedule a repaint.
  void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }
  // Counts every change, so a view knows when a copy of its own is out of date.
  std::uint64_t Revision() const { return revision_; }
  // Draws the picture again, `scale` times its size, from the top-left corner; lines one
  // device pixel wide or proportionally thicker, text at the scaled size. False when too much
  // was drawn to keep, and nothing is drawn.
  bool PaintScaled(QPainter& painter, double scale) const;
  QColor Background() const { return background_; }

 protected:
  QPainter* Painter() override;
  QPaintDevice& Device() const override { return const_cast<QImage&>(image_); }
  void Drew(const QPointF& from, const QPointF& to, const QColor& colour) override;
  void Wrote(const QPointF& baseline, const QFont& font, const QColor& colour,
             const QString& text) override;

 private:
  struct Drawn {
    QPointF from, to;  // a text's baseline in `from`
    QColor colour;
    std::int32_t text;  // index into texts_, or -1 for a line
  };
  struct Text {
    QFont font;
    QString text;
  };

  void Changed() const;
  bool Room();

  QImage image_;
  QColor background_;
  std::unique_ptr<QPainter> painter_;
  std::function<void()> changed_;
  std::vector<Drawn> drawn_;
  std::vector<Text> texts_;
  bool overflowed_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace qtui
