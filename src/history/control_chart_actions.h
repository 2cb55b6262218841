#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/platform/dialogs.h"
#include "core/platform/file_system.h"
#include "core/text_box.h"
#include "history/control_chart_statistics.h"
#include "history/control_chart_window.h"
#include "history/history_rows.h"
#include "history/test_index_row.h"

namespace history {

// The "Control Chart" window's behaviour: a part's chart from the tests it is given, a click
// on a point handed on to graphing, and the picture saved where the operator says.
class ControlChartActions {
 public:
  ControlChartActions(ControlChartWindow& window, core::Dialogs& dialogs, core::FileSystem& files,
                      core::TextBox& notice, std::function<void(const ChartPoint&)> graphPoint);

  // The chart of the part from its tests, each with its series, its own leak limit's verdict
  // and its signature verdict where the index has one; those without a read phase are left
  // out. Plain work on the tests, so the history's worker makes it.
  static ControlChart ChartOf(double partNumber, const std::vector<const TestIndexRow*>& tests);
  // Shows a chart made by ChartOf from the tests `filter` lets through.
  void Show(ControlChart chart, const HistoryFilter& filter);

 private:
  void SavePicture(const std::string& format);

  ControlChartWindow& window_;
  core::Dialogs& dialogs_;
  core::FileSystem& files_;
  core::TextBox& notice_;
  HistoryFilter filter_;  // of the chart shown
  ControlChartStatistics statistics_;
};

}  // namespace history
