/*
 * Reads the operator's choice of statistics from the window's date boxes and lists whenever one is
 * finished or changed. It hands the choice to the window and rewrites the captions and yield lines
 * from the quality the window holds. The chart, the choice and its quality live in the window;
 * this class keeps only the date problem, found during a read and written by Show.
 */
#include "history/control_chart_statistics.h"

#include "history/control_chart_texts.h"
#include "history/history_rows.h"

namespace history {

ControlChartStatistics::ControlChartStatistics(ControlChartWindow& window) : window_(window) {
  window_.LimitsFrom.OnEditEnd([this] { ChoiceChanged(); });
  window_.LimitsTo.OnEditEnd([this] { ChoiceChanged(); });
  window_.Split.OnChange([this] { ChoiceChanged(); });
  window_.YieldPer.OnChange([this] { ChoiceChanged(); });
}

void ControlChartStatistics::ChoiceChanged() {
  ChartQualityChoice choice = ReadChoice();
  // SetChoice runs only on a change, but Show always runs, so a date problem appears even when a
  // bad date leaves the choice as before.
  if (!(choice == window_.Choice())) window_.SetChoice(choice);
  Show();
}

ChartQualityChoice ControlChartStatistics::ReadChoice() {
  ChartQualityChoice choice;
  dateProblem_.clear();
  auto day = [this](const core::TextBox& box, const char* what) -> std::optional<std::int64_t> {
    // A blank box means no bound and no problem; an unreadable one gives none, and only the first
    // problem found is kept.
    if (box.Text().find_first_not_of(' ') == std::string::npos) return std::nullopt;
    std::optional<std::int64_t> ms = DayStartMs(box.Text());
    if (!ms && dateProblem_.empty()) {
      dateProblem_ = std::string("Limits ") + what + " \"" + box.Text() +
                     "\" is not a date (yyyy-mm-dd); the limits are from every test.";
    }
    return ms;
  };
  std::optional<std::int64_t> from = day(window_.LimitsFrom, "from");
  std::optional<std::int64_t> to = day(window_.LimitsTo, "to");
  // Any bad date drops both ends, so the limits come from every test, as the message says.
  if (dateProblem_.empty()) {
    choice.referenceFromMs = from;
    // The typed to-day counts in full: its start plus one day's milliseconds becomes the exclusive
    // end.
    if (to) choice.referenceToMs = *to + 24LL * 3600 * 1000;
  }
  // List index 1 splits by station, 2 by series, anything else gives no split.
  switch (window_.Split.ListIndex()) {
    case 1:
      choice.split = QualitySplit::kStation;
      break;
    case 2:
      choice.split = QualitySplit::kSeries;
      break;
    default:
      break;
  }
  choice.period = window_.YieldPer.ListIndex() == 1 ? YieldPeriod::kWeek : YieldPeriod::kDay;
  return choice;
}

void ControlChartStatistics::Show() {
  const ChartQuality& quality = window_.Quality();
  std::string limits = ControlChartTexts::Limits(window_.Chart(), quality, window_.Choice());
  if (!dateProblem_.empty()) limits += "  " + dateProblem_;
  if (!quality.splitProblem.empty()) limits += "  " + quality.splitProblem;
  window_.Limits.SetCaption(limits);
  window_.Capability.SetCaption(ControlChartTexts::Capability(quality));
  window_.RunRules.SetCaption(ControlChartTexts::RunRules(quality));
  window_.YieldHeading.SetCaption(
      ControlChartTexts::YieldHeading(quality, window_.Choice().period));
  window_.Yield.SetItems(ControlChartTexts::YieldLines(quality));
}

}  // namespace history
