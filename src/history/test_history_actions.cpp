/*
 * Wires the "Test History" window's controls to the station's history. Showing the window opens
 * the index, reloads the table, then starts the folder scan and fetches shared signatures. Saves
 * go into the index at once, and into the table only when it shows this station's tests. Graphing,
 * preview, print, export and control charts are posted to the history's worker on the Table or
 * Plant lane; each job returns a closure that runs later, between events, and updates the table's
 * activity, a note, a dialog or the notice line. The index must open before a scan or folder list
 * is asked for, and `chartTicket_` lets only the newest chart show.
 */
#include "history/test_history_actions.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "core/numbers.h"
#include "history/chosen_file.h"
#include "history/history_csv.h"
#include "history/plant_file_copies.h"
#include "history/plant_export.h"

namespace history {
namespace {

// Title of both the export's file question and its replace question.
constexpr const char* kExportTitle = "Export Test History";
// The most tests of the whole plant a control chart draws; its lines cover them all.
constexpr std::size_t kMostChartPoints = 50000;

}  // namespace

// Every callback captures `this`, so worker outcomes and window events reach `table_`, `scan_` and
// `signatures_` through this object and must not run after it is gone.
TestHistoryActions::TestHistoryActions(TestHistoryWindow& window, ControlChartWindow& chart,
                                       TestHistory& history, core::Dialogs& dialogs,
                                       core::FileSystem& files, HistoryLinks links)
    : window_(window),
      history_(history),
      dialogs_(dialogs),
      files_(files),
      links_(links),
      chartActions_(chart, dialogs, files, links.notice,
                    [this](const ChartPoint& point) { GraphPoint(point); }),
      table_(window, history),
      scan_({[this](int done, int total) { ScanProgress(done, total); },
             [this](const ScanSummary& summary, const std::string& error) {
               // The scan hands over its counts and any write error; `FinishScan` turns them into
               // a note and a reload.
               FinishScan(summary, error);
             }}),
      signatures_(window, history, dialogs,
                  {[this] { Reload(); },
                   [this](TestIndexRow row) {
                     // In the whole-plant view the table holds the server's rows, so a row handed
                     // back by the signature actions is merged only while this station's index is
                     // shown.
                     if (window_.Visible() && window_.WholePlant.Value() == 0) {
                       table_.Merge(std::move(row));
                     }
                   },
                   [this](std::string note) { table_.SetNote(std::move(note)); },
                   [this](std::string activity) { table_.SetActivity(std::move(activity)); },
                   [] {
                     // Wall-clock time in milliseconds since the epoch, handed to the signature
                     // actions.
                     return std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                         .count();
                   }}) {
  // A change in any of these five filters refills the table.
  for (core::TextBox* box :
       {&window_.DateFrom, &window_.DateTo, &window_.PartNumber, &window_.TestSeries,
        &window_.StationFilter}) {
    box->OnChange([this] { table_.Refill(); });
  }
  window_.AboveLimitOnly.OnClick([this] { table_.Refill(); });
  window_.OutsideSignatureOnly.OnClick([this] { table_.Refill(); });
  // A reference is made from every selected row that is still shown; the reference button takes
  // only the first selected row, or nullptr when nothing is selected.
  window_.MakeSignatureButton.OnClick([this] { signatures_.MakeReference_Click(ChosenRows()); });
  window_.SignatureButton.OnClick([this] {
    const std::vector<int>& selection = window_.Tests.Selection();
    signatures_.Reference_Click(selection.empty() ? nullptr : ShownRow(selection.front()));
  });
  window_.Tests.OnSort([this](int column) { table_.Sort(column); });
  // `ShownRow` gives nullptr for a row the table no longer has, and then the double-click does
  // nothing.
  window_.Tests.OnDblClick([this](int row) {
    if (const TestIndexRow* shown = ShownRow(row)) GraphRows({shown});
  });
  window_.WholePlant.OnClick([this] { WholePlant_Click(); });
  window_.Refresh.OnClick([this] { Show_Click(); });
  window_.CancelScan.OnClick([this] { CancelScan_Click(); });
  window_.GraphButton.OnClick([this] { Graph_Click(); });
  window_.PreviewButton.OnClick([this] { Preview_Click(); });
  window_.PrintButton.OnClick([this] { Print_Click(); });
  window_.ExportButton.OnClick([this] { Export_Click(); });
  window_.ControlChartButton.OnClick([this] { ControlChart_Click(); });
  // Closing only hides the window: the table keeps its rows, and work already posted still
  // finishes.
  window_.CloseButton.OnClick([this] { window_.Hide(); });
}

void TestHistoryActions::Show_Click() {
  window_.Show();
  // `Index()` opens the index on demand; when it cannot, `Problem()` supplies the words after this
  // caption's prefix.
  if (!history_.Index()) {
    window_.Summary.SetCaption("The test history cannot be opened: " + history_.Problem() + ".");
    return;
  }
  // The table shows the index as it stands while the files are compared with it.
  table_.SetNote({});
  // Reloading before the scan starts shows the index at once instead of an empty table while files
  // are compared.
  Reload();
  StartScan();
  signatures_.FetchShared();
  window_.ScanProgress.SetProgress(0, 0);  // busy until the folders are listed
  window_.ScanProgress.SetVisible(true);
  window_.CancelScan.SetVisible(true);
  table_.SetActivity("Bringing the test history up to date...");
}

bool TestHistoryActions::StartScan() {
  TestIndex* index = history_.Index();
  if (!index) return false;
  // The current folder is passed as the leak folder, so it joins the known folders; the index's
  // queue-for-plant flag makes the scan queue what it finds for the plant database.
  std::vector<std::string> folders = history_.Folders(files_.CurrentDir());
  scan_.Start(history_.Worker(), std::move(folders), index->QueueForPlant());
  return true;
}

std::string TestHistoryActions::Recorded(const std::string& path, const std::string& contents) {
  TestIndexRow row;
  std::string problem = history_.Recorded(path, contents, row);
  // The note is set only while the window shows; the problem is returned either way.
  if (!problem.empty() && window_.Visible()) {
    table_.SetNote("The test history could not take " + FileNameOf(path) + ": " + problem + ".");
  }
  if (!problem.empty()) return problem;
  // A saved test is checked against its signature only once the index has taken its row.
  signatures_.CheckSaved(path, contents);
  if (!window_.Visible() || window_.WholePlant.Value() == 1) return problem;
  table_.Merge(std::move(row));
  return problem;
}

// Returns false at once without making the worker; otherwise waits at most `kWaitForWorker` for
// one outcome and reports whether work remains.
bool TestHistoryActions::BackgroundStep() {
  if (!history_.Busy()) return false;
  history_.Worker().TakeFinished(kWaitForWorker);
  return history_.Busy();
}

void TestHistoryActions::ScanProgress(int done, int total) {
  window_.ScanProgress.SetProgress(done, total);
}

void TestHistoryActions::HideScan() {
  window_.ScanProgress.SetVisible(false);
  window_.CancelScan.SetVisible(false);
  table_.SetActivity({});
}

void TestHistoryActions::CancelScan_Click() {
  // Cancelling when no scan runs changes nothing, so the note is not set twice.
  if (!scan_.Running()) return;
  scan_.Cancel();
  // The scan says what it did when its batch under way ends; the table is read again then.
  table_.SetNote("The update was cancelled: Refresh finishes it.");
  HideScan();
}

// Waking the plant sends what the scan queued. For unreadable {"A", "B"} the note reads "The
// folders A, B could not be read: their tests are shown as they were last read."
void TestHistoryActions::FinishScan(const ScanSummary& summary, const std::string& error) {
  HideScan();
  history_.WakePlant();
  history_.ScanEnded(error);
  std::string note;
  if (!summary.unreadable.empty()) {
    std::string folders;
    for (const std::string& folder : summary.unreadable) {
      folders += (folders.empty() ? "" : ", ") + folder;
    }
    bool one = summary.unreadable.size() == 1;
    note = (one ? "The folder " : "The folders ") + folders + " could not be read: " +
           (one ? "its" : "their") + " tests are shown as they were last read.";
  }
  if (!error.empty()) {
    note += (note.empty() ? "" : " ") +
            ("The test history could not be brought up to date: " + error + ".");
  }
  if (!note.empty()) table_.SetNote(note);
  // Without the window (the scan at start-up) there is no table to read again.
  if (!window_.Visible()) return;
  // A scan that added, changed and removed nothing, and failed at nothing, leaves the table as it
  // is.
  if (summary.added + summary.changed + summary.removed > 0 || !error.empty()) Reload();
}

void TestHistoryActions::Reload() {
  // The plant view reads the server only when a plant link exists; otherwise the index is read
  // even with the box checked.
  if (window_.WholePlant.Value() == 1 && history_.Plant()) return table_.ReadPlant();
  table_.ReadIndex();
}

void TestHistoryActions::WholePlant_Click() {
  bool plant = window_.WholePlant.Value() == 1;
  // The station filter only applies to the whole plant's rows.
  window_.StationFilter.SetVisible(plant);
  // The plant database holds no signature checks.
  window_.OutsideSignatureOnly.SetVisible(!plant);
  // The table is cleared for the new view before the reload fills it.
  table_.Clear(plant);
  Reload();
}

void TestHistoryActions::StartPlant(const PlantSetup& setup) {
  std::string told = setup.messages;
  table_.UsePlantRows(setup.rows);
  // Without a `connect` step no sending starts; a failed `UsePlant` is appended to the file's
  // messages rather than shown alone.
  if (setup.connect && !history_.UsePlant(setup)) {
    told += (told.empty() ? "" : " ") +
            ("The plant database is off: the test history cannot be opened: " + history_.Problem() +
             ".");
  }
  // The plant controls show only with a working link, so a failed start leaves the view on this
  // station's index.
  window_.WholePlant.SetVisible(history_.Plant() != nullptr);
  window_.Station.SetVisible(history_.Plant() != nullptr);
  if (history_.Plant()) {
    window_.Station.SetCaption("Station: " + history_.Station());
    // The tests stored before the plant database was given are found and queued now, not
    // first when someone opens the history.
    StartScan();
    signatures_.FetchShared();
  }
  if (!told.empty()) links_.notice.SetText(told);
}

void TestHistoryActions::Poll() {
  PlantLink* plant = history_.Plant();
  if (!plant) return;
  table_.CheckPlantWait();
  PlantNotice notice = plant->Notice();
  // A new revision is taken even when its notice is empty, so each notice is shown once and an
  // empty one leaves the notice line as it was.
  if (notice.revision != plantNoticeRevision_) {
    plantNoticeRevision_ = notice.revision;
    if (!notice.notice.empty()) links_.notice.SetText(notice.notice);
  }
}

const TestIndexRow* TestHistoryActions::ShownRow(int row) const { return table_.Row(row); }

std::vector<const TestIndexRow*> TestHistoryActions::ChosenRows() const {
  // Selected rows the table no longer shows are skipped, so the list may be shorter than the
  // selection or empty.
  std::vector<const TestIndexRow*> rows;
  for (int row : window_.Tests.Selection()) {
    if (const TestIndexRow* shown = ShownRow(row)) rows.push_back(shown);
  }
  return rows;
}

void TestHistoryActions::Open(const std::vector<const TestIndexRow*>& rows, const char* forWhat,
                              std::function<void()> then) {
  if (rows.empty()) {
    dialogs_.MessageBox(std::string("Select the tests to ") + forWhat + " in the table first.");
    return;
  }
  std::vector<FileCopy> wanted;
  PlantFileCopies copies(history_.Station(), history_.PlantCopiesFolder(), files_.Separator());
  std::vector<std::string> paths = copies.Paths(rows, wanted);
  // Without files of other stations to fetch, or without a plant source, the paths are handed over
  // and `then` runs before `Open` returns.
  if (wanted.empty() || !history_.PlantFileSource()) {
    Hand(paths);
    return then();
  }
  table_.SetActivity("Fetching " + std::to_string(wanted.size()) +
                     (wanted.size() == 1 ? " test" : " tests") +
                     " of other stations from the plant database...");
  history_.Worker().Post(
      HistoryWorker::Lane::Plant,
      [this, paths, wanted, then, make = history_.PlantFileSource()](HistoryWorkspace&) {
        std::string error = PlantFileCopies::Fetch(*make(), wanted);
        return HistoryWorker::Outcome{[this, paths, error, then] {
          table_.SetActivity({});
          // On a failed fetch nothing is handed over and `then` does not run.
          if (!error.empty()) {
            dialogs_.MessageBox("A test of another station cannot be opened: " + error + ".");
            return;
          }
          Hand(paths);
          then();
        }};
      });
}

void TestHistoryActions::Hand(const std::vector<std::string>& paths) {
  // With 3 paths and 5 slots, slots 0 to 2 take the paths, 3 and 4 are cleared, and the list names
  // 3 files; paths beyond the slots are dropped.
  std::size_t count = std::min(paths.size(), links_.selected.size());
  std::vector<std::string> names;
  for (std::size_t i = 0; i < links_.selected.size(); ++i) {
    links_.selected[i] = i < count ? paths[i] : std::string();
    if (i < count) names.push_back(FileNameOf(paths[i]));
  }
  links_.chosen.SetItems(std::move(names));
}

void TestHistoryActions::GraphRows(const std::vector<const TestIndexRow*>& rows) {
  Open(rows, "graph", links_.graph);
}

void TestHistoryActions::Graph_Click() { GraphRows(ChosenRows()); }

void TestHistoryActions::Preview_Click() {
  Open(ChosenRows(), "preview", links_.preview);
}

void TestHistoryActions::Print_Click() {
  Open(ChosenRows(), "print", links_.print);
}

void TestHistoryActions::Export_Click() {
  // What the table shows as the operator asks, whatever is shown by the time it is written.
  std::shared_ptr<const HistoryTableRows> shown = table_.ShownRows();
  std::shared_ptr<const PlantTableRows> plant = table_.PlantShown();
  // The count is the plant's shown count in the plant view, else the shown table rows.
  const std::size_t count = static_cast<std::size_t>(plant ? plant->Counts().shown : shown->Count());
  // Checked before any dialog, so a too-large plant export asks for no file name.
  if (plant && plant->Counts().shown > kMostPlantTestsExported) {
    dialogs_.MessageBox("The whole plant's tests are exported at most " +
                        std::to_string(kMostPlantTestsExported) + " at a time, and " +
                        std::to_string(count) + " are shown: narrow the filters first.");
    return;
  }
  std::string suggested = ProposedFile(files_, "csv", "test-history.csv");
  std::string target = dialogs_.InputBox(
      "Export the " + std::to_string(count) + " tests shown as CSV to this file:", kExportTitle,
      suggested);
  if (target.empty()) return;
  // The replace question is asked only when the folder could be made; a failure goes through
  // `Exported` as an error.
  core::FileResult result = MakeFolderOf(files_, target);
  if (result && files_.PathExists(target) &&
      !dialogs_.AskYesNo(FileNameOf(target) + " already exists. Replace it?", kExportTitle)) {
    return;
  }
  if (!result) return Exported(target, count, result.message);
  // The worker writes: a file of fifty thousand lines, made durable, takes its time. It is
  // given a full path, so a change of folder meanwhile does not move it.
  std::string path = target;
  if (!std::filesystem::path(path).is_absolute()) {
    // A relative name is joined to the current folder now, while that folder is the one the
    // operator meant.
    path = files_.CurrentDir() + files_.Separator() + path;
  }
  table_.SetActivity("Exporting " + std::to_string(count) + " tests as CSV...");
  // Runs on the worker: the write happens there, and only the returned closure, run later, touches
  // the window through `Exported`.
  auto write = [this, path, target, count, &files = files_](
                   const std::string& csv, std::string error) -> HistoryWorker::Outcome {
    if (error.empty()) {
      core::FileResult written = files.WriteFileReplacing(path, csv);
      if (!written) error = written.message;
    }
    return {[this, target, count, error] { Exported(target, count, error); }};
  };
  if (plant) {
    // The plant's rows come from the server a page at a time, on the plant's lane.
    return history_.Worker().Post(
        HistoryWorker::Lane::Plant,
        [write, plant, make = table_.PlantRowsSource()](HistoryWorkspace& w) {
          std::string error;
          std::string csv = PlantCsv(w.Plant(make), plant->Query(), plant->Counts().shown,
                                     plant->Columns(), error);
          if (!error.empty()) error = "the plant database cannot be read: " + error;
          return write(csv, error);
        });
  }
  // The local table's rows and columns were captured when asked for, so the export is of what was
  // shown then.
  history_.Worker().Post(HistoryWorker::Lane::Table, [write, shown](HistoryWorkspace&) {
    return write(HistoryCsv(shown->ShownTests(), shown->Columns()), {});
  });
}

void TestHistoryActions::Exported(const std::string& target, std::size_t count,
                                  const std::string& error) {
  // The export's activity line is cleared whether or not the write went through.
  table_.SetActivity({});
  if (!error.empty()) {
    dialogs_.MessageBox("The test history could not be exported to " + target + ": " + error + ".");
    return;
  }
  links_.notice.SetText("Exported " + std::to_string(count) + " tests as CSV: " + target);
}

void TestHistoryActions::ControlChart_Click() {
  const std::vector<int>& selection = window_.Tests.Selection();
  if (!selection.empty()) {
    const TestIndexRow* row = ShownRow(selection.front());
    // A damaged row is not charted by its part number; the typed part number is tried instead.
    if (row && row->damage.empty()) return ShowControlChart(row->partNumber);
  }
  // A part number box of only spaces counts as empty.
  if (window_.PartNumber.Text().find_first_not_of(' ') != std::string::npos) {
    return ShowControlChart(core::NumericValue(window_.PartNumber.Text()));
  }
  dialogs_.MessageBox("Select a test of the part, or type its part number, to chart it.");
}

// The part's tests within the dates, series and station of the filters, whatever the other
// filters say, picked and charted on the worker; only the newest chart asked for is shown. The
// whole plant's are charted by the server: its statistics over every test of the part and
// period, and the newest of them drawn.
void TestHistoryActions::ShowControlChart(double partNumber) {
  std::string problem;
  // A filter that cannot be read gives the default filter, and its problem text is not shown.
  HistoryFilter filter = table_.ReadFilter(problem).value_or(HistoryFilter{});
  filter.partNumber = partNumber;
  filter.aboveLimitOnly = false;
  filter.outsideSignatureOnly = false;
  table_.SetActivity("Charting part #" + ValueText(partNumber) + "...");
  // Each request takes a new ticket. Asked for part 1 then part 2, tickets are 1 and 2; when part
  // 1's outcome arrives `chartTicket_` is 2, so it is dropped and only part 2's chart and activity
  // change show.
  auto show = [this, filter, ticket = ++chartTicket_](RowChart made) -> HistoryWorker::Outcome {
    // The outcome closure shares the made chart through this pointer instead of holding its own
    // copy.
    auto chart = std::make_shared<RowChart>(std::move(made));
    return {[this, chart, filter, ticket] {
      if (ticket != chartTicket_) return;
      table_.SetActivity({});
      if (!chart->error.empty()) {
        return table_.SetNote("The control chart could not be made: the plant database cannot be read: " + chart->error);
      }
      chartActions_.Show(std::move(chart->chart), filter);
    }};
  };
  // The server charts only in the plant view with a rows source; otherwise the worker's own rows
  // are used.
  if (window_.WholePlant.Value() == 1 && table_.PlantRowsSource()) {
    return history_.Worker().Post(
        HistoryWorker::Lane::Plant,
        [show, filter, partNumber, make = table_.PlantRowsSource()](HistoryWorkspace& w) {
          return show(w.Plant(make).Chart(partNumber, filter, kMostChartPoints));
        });
  }
  history_.Worker().Post(HistoryWorker::Lane::Table,
                         [show, filter, partNumber](HistoryWorkspace& w) {
                           std::vector<const TestIndexRow*> tests;
                           // Without rows on the worker the chart is made from no tests.
                           if (w.tests) {
                             for (const TestIndexRow& row : *w.tests) {
                               if (Matches(row, filter)) tests.push_back(&row);
                             }
                           }
                           return show({{}, ControlChartActions::ChartOf(partNumber, tests)});
                         });
}

// The point names its test: graphed as a row of the table would be.
void TestHistoryActions::GraphPoint(const ChartPoint& point) {
  // Only path and station are set; the row lives on the stack, and `Open` turns it into paths
  // before it returns.
  TestIndexRow row;
  row.path = point.path;
  row.station = point.station;
  GraphRows({&row});
}

}  // namespace history
