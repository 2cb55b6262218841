/*
 * Builds each measured operator action: a name, the clicks or edits to post one per event, a
 * condition read from the program's windows, and an optional timeout and time after. The steps
 * reach the program through P(), so they act on whichever program the rig holds when they run.
 * MeasureRound runs the actions in an order where each leaves behind the windows the next one
 * needs. The history stays open through the sorts, filters, chart and export. The file selection
 * window stays open for the choice of files and graphing. The graphed files are then used for the
 * CSV export, preview and print. MeasureEverything puts start-up and spells of plotting alone
 * around the rounds.
 */
#include "stall/stall_steps.h"

#include <QDate>
#include <cstdio>
#include <string>

namespace stall {
namespace {

using Action = ActionDriver::Action;

// 50000 as "50,000".
std::string Count(int n) {
  std::string digits = std::to_string(n);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit that has a multiple of three digits after it. For 50000 that
    // is before index 2, where three digits remain, giving "50,000".
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

}  // namespace

bool Steps::HistoryShown() {
  const history::TestHistoryWindow& h = P().testHistory;
  // The history counts as shown only when it is visible, lists at least every copied test, and no
  // scan progress is showing.
  return h.Visible() && h.Tests.RowCount() >= tests_ && !h.ScanProgress.Visible();
}

bool Steps::NoticeStarts(const char* text) {
  // rfind starting at 0 matches only at the start, so this is a prefix test.
  return P().mainForm.Notice.Text().rfind(text, 0) == 0;
}

Action Steps::IndexEverything() {
  // The first indexing of every test may take up to ten minutes.
  return {"(set-up) Test History's first opening: " + Count(tests_) + " tests indexed",
          {[this] { P().mainForm.TestHistoryItem.Click(); }},
          [this] { return HistoryShown(); },
          600000};
}

Action Steps::StartUp() {
  // The result of StartProgram is not checked. The condition always holds, so the row ends once
  // the new program is idle, and the meter watches for 2 s more.
  return {"start-up (" + Count(tests_) + " tests in the leak folder)",
          {[this] { rig_.StartProgram(); }},
          [] { return true; },
          60000,
          2000};
}

Action Steps::PlottingAlone(int seconds) {
  // With no steps, the action counts as returned at once and its condition holds. The row ends as
  // soon as the program is idle. The afterMs wait then lets the simulator stream for the given
  // seconds, and the meter's worst covers that wait too.
  return {"plotting alone for " + std::to_string(seconds) + " s",
          {},
          [] { return true; },
          1000,
          seconds * 1000};
}

Action Steps::OpenHistory() {
  return {"\"&Windows\" > \"Test &History\" (" + Count(tests_) + " indexed)",
          {[this] { P().mainForm.TestHistoryItem.Click(); }},
          [this] { return HistoryShown(); }};
}

Action Steps::RefreshHistory() {
  return {
      "Refresh", {[this] { P().testHistory.Refresh.Click(); }}, [this] { return HistoryShown(); }};
}

Action Steps::Sort(const char* heading, const char* name) {
  return {name,
          {[this, heading] {
            core::TableBox& table = P().testHistory.Tests;
            table.ClickHeading(table.ColumnOf(heading));
          }},
          [this, heading] {
            const core::TableBox& table = P().testHistory.Tests;
            return table.SortColumn() == table.ColumnOf(heading);
          }};
}

Action Steps::Filter(const char* name, std::vector<std::function<void()>> steps) {
  // A filter has no outcome to wait for, so it ends when the program is idle. It gets a two-minute
  // timeout and 1 s after.
  return {name, std::move(steps), [] { return true; }, 120000, 1000};
}

Action Steps::ControlChart() {
  return {"control chart of part 12 (" + Count(tests_) + " tests)",
          {[this] { P().testHistory.Tests.SetSelection({0}); },
           [this] { P().testHistory.ControlChartButton.Click(); }},
          [this] { return P().controlChart.Visible(); }};
}

Action Steps::ExportHistory() {
  return {"history's \"&Export...\" (" + Count(tests_) + " rows)",
          {[this] { P().testHistory.ExportButton.Click(); }},
          [this] { return NoticeStarts("Exported "); }};
}

Action Steps::OpenFileWindow() {
  return {"\"&Open\": the file selection window on the leak folder",
          {[this] { P().mainForm.OpenFile.Click(); }},
          [this] { return P().loadForm.Visible() && P().loadForm.File1.ListCount() >= tests_; }};
}

Action Steps::ChooseFiles() {
  std::vector<std::function<void()>> clicks;
  // Each file click is an event of its own, with `i` captured by value. For 513 files that makes
  // 514 events, the last being OK.
  for (int i = 0; i < graphed_; ++i) clicks.push_back([this, i] { P().loadForm.File1.Click(i); });
  clicks.push_back([this] { P().loadForm.OKButton.Click(); });
  return {Count(graphed_) + " files clicked into the list, then OK", std::move(clicks)};
}

Action Steps::Graph() {
  return {"\"&Graph File\" with " + Count(graphed_) + " files",
          {[this] { P().mainForm.Graph.Click(); }},
          [this] { return !P().plotState.GraphingStoredFile; },
          600000};
}

Action Steps::ExportCsv() {
  return {"\"Export Test as &CSV...\" with " + Count(graphed_) + " files",
          {[this] { P().mainForm.ExportCsv.Click(); }},
          [this] { return NoticeStarts("Exported as CSV"); },
          600000};
}

Action Steps::PrintPreview() {
  return {"\"P&rint Preview\" with " + Count(graphed_) + " files",
          {[this] { P().mainForm.PrintPreview.Click(); }},
          [this] { return P().printDrawForm.Visible(); },
          600000};
}

Action Steps::Print() {
  return {"\"&Print File\" with " + Count(graphed_) + " files (to PDF)",
          {[this] { P().mainForm.Print.Click(); }},
          [this] { return NoticeStarts("Report "); },
          600000};
}

Action Steps::OpenSecondFolder() {
  return {"a folder of " + Count(archived_) + " files opened in that window",
          {[this] { P().loadForm.Dir1.Open(rig_.ArchiveFolder()); }},
          [this] { return P().loadForm.File1.ListCount() == archived_; }};
}

// The history's actions, then the file selection window, graphing, the export and the
// reports; the windows left as they were found.
void MeasureRound(ActionDriver& driver, Steps& steps, StallRig& rig) {
  driver.Measure(steps.OpenHistory());
  driver.Measure(steps.RefreshHistory());
  driver.Measure(steps.Sort("Test Series", "sort by Test Series"));
  // This condition already holds from the sort before, so the row ends once the program is idle
  // again.
  driver.Measure(steps.Sort("Test Series", "sort by Test Series again (descending)"));
  driver.Measure(steps.Sort("Read Highest", "sort by Read Highest"));
  history::TestHistoryWindow& h = rig.Program().testHistory;
  // The date 30 days back is typed as yyyy-MM-dd text into the From field.
  std::string monthAgo = QDate::currentDate().addDays(-30).toString("yyyy-MM-dd").toStdString();
  driver.Measure(
      steps.Filter("filter: part number typed (\"1\", \"12\")",
                   {[&h] { h.PartNumber.SetText("1"); }, [&h] { h.PartNumber.SetText("12"); }}));
  driver.Measure(
      steps.Filter("filter: from a month ago", {[&h, monthAgo] { h.DateFrom.SetText(monthAgo); }}));
  driver.Measure(
      steps.Filter("filter: above the leak limit only", {[&h] { h.AboveLimitOnly.SetValue(1); }}));
  driver.Measure(steps.Filter(
      "filters cleared", {[&h] { h.AboveLimitOnly.SetValue(0); }, [&h] { h.DateFrom.SetText(""); },
                          [&h] { h.PartNumber.SetText(""); }}));
  driver.Measure(steps.ControlChart());
  // Closing the chart and the history between actions is not measured.
  rig.Program().controlChart.Hide();
  driver.Measure(steps.ExportHistory());
  h.CloseButton.Click();
  driver.Measure(steps.OpenFileWindow());
  driver.Measure(steps.ChooseFiles());
  driver.Measure(steps.Graph());
  // Every StartPlotting call adds a plot start, so the saved-test count begins a new stretch after
  // this one.
  if (!rig.StartPlotting()) std::printf("  the port did not open again after graphing\n");
  driver.Measure(steps.ExportCsv());
  driver.Measure(steps.PrintPreview());
  rig.Program().printDrawForm.Command1.Click();
  driver.Measure(steps.Print());
  rig.Program().mainForm.OpenFile.Click();
  // Half a second of the event loop lets the file selection window come up before its folder is
  // changed.
  Spin(500);
  driver.Measure(steps.OpenSecondFolder());
  // The window goes back to the leak folder before it is cancelled, because the next round's
  // OpenFileWindow waits for the leak folder's count of files.
  rig.Program().loadForm.Dir1.Open(rig.LeakFolder());
  rig.Program().loadForm.CancelButton.Click();
}

void MeasureEverything(ActionDriver& driver, Steps& steps, StallRig& rig, int rounds) {
  driver.Measure(steps.StartUp());
  if (!rig.StartPlotting()) std::printf("  the port did not open: plotting is off\n");
  // Ten seconds of plotting alone come before the rounds and five after them.
  driver.Measure(steps.PlottingAlone(10));
  for (int round = 1; round <= rounds; ++round) {
    std::printf(" round %d of %d\n", round, rounds);
    MeasureRound(driver, steps, rig);
  }
  driver.Measure(steps.PlottingAlone(5));
}

}  // namespace stall
