/*
 * Connects the main window's buttons and menu items to the subsystems, routes what the saver
 * reports to the result panel and the test history, and holds small helpers: the rollover toggle,
 * the current test read back from chart memory as a history row, and the port device file beside
 * the start folder. Handlers capture this and run only on events, after Program's constructor has
 * made every subsystem.
 */
#include "acquisition/port_devices.h"
#include "app/program.h"
#include "history/index_row_reader.h"
#include "records/test_file_writer.h"

namespace app {

void Program::WireWindows() {
  saver_.OnOutcome([this](const records::SaveOutcome& outcome) { resultPanel_.Saved(outcome); });
  historyActions_.OnSignatureChecked(
      [this](const std::string& path, const history::TestIndexRow& checked) {
        resultPanel_.SignatureChecked(path, checked);
      });
  // Each written file is shown in the panel, then offered to the history; an empty problem means
  // it was recorded, and history conditions hear either way while the notice speaks only on
  // failure.
  saver_.OnSaved([this](const std::string& path, const std::string& contents) {
    resultPanel_.Written(path);
    std::string problem = historyActions_.Recorded(path, contents);
    historyConditions_.Recorded(problem);
    if (!problem.empty()) {
      mainForm.Notice.SetText(path + " is saved; the test history could not take it: " + problem + ".");
    }
  });
  mainForm.Stop_Command.OnClick([this] {
    receivePath_->Stop_Command_Click();
    // Stopped, or a start that could not open the port: a lost link is no longer awaited.
    if (!platform_.port.PortOpen()) linkStatistics_.Stopped();
  });
  mainForm.Command2.OnClick([this] { trendControls_->Command2_Click(); });
  mainForm.Command4.OnClick([this] { trendControls_->Command4_Click(); });
  mainForm.Reset_Command.OnClick([this] { trendControls_->Reset_Command_Click(); });
}

void Program::WireMenus() {
  for (int i = 0; i < 2; ++i) {
    // i is captured by value so each item passes its own port index.
    mainForm.Setup_Item[static_cast<std::size_t>(i)]->OnClick([this, i] { receivePath_->Setup_Item_Click(i); });
  }
  mainForm.ClearOnRollover.OnClick([this] { ToggleClearOnRollover(); });
  mainForm.Select_Color_Item.OnClick([this] { penColour.Show(); });
  mainForm.Axis_Item.OnClick([this] { graphSetup.Show(); });
  mainForm.KM4400SetUpItem.OnClick([this] { setup.Show(); });
  mainForm.KM4400Status.OnClick([this] { status.Show(); });
  mainForm.TestHistoryItem.OnClick([this] { historyActions_.Show_Click(); });
  mainForm.ResultPanelItem.OnClick([this] { resultPanel_.Toggle_Click(); });
  mainForm.Diagnostic.OnClick([this] { serialForm.Show(); });
  mainForm.AboutItem.OnClick([this] { about.Show(); });
  mainForm.OpenFile.OnClick([this] { loadForm.Show(); });
  mainForm.Save.OnClick([this] { saver_.Save_Click(); });
  mainForm.ExportCsv.OnClick([this] { csvExporter_.ExportCsv_Click(); });
  mainForm.Graph.OnClick([this] { grapher_.Graph_Click(); });
  mainForm.Print.OnClick([this] { printedReport_.Print_Click(); });
  mainForm.PrintPreview.OnClick([this] { printPreview_.PrintPreview_Click(); });
  mainForm.Exit.OnClick([this] { Exit_Click(); });
}

// The operator switches the rollover clear by choosing the item; plotting reads the check mark.
void Program::ToggleClearOnRollover() { mainForm.ClearOnRollover.SetChecked(!mainForm.ClearOnRollover.Checked()); }

// Read back by the history's own reader, so the panel's flows are the ones the history lists.
history::TestIndexRow Program::TestInChartMemory(int from) const {
  records::SavedTest test = saver_.CurrentTest();
  // Leading entries are dropped only when from lies within the index and the data: from 40 with
  // the index at 100 drops the first 40; from 0, or a restart below from, keeps the whole test.
  if (from > 0 && from <= chartMemory.ChartIndex && std::size_t(from) < test.data.size()) {
    test.data.erase(test.data.begin(), test.data.begin() + from);
  }
  // The row is built with an empty path from the test's file text, as a saved file would read.
  return history::IndexRowOf("", records::FormatTestFile(test), {});
}

void Program::LoadPortDevices() {
  auto text = platform_.files.ReadFile(startDir_ + platform_.files.Separator() + acquisition::PortDevices::kFileName);
  // A file that cannot be read leaves the current assignments as they are.
  if (text) portDevices_ = acquisition::PortDevices::Parse(*text);
}

void Program::SavePortDevices() {
  std::string path = startDir_ + platform_.files.Separator() + acquisition::PortDevices::kFileName;
  core::FileResult written = platform_.files.WriteFileReplacing(path, portDevices_.Format());
  // A failed write shows a box with the path and the file system's message.
  if (!written) platform_.dialogs.MessageBox("The port devices could not be saved to " + path + ": " + written.message);
}

}  // namespace app
