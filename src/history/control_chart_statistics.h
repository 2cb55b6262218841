#pragma once

#include <string>

#include "history/control_chart_window.h"

namespace history {

// The control chart window's statistics captions and the operator's choice of them: the
// reference period typed as dates, the split and the yield period chosen from lists. A date
// that is not one leaves the limits on every test and says so.
class ControlChartStatistics {
 public:
  explicit ControlChartStatistics(ControlChartWindow& window);

  // Writes the captions and the yield lines of the chart shown.
  void Show();

 private:
  void ChoiceChanged();
  ChartQualityChoice ReadChoice();

  ControlChartWindow& window_;
  std::string dateProblem_;
};

}  // namespace history
