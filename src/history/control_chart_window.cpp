/*
 * Builds the control chart window's controls and keeps its chart, the statistics choice and the
 * statistics made from both in step. Each change recomputes the statistics before the chart's
 * observers redraw, and each point click is checked against the chart before it reaches the
 * owner's action.
 */
#include "history/control_chart_window.h"

#include "core/guard.h"

namespace history {

ControlChartWindow::ControlChartWindow() : core::Window("ControlChart", kTitle) {
  RegisterAll(Caption, Limits, Capability, RunRules, Filters, LimitsFrom, LimitsTo, Split, YieldPer,
              YieldHeading, Yield, SavePng, SavePdf, CloseButton);
  Split.SetItems({"One series", "By station", "By test series"});
  Split.SetListIndex(0);
  YieldPer.SetItems({"Yield per day", "Yield per week"});
  YieldPer.SetListIndex(0);
}

void ControlChartWindow::SetChart(ControlChart chart) {
  chart_ = std::move(chart);
  // The statistics are recomputed before the observers run, so a redraw reads the new chart's
  // numbers.
  quality_ = QualityOf(chart_, choice_);
  for (const auto& observer : chartObservers_) observer();
}

void ControlChartWindow::SetChoice(const ChartQualityChoice& choice) {
  choice_ = choice;
  quality_ = QualityOf(chart_, choice_);
  for (const auto& observer : chartObservers_) observer();
}

void ControlChartWindow::ClickPoint(int index) {
  // An index outside the chart's points never reaches the owner's action.
  if (index < 0 || index >= static_cast<int>(chart_.points.size())) return;
  if (pointClick_) core::Guarded([&] { pointClick_(index); });
}

}  // namespace history
