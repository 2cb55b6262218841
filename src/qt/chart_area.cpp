/*
 * Lays out the chart view with its flow labels and time labels in a widget that grows with its
 * window. Arrange works out the least size from the widest flow label at the window's font. It
 * then scales the label font by how far the widget exceeds that size, and places the chart and
 * each label from the geometry helper. It runs on construction, on every resize and whenever one
 * of the flow axis models changes.
 */
#include "qt/chart_area.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "qt/chart_view.h"
#include "qt/control_bindings.h"
#include "qt/main_window_geometry.h"

namespace qtui {
namespace {

using Geometry = MainWindowGeometry;

template <std::size_t N>
std::vector<QLabel*> Labels(std::array<std::unique_ptr<core::Label>, N>& models,
                            Qt::Alignment alignment, QWidget& parent) {
  std::vector<QLabel*> labels;
  for (auto& model : models) {
    QLabel* label = MakeLabel(*model, parent);
    label->setAlignment(alignment);
    labels.push_back(label);
  }
  return labels;
}

int Widest(const std::vector<QLabel*>& labels, const QFontMetrics& metrics) {
  int widest = 0;
  for (QLabel* label : labels) widest = std::max(widest, metrics.horizontalAdvance(label->text()));
  return widest;
}

// Scales a font kept in points, or in pixels when it has no point size: 12 px at scale 1.5 becomes
// 18 px.
QFont Scaled(QFont font, double scale) {
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * scale);
  } else {
    font.setPixelSize(qRound(font.pixelSize() * scale));
  }
  return font;
}

}  // namespace

ChartArea::ChartArea(app::LeakMainForm& model, RasterSurface& chart, QWidget& parent)
    : QWidget(&parent),
      chart_(new ChartView(chart, *this)),
      axis_(Labels(model.Axis, Qt::AlignRight | Qt::AlignVCenter, *this)),
      timeAxis_(Labels(model.TimeAxis, Qt::AlignHCenter | Qt::AlignTop, *this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  chart_->ShowEnvelope(model.Envelope);
  for (auto& axis : model.Axis) Mirror(*axis, *this, [this] { Arrange(); });
  Arrange();
}

void ChartArea::resizeEvent(QResizeEvent*) { Arrange(); }

// The label column is as wide as the widest flow label of the current scale, so every label
// stands whole at its font size; the least size is worked out at the window's own font.
void ChartArea::Arrange() {
  QFontMetrics windowMetrics(font());
  QSize least = Geometry::LeastArea(Widest(axis_, windowMetrics), windowMetrics.height());
  // The layout is told of a new size hint only when the least size moved, not on every resize.
  if (least != least_) {
    least_ = least;
    updateGeometry();
  }
  double scale = Geometry::LabelScale(size(), least_);
  QFont labelFont = Scaled(font(), scale);
  QFontMetrics metrics(labelFont);
  // The geometry is never worked out below the least size, even when the widget was given less
  // room.
  Geometry geometry(Widest(axis_, metrics), metrics.height(), size().expandedTo(least_));
  chart_->setGeometry(geometry.Chart());
  for (std::size_t i = 0; i < axis_.size(); ++i) {
    axis_[i]->setFont(labelFont);
    axis_[i]->setGeometry(geometry.AxisLabel(static_cast<int>(i)));
  }
  // Time labels are 60 pixels wide at scale 1 and widen with the scale.
  int timeWidth = qRound(60 * scale);
  for (std::size_t i = 0; i < timeAxis_.size(); ++i) {
    timeAxis_[i]->setFont(labelFont);
    timeAxis_[i]->setGeometry(geometry.TimeAxisLabel(static_cast<int>(i), timeWidth));
  }
}

}  // namespace qtui
