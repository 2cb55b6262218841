#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/list_box.h"
#include "core/platform/dialogs.h"
#include "core/platform/file_system.h"
#include "core/text_box.h"
#include "history/background_scan.h"
#include "history/control_chart_actions.h"
#include "history/control_chart_window.h"
#include "history/history_table.h"
#include "history/signature_actions.h"
#include "history/test_history.h"
#include "history/test_history_window.h"
#include "records/selected_files.h"

namespace history {

// The other windows' steps the history hands its tests on to.
struct HistoryLinks {
  records::SelectedFiles& selected;  // what graphing and the reports take
  core::ListBox& chosen;             // LoadForm.List1: graphing draws as many files as it names
  std::function<void()> graph;       // Graph_Click
  std::function<void()> preview;     // PrintPreview_Click
  std::function<void()> print;       // Print_Click
  core::TextBox& notice;             // LeakMainForm.Notice
};

// The "Test History" window's behaviour: bringing the index up to date when the window is
// shown, the filters and the sort, and handing the chosen tests to graphing, the report, a
// spreadsheet file and the control chart. Whatever grows with the number of tests (the scan,
// reading, filtering and sorting the rows, the chart, the export) runs on the history's worker;
// this class only asks for it and shows each outcome when the program takes it between events.
class TestHistoryActions {
 public:
  // Longest a step between events waits for the worker's next outcome.
  static constexpr std::chrono::milliseconds kWaitForWorker{4};

  TestHistoryActions(TestHistoryWindow& window, ControlChartWindow& chart, TestHistory& history,
                     core::Dialogs& dialogs, core::FileSystem& files, HistoryLinks links);

  // "&Test History": shows the window and starts bringing the index up to date.
  void Show_Click();
  // Takes the station's plant database settings and, when they are usable, starts sending and
  // brings the index up to date in the background, window or not, so the tests stored before are
  // sent too; what is wrong in the file goes to the notice line.
  void StartPlant(const PlantSetup& setup);
  // On the program's tick: the plant database's notice.
  void Poll();

  // A test data file has just been saved: into the index at once, and into the table when it
  // shows by a later step between events, so the save is not held up by the table. Returns
  // empty text, or why the index could not take it.
  std::string Recorded(const std::string& path, const std::string& contents);
  // One step of the work between events: takes the worker's next outcome, if any, and shows
  // it. False when no work is left.
  bool BackgroundStep();
  // A saved test of a part with a signature reference has been checked against it.
  void OnSignatureChecked(SignatureActions::Checked checked) {
    signatures_.OnChecked(std::move(checked));
  }
  bool HasBackgroundWork() const { return history_.Busy(); }
  void CancelScan_Click();
  // Reads the index again (or asks the plant database) and shows it through the filters.
  void Reload();

  void Graph_Click();
  void Preview_Click();
  void Print_Click();
  void Export_Click();
  void ControlChart_Click();

  // The rows shown, in the order shown.
  std::vector<const TestIndexRow*> Shown() const { return table_.ShownRows()->ShownTests(); }

 private:
  // Starts bringing the index up to date with every folder the history knows; false when the
  // index cannot be opened.
  bool StartScan();
  void ScanProgress(int done, int total);
  void FinishScan(const ScanSummary& summary, const std::string& error);
  void HideScan();
  const TestIndexRow* ShownRow(int row) const;
  std::vector<const TestIndexRow*> ChosenRows() const;
  // Hands the rows' files to graphing and the reports, then runs `then`: other stations' files
  // are fetched from the plant database first, on the worker. A message for no rows.
  void Open(const std::vector<const TestIndexRow*>& rows, const char* forWhat,
            std::function<void()> then);
  // Puts the paths where graphing and the reports take them.
  void Hand(const std::vector<std::string>& paths);
  void GraphRows(const std::vector<const TestIndexRow*>& rows);
  void ShowControlChart(double partNumber);
  void GraphPoint(const ChartPoint& point);
  void WholePlant_Click();
  void Exported(const std::string& target, std::size_t count, const std::string& error);

  TestHistoryWindow& window_;
  TestHistory& history_;
  core::Dialogs& dialogs_;
  core::FileSystem& files_;
  HistoryLinks links_;
  ControlChartActions chartActions_;
  HistoryTable table_;
  BackgroundScan scan_;
  SignatureActions signatures_;
  std::uint64_t plantNoticeRevision_ = 0;
  std::uint64_t chartTicket_ = 0;  // the newest chart asked for
};

}  // namespace history
