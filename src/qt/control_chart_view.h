#pragma once

#include "history/control_chart_window.h"

class QWidget;

namespace qtui {

// The Control Chart window: the caption, the limits and the filters above the chart, the buttons
// that save all of it as PNG or PDF and Close below. It gives the window the way to write it.
QWidget* BuildControlChartView(history::ControlChartWindow& model);

}  // namespace qtui
