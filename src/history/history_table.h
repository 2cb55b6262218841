#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/history_table_rows.h"
#include "history/test_history.h"
#include "history/test_history_window.h"

namespace history {

// The history window's table as the user-interface thread keeps it: the tests are read,
// filtered and sorted on the history's worker, and the newest table asked for is shown when
// its finish is taken, so this thread only swaps what the table reads. Tables asked for and
// overtaken by a newer one (a second key typed) are never made or never shown.
class HistoryTable {
 public:
  HistoryTable(TestHistoryWindow& window, TestHistory& history);

  // Every test of the station's index, read anew, then shown.
  void ReadIndex();
  // The whole plant's tests, then shown.
  void UseTests(std::vector<TestIndexRow> tests);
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

  // The filters as the window has them; none, with `problem` set, when a date is not one.
  std::optional<HistoryFilter> ReadFilter(std::string& problem) const;
  // What the table shows now.
  const HistoryTableRows& Shown() const { return *shown_; }
  std::shared_ptr<const HistoryTableRows> ShownRows() const { return shown_; }

 private:
  void Show(std::shared_ptr<const HistoryTableRows> rows);
  void ShowSummary();

  TestHistoryWindow& window_;
  TestHistory& history_;
  std::vector<HistoryColumn> columns_;
  HistoryColumn sortColumn_ = HistoryColumn::Tested;
  bool sortAscending_ = true;
  std::shared_ptr<const HistoryTableRows> shown_;
  std::uint64_t ticket_ = 0;  // the newest table asked for
  // The same for the worker, which skips a table no one will see.
  std::shared_ptr<std::atomic<std::uint64_t>> newest_ =
      std::make_shared<std::atomic<std::uint64_t>>(0);
  std::string problem_;  // why the filters let nothing through
  std::string note_;
  std::string activity_;
};

}  // namespace history
