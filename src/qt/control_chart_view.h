#pragma once

#include "history/control_chart_window.h"

class QWidget;

namespace qtui {

// The Control Chart window: the choice of the limits' reference period, the split and the yield
// period on top; the caption, the limits, Cpk, the run rules and the filters above the chart,
// its moving-range chart under it and the yield beside them; the buttons that save all but the
// choices as PNG or PDF and Close below. It gives the window the way to write it.
QWidget* BuildControlChartView(history::ControlChartWindow& model);

}  // namespace qtui
