/*
 * Wires the control chart window's point clicks and buttons once, at construction. ChartOf builds
 * a part's chart from index rows as plain work, and Show puts it on screen with its caption and
 * filters text, refreshing the statistics captions. SavePicture asks for a file named from the
 * part and the filter of the chart shown, makes its folder, and leaves the writing to the window's
 * picture renderer.
 */
#include "history/control_chart_actions.h"

#include "history/chosen_file.h"
#include "history/control_chart_naming.h"
#include "history/history_rows.h"

namespace history {

ControlChartActions::ControlChartActions(ControlChartWindow& window, core::Dialogs& dialogs,
                                         core::FileSystem& files, core::TextBox& notice,
                                         std::function<void(const ChartPoint&)> graphPoint)
    : window_(window), dialogs_(dialogs), files_(files), notice_(notice), statistics_(window) {
  window_.OnPointClick([this, graphPoint = std::move(graphPoint)](int index) {
    // The index picks from the chart the window holds at the time of the click, so it must lie
    // within the points drawn.
    graphPoint(window_.Chart().points[static_cast<std::size_t>(index)]);
  });
  window_.SavePng.OnClick([this] { SavePicture("png"); });
  window_.SavePdf.OnClick([this] { SavePicture("pdf"); });
  window_.CloseButton.OnClick([this] { window_.Hide(); });
}

ControlChart ControlChartActions::ChartOf(double partNumber,
                                          const std::vector<const TestIndexRow*>& tests) {
  std::vector<ChartPoint> points;
  std::vector<ChartPointFacts> facts;
  std::optional<double> leakLimit;
  std::int64_t newest = 0;
  for (const TestIndexRow* row : tests) {
    // Rows without a read-phase highest flow add neither a point nor a fact, so the two vectors
    // stay the same length and in step.
    if (!row->readHighest) continue;
    points.push_back({row->testedAtMs, *row->readHighest, row->path, row->station});
    std::optional<bool> withinSignature;
    // A verdict only where the row has a signature; otherwise it stays none.
    if (!row->signature.empty()) withinSignature = !row->outsideSignature;
    facts.push_back({row->testSeries, !row->aboveLimit, withinSignature});
    // The first kept row sets the leak limit; later ones replace it when at least as new, so on
    // equal times the later row wins.
    if (!leakLimit || row->testedAtMs >= newest) {
      leakLimit = row->leakLimit;
      newest = row->testedAtMs;
    }
  }
  return BuildControlChart(partNumber, std::move(points), leakLimit, std::move(facts));
}

void ControlChartActions::Show(ControlChart chart, const HistoryFilter& filter) {
  std::string drawn;
  // More tests than points means the lines were worked out over tests not drawn.
  if (chart.tests > chart.points.size()) {
    drawn = " (the newest " + std::to_string(chart.points.size()) + " drawn)";
  }
  window_.Caption.SetCaption("Part #" + ValueText(chart.partNumber) + ": " +
                             std::to_string(chart.tests) + " tests" + drawn +
                             ", read-phase highest flow");
  window_.Filters.SetCaption(ControlChartNaming::FiltersText(filter));
  // Kept so a saved picture's file name describes the chart on screen, not the filter boxes as
  // they are now.
  filter_ = filter;
  window_.SetChart(std::move(chart));
  statistics_.Show();
  window_.Show();
}

void ControlChartActions::SavePicture(const std::string& format) {
  if (!window_.PictureRenderer()) {
    dialogs_.MessageBox("The control chart cannot be saved as a picture here.");
    return;
  }
  std::string suggested = ProposedFile(
      files_, "charts", ControlChartNaming::FileName(window_.Chart().partNumber, filter_, format));
  std::string target =
      dialogs_.InputBox("Save the control chart to this file:", "Save Control Chart", suggested);
  // An empty answer is taken as the operator cancelling.
  if (target.empty()) return;
  std::string why;
  if (core::FileResult made = MakeFolderOf(files_, target); !made) {
    why = made.message;
  } else {
    // The renderer returns an empty text on success, otherwise the reason it failed.
    why = window_.PictureRenderer()(target, format);
  }
  if (!why.empty()) {
    dialogs_.MessageBox("The control chart could not be saved to " + target + ": " + why + ".");
    return;
  }
  notice_.SetText("Control chart saved as " + target);
}

}  // namespace history
