#include "qt/main_window_geometry.h"

#include <algorithm>
#include <cmath>

#include "trend/grid_picture.h"

namespace qtui {
namespace {

// The chart never starts left of the design's place, whatever the labels.
constexpr int kLeastChartLeft = 24;

int ChartLeft(int widestLabel) {
  using G = MainWindowGeometry;
  return std::max(kLeastChartLeft, G::kMargin + widestLabel + G::kLabelGap);
}

// The pixel on which the middle of designed pixel `at` falls when `designed` pixels are
// stretched over `actual`, as the chart draws its lines.
int Scaled(double at, int designed, int actual) {
  return static_cast<int>(std::floor((at + 0.5) * actual / designed));
}

}  // namespace

QSize MainWindowGeometry::LeastArea(int widestLabel, int labelHeight) {
  return {ChartLeft(widestLabel) + kChartSize.width() + kMargin,
          kChartTop + kChartSize.height() + 2 + labelHeight};
}

double MainWindowGeometry::LabelScale(QSize area, QSize leastArea) {
  double grown = std::min(area.width() / static_cast<double>(leastArea.width()),
                          area.height() / static_cast<double>(leastArea.height()));
  return std::clamp(grown, 1.0, kLargestLabelScale);
}

MainWindowGeometry::MainWindowGeometry(int widestLabel, int labelHeight, QSize area)
    : labelHeight_(labelHeight) {
  int left = ChartLeft(widestLabel);
  int width = std::max(kChartSize.width(), area.width() - left - kMargin);
  int height = std::max(kChartSize.height(), area.height() - kChartTop - 2 - labelHeight);
  chart_ = QRect(left, kChartTop, width, height);
}

QRect MainWindowGeometry::AxisLabel(int index) const {
  double row = trend::GridPicture::RowPosition(kZeroLine - 2 * kGridRow * index);
  int centre = chart_.top() + Scaled(row, kChartSize.height(), chart_.height());
  int right = chart_.left() - kLabelGap;
  return {kMargin, centre - labelHeight_ / 2, right - kMargin, labelHeight_};
}

QRect MainWindowGeometry::TimeAxisLabel(int index, int width) const {
  int centre = chart_.left() + Scaled(100 * index, kChartSize.width(), chart_.width());
  return {centre - width / 2, chart_.bottom() + 2, width, labelHeight_};
}

}  // namespace qtui
