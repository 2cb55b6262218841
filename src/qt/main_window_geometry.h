#pragma once

#include <QRect>
#include <QSize>

namespace qtui {

// Where the main window's chart and its axis labels sit in the chart area, in the area's
// pixels. At the least size the chart is its designed 771 x 458 pixels: rows of 19 pixels,
// the 0 % line 20 rows from the top, one chart position per pixel column. A larger area
// gives the chart all of its room, and the labels stay on the grid lines they name.
class MainWindowGeometry {
 public:
  static constexpr QSize kChartSize{771, 458};
  static constexpr int kChartTop = 8;
  static constexpr int kGridRow = 19;
  static constexpr int kZeroLine = 380;  // the 0 % line, from the chart's top
  static constexpr int kMargin = 4;
  static constexpr int kLabelGap = 3;        // between a flow label's right edge and the chart
  static constexpr int kDesignHeight = 554;  // of the whole client area
  static constexpr double kLargestLabelScale = 2.0;

  // The least area for the chart and labels `labelHeight` high whose widest flow label is
  // `widestLabel` wide, both at the window's own font.
  static QSize LeastArea(int widestLabel, int labelHeight);
  // How much larger than the window's font the labels are in `area`: as much as the chart
  // grows both ways, from 1 up to kLargestLabelScale.
  static double LabelScale(QSize area, QSize leastArea);

  // Label sizes at the labels' own font, which may be larger than the window's.
  MainWindowGeometry(int widestLabel, int labelHeight, QSize area);

  QRect Chart() const { return chart_; }
  // Axis(index), right-aligned in the label column just left of the chart, centred on the
  // line of index × 10 %.
  QRect AxisLabel(int index) const;
  // TimeAxis(index), centred under chart position 100 × index.
  QRect TimeAxisLabel(int index, int width) const;

 private:
  QRect chart_;
  int labelHeight_;
};

}  // namespace qtui
