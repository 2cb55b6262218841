#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/history_table_rows.h"
#include "history/plant_rows.h"
#include "history/plant_table_rows.h"
#include "history/test_history.h"
#include "history/test_history_window.h"

namespace history {

// The history window's table as the user-interface thread keeps it. The station's tests are
// read, filtered and sorted on the history's worker, and the newest table asked for is shown
// when its finish is taken, so this thread only swaps what the table reads. The whole plant's
// tests stay on the plant database server: it counts them and gives the rows in sight a page
// at a time, on the worker's plant lane. Tables asked for and overtaken by a newer one (a
// second key typed) are never made or never shown.
class HistoryTable {
 public:
  HistoryTable(TestHistoryWindow& window, TestHistory& history);

  // Where the whole plant's tests come from; without it there is no plant view.
  void UsePlantRows(PlantRowsMaker make) { plantRows_ = std::move(make); }
  // Every test of the station's index, read anew, then shown.
  void ReadIndex();
  // The whole plant's tests through the filters and the sort, asked of the server anew.
  void ReadPlant();
  // A test just saved joins the tests read (its row replaced when it is there), then shown.
  void Merge(TestIndexRow row);
  // No tests, under the station's columns or the plant's (with the station).
  void Clear(bool plantColumns);
  // The tests read, through the window's filters and the sort, again.
  void Refill();
  // A heading clicked: sorts by that column, the other way round when it is the sort already.
  void Sort(int column);
  // Said after the counts on the summary line until replaced (an update cancelled, until the
  // next update starts).
  void SetNote(std::string note);
  // What the worker is busy with for the operator ("Bringing the test history up to
  // date..."), said after the counts until it is cleared with an empty text.
  void SetActivity(std::string activity);
  // On the program's tick: a plant database that has not answered for a few seconds is said
  // to, while its answer is still awaited (a connection open before the server went silent
  // has no timeout of its own).
  void CheckPlantWait();

  // The filters as the window has them; none, with `problem` set, when a date is not one.
  std::optional<HistoryFilter> ReadFilter(std::string& problem) const;
  // The row shown at `row`; nullptr when there is none, or its page has not come yet.
  const TestIndexRow* Row(int row) const;
  // The station's tests shown now (none in the plant view).
  std::shared_ptr<const HistoryTableRows> ShownRows() const { return shown_; }
  // The whole plant's tests shown now; nullptr in the station's view.
  std::shared_ptr<const PlantTableRows> PlantShown() const { return paged_; }
  const PlantRowsMaker& PlantRowsSource() const { return plantRows_; }

 private:
  void RefillPlant(const HistoryFilter& filter);
  void ShowPlant(std::shared_ptr<PlantTableRows> rows, std::string error);
  void AskTotal();
  void AskPages(int first, int count);
  void AskPage(int page);
  void Show(std::shared_ptr<const HistoryTableRows> rows);
  void ShowSort();
  void ShowSummary();

  TestHistoryWindow& window_;
  TestHistory& history_;
  std::vector<HistoryColumn> columns_;
  HistoryColumn sortColumn_ = HistoryColumn::Tested;
  bool sortAscending_ = true;
  std::shared_ptr<const HistoryTableRows> shown_;
  PlantRowsMaker plantRows_;
  std::shared_ptr<PlantTableRows> paged_;  // the plant view's rows; nullptr in the station's
  bool plant_ = false;                     // the plant view
  bool asking_ = false;                    // the plant's counts asked for and not come yet
  // Every test of the plant, as last counted, and when: counted again when the plant view
  // opens or is refreshed, and after a filter when the count is older than a few seconds.
  std::optional<std::int64_t> total_;
  std::chrono::steady_clock::time_point totalAt_;
  bool totalDue_ = true;
  // Since when the newest table asked of the plant has been awaited; none while none is.
  std::optional<std::chrono::steady_clock::time_point> plantAsked_;
  std::uint64_t ticket_ = 0;  // the newest table asked for
  // The same for the worker, which skips a table no one will see, and the first row in sight,
  // so it skips a page scrolled past before its turn.
  std::shared_ptr<std::atomic<std::uint64_t>> newest_ =
      std::make_shared<std::atomic<std::uint64_t>>(0);
  std::shared_ptr<std::atomic<int>> inSight_ = std::make_shared<std::atomic<int>>(0);
  std::string problem_;       // why the filters let nothing through, or the plant cannot be read
  std::string plantProblem_;  // why a page of the plant's rows did not come
  std::string note_;
  std::string activity_;
};

}  // namespace history
