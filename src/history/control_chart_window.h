#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/button.h"
#include "core/label.h"
#include "core/list_box.h"
#include "core/text_box.h"
#include "core/window.h"
#include "history/control_chart.h"
#include "history/control_chart_quality.h"

namespace history {

// ControlChartWindow, "Control Chart": the individuals chart of one part number's read-phase
// highest flows over its moving-range chart, with captions of its limits, Cpk, the run rules
// that fired and the filters it was drawn under, and the yield per day or week. The limits may
// come from a reference period; the points may be split by station or series. Clicking a point
// graphs that test; the view saves the picture, captions and legend included, as PNG or PDF.
class ControlChartWindow : public core::Window {
 public:
  ControlChartWindow();

  static constexpr const char* kTitle = "Control Chart";

  core::Label Caption{"Caption", ""};  // "Part #12: 25 tests, read-phase highest flow"
  core::Label Limits{"Limits", ""};    // "Centre 3.1  UCL 4.2  LCL 2.0  Leak limit 5"
  core::Label Capability{"Capability", ""};  // "Cpk 1.42 (86 tests)  Moving range: ..."
  core::Label RunRules{"RunRules", ""};      // "Run rules: one point beyond 3 sigma (1 point)"
  core::Label Filters{"Filters", ""};  // "Filters: tested 2003-12-01 to 2003-12-31, series A1"
  // The reference period of the limits, yyyy-mm-dd; both empty: every test shown.
  core::TextBox LimitsFrom{"LimitsFrom"};
  core::TextBox LimitsTo{"LimitsTo"};
  core::ListBox Split{"Split"};        // none, by station, by test series
  core::ListBox YieldPer{"YieldPer"};  // day, week
  core::Label YieldHeading{"YieldHeading", ""};
  core::ListBox Yield{"Yield"};  // "2003-12-08: 4 of 5 good, 80.0 %"
  core::Button SavePng{"SavePng", "Save as P&NG..."};
  core::Button SavePdf{"SavePdf", "Save as P&DF..."};
  core::Button CloseButton{"CloseButton", "Close"};

  const ControlChart& Chart() const { return chart_; }
  // The chart's statistics under the choice in force.
  const ChartQuality& Quality() const { return quality_; }
  const ChartQualityChoice& Choice() const { return choice_; }
  // Shows a new chart with its statistics under the choice in force; the chart's observers
  // (its view) redraw.
  void SetChart(ControlChart chart);
  // The statistics again under another choice; the observers redraw.
  void SetChoice(const ChartQualityChoice& choice);
  void ObserveChart(std::function<void()> observer) {
    chartObservers_.push_back(std::move(observer));
  }

  // The operator clicks point `index`: the owner graphs that test.
  void OnPointClick(std::function<void(int)> action) { pointClick_ = std::move(action); }
  void ClickPoint(int index);
  // How the view writes the picture to a file, "png" or "pdf": empty text when written,
  // else why not.
  using Renderer = std::function<std::string(const std::string& path, const std::string& format)>;
  void SetRenderer(Renderer renderer) { renderer_ = std::move(renderer); }
  const Renderer& PictureRenderer() const { return renderer_; }

 private:
  ControlChart chart_;
  ChartQualityChoice choice_;
  ChartQuality quality_;
  std::function<void(int)> pointClick_;
  Renderer renderer_;
  std::vector<std::function<void()>> chartObservers_;
};

}  // namespace history
