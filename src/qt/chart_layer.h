#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <cstdint>

#include "qt/chart_record.h"

namespace qtui {

// The live chart at a size other than its designed one, in device pixels: the grid drawn
// again at that scale and the chart's record drawn over it, lines one pixel wide or
// proportionally thicker and never smoothed. It keeps up with the record entry by entry, so a
// live point costs a segment, not a repaint of the whole chart.
class ChartLayer {
 public:
  // Starts again at `pixels` when the size is another; what the record holds is drawn anew.
  void Resize(QSize pixels, const ChartRecord& record, const QImage& designed);
  // Draws what the record gained since the last call and returns the pixels that changed.
  // Past the record's capacity the designed image stands in, scaled: `designedDirty` says
  // which of its pixels changed.
  QRect CatchUp(const ChartRecord& record, const QImage& designed, const QRect& designedDirty);
  const QImage& Image() const { return image_; }

  // The device pixel that a grid position (unrounded grid pixels) falls on.
  QPoint ToPixel(float u, float v) const;
  int PenWidth() const { return pen_; }

 private:
  void Rebuild(const ChartRecord& record, const QImage& designed);
  void PaintGrid();
  QRect PaintEntry(const ChartRecord& record, const ChartRecord::Entry& entry);
  QRect PaintDesigned(const QImage& designed, const QRect& area);

  QImage image_;
  double sx_ = 1, sy_ = 1;
  int pen_ = 1;
  std::size_t painted_ = 0;  // entries of the record already drawn
  std::uint64_t generation_ = 0;
  bool standIn_ = false;
};

}  // namespace qtui
