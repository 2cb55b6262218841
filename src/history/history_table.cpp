#include "history/history_table.h"

#include <algorithm>
#include <utility>

#include "core/numbers.h"

namespace history {

HistoryTable::HistoryTable(TestHistoryWindow& window, TestHistory& history)
    : window_(window),
      history_(history),
      columns_(Columns(false)),
      shown_(HistoryTableRows::None(nullptr, columns_)) {
  window_.Tests.SetHeadings(HeadingsOf(columns_));
}

void HistoryTable::ReadIndex() {
  history_.Worker().Post(HistoryWorker::Lane::Table,
                         [](HistoryWorkspace& w) -> HistoryWorker::Outcome {
                           TestIndex* index = w.Index();
                           w.tests = std::make_shared<const std::vector<TestIndexRow>>(
                               index ? index->AllRows() : std::vector<TestIndexRow>{});
                           return {};
                         });
  Refill();
}

void HistoryTable::UseTests(std::vector<TestIndexRow> tests) {
  auto given = std::make_shared<const std::vector<TestIndexRow>>(std::move(tests));
  history_.Worker().Post(HistoryWorker::Lane::Table,
                         [given](HistoryWorkspace& w) -> HistoryWorker::Outcome {
                           w.tests = given;
                           return {};
                         });
  Refill();
}

void HistoryTable::Merge(TestIndexRow row) {
  auto saved = std::make_shared<const TestIndexRow>(std::move(row));
  history_.Worker().Post(
      HistoryWorker::Lane::Table, [saved](HistoryWorkspace& w) -> HistoryWorker::Outcome {
        // Not read yet: the reading to come finds the row in the index.
        if (!w.tests) return {};
        auto tests = std::make_shared<std::vector<TestIndexRow>>(*w.tests);
        auto same = std::find_if(tests->begin(), tests->end(),
                                 [&saved](const TestIndexRow& r) { return r.path == saved->path; });
        if (same != tests->end()) {
          *same = *saved;
        } else {
          tests->push_back(*saved);
        }
        w.tests = std::move(tests);
        return {};
      });
  Refill();
}

void HistoryTable::Clear(bool plantColumns) {
  columns_ = Columns(plantColumns);
  window_.Tests.SetHeadings(HeadingsOf(columns_));
  history_.Worker().Post(HistoryWorker::Lane::Table,
                         [](HistoryWorkspace& w) -> HistoryWorker::Outcome {
                           w.tests.reset();
                           return {};
                         });
  *newest_ = ++ticket_;
  Show(HistoryTableRows::None(nullptr, columns_));
}

void HistoryTable::Refill() {
  std::string problem;
  std::optional<HistoryFilter> filter = ReadFilter(problem);
  *newest_ = ++ticket_;
  if (!filter) {
    problem_ = problem;
    Show(HistoryTableRows::None(nullptr, columns_));
    return;
  }
  history_.Worker().Post(HistoryWorker::Lane::Table,
                         [this, filter = *filter, ticket = ticket_, newest = newest_,
                          sort = sortColumn_, ascending = sortAscending_,
                          columns = columns_](HistoryWorkspace& w) -> HistoryWorker::Outcome {
                           if (*newest != ticket) return {};
                           auto rows =
                               HistoryTableRows::Through(w.tests, filter, sort, ascending, columns);
                           return {[this, rows, ticket] {
                             if (ticket != ticket_) return;
                             problem_.clear();
                             Show(rows);
                           }};
                         });
}

void HistoryTable::Sort(int column) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return;
  HistoryColumn chosen = columns_[static_cast<std::size_t>(column)];
  sortAscending_ = chosen == sortColumn_ ? !sortAscending_ : true;
  sortColumn_ = chosen;
  Refill();
}

void HistoryTable::Show(std::shared_ptr<const HistoryTableRows> rows) {
  shown_ = std::move(rows);
  window_.Tests.SetRowSource(shown_);
  const std::vector<HistoryColumn>& columns = shown_->Columns();
  auto it = std::find(columns.begin(), columns.end(), sortColumn_);
  window_.Tests.ShowSort(static_cast<int>(it - columns.begin()), sortAscending_);
  ShowSummary();
}

void HistoryTable::SetNote(std::string note) {
  note_ = std::move(note);
  ShowSummary();
}

void HistoryTable::SetActivity(std::string activity) {
  activity_ = std::move(activity);
  ShowSummary();
}

void HistoryTable::ShowSummary() {
  std::string summary = problem_;
  if (summary.empty()) {
    summary = std::to_string(shown_->Count()) + " of " + std::to_string(shown_->TestCount()) +
              " tests shown, " + std::to_string(shown_->AboveLimit()) + " above the leak limit.";
  }
  for (const std::string* more : {&note_, &activity_}) {
    if (!more->empty()) summary += " " + *more;
  }
  window_.Summary.SetCaption(summary);
}

std::optional<HistoryFilter> HistoryTable::ReadFilter(std::string& problem) const {
  HistoryFilter filter;
  auto day = [&problem](const core::TextBox& box, const char* what) -> std::optional<std::int64_t> {
    if (box.Text().find_first_not_of(' ') == std::string::npos) return std::nullopt;
    std::optional<std::int64_t> ms = DayStartMs(box.Text());
    if (!ms) problem = std::string(what) + " \"" + box.Text() + "\" is not a date (yyyy-mm-dd).";
    return ms;
  };
  filter.fromMs = day(window_.DateFrom, "From");
  if (std::optional<std::int64_t> to = day(window_.DateTo, "To")) {
    filter.toMs = *to + 24LL * 3600 * 1000;
  }
  if (!problem.empty()) return std::nullopt;
  if (window_.PartNumber.Text().find_first_not_of(' ') != std::string::npos) {
    filter.partNumber = PartNumberOf(window_.PartNumber.Text());
    if (!filter.partNumber) {
      problem = "Part # \"" + window_.PartNumber.Text() + "\" is not a number.";
      return std::nullopt;
    }
  }
  filter.testSeries = window_.TestSeries.Text();
  filter.aboveLimitOnly = window_.AboveLimitOnly.Value() == 1;
  return filter;
}

}  // namespace history
