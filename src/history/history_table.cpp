/*
 * Drives the history window's table in two modes. In the station's index mode, the worker's table
 * lane filters and sorts the index into one whole row set. In plant mode, the plant lane counts
 * the plant database and fetches it a page at a time. Each refill takes a new ticket, stored in
 * the shared newest_, so queued work for an older filter skips itself, and a result that returns
 * after a newer ticket is dropped. Plant mode also keeps a wait timer, a kept total of all plant
 * tests and a problem text, and all of them feed the one summary line.
 */
#include "history/history_table.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/numbers.h"

namespace history {
namespace {

// How long the count of every plant test stands for a new filter before it is counted again.
constexpr std::chrono::seconds kTotalKept{10};
// How long the plant database may take over a table before the window says it does not answer.
constexpr std::chrono::seconds kPlantPatience{5};

// True when nothing narrows the rows: no dates, no part number and no flags, with series and
// station blank or only spaces and tabs. In that case a plant count is the plant's total.
bool LetsAllThrough(const HistoryFilter& filter) {
  auto blank = [](const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
  };
  return !filter.fromMs && !filter.toMs && !filter.partNumber && blank(filter.testSeries) &&
         blank(filter.station) && !filter.aboveLimitOnly && !filter.outsideSignatureOnly;
}

}  // namespace

// Starts with the station's columns and an empty row set; as rows scroll into sight, the table
// asks for their plant pages.
HistoryTable::HistoryTable(TestHistoryWindow& window, TestHistory& history)
    : window_(window),
      history_(history),
      columns_(Columns(false)),
      shown_(HistoryTableRows::None(nullptr, columns_)) {
  window_.Tests.SetHeadings(HeadingsOf(columns_));
  window_.Tests.OnRowsInSight([this](int first, int count) { AskPages(first, count); });
}

// Replaces the worker's rows with every index row, or none without an index; the refill is posted
// behind this job on the same lane.
void HistoryTable::ReadIndex() {
  plant_ = false;
  paged_.reset();
  history_.Worker().Post(HistoryWorker::Lane::Table,
                         [](HistoryWorkspace& w) -> HistoryWorker::Outcome {
                           TestIndex* index = w.Index();
                           w.tests = std::make_shared<const std::vector<TestIndexRow>>(
                               index ? index->AllRows() : std::vector<TestIndexRow>{});
                           return {};
                         });
  Refill();
}

void HistoryTable::ReadPlant() {
  // Marks a plant ask as in flight and the total as due before refilling, so the summary says the
  // plant is being asked.
  plant_ = true;
  asking_ = true;
  totalDue_ = true;
  Refill();
  ShowSummary();
}

void HistoryTable::Merge(TestIndexRow row) {
  auto saved = std::make_shared<const TestIndexRow>(std::move(row));
  history_.Worker().Post(
      HistoryWorker::Lane::Table, [saved](HistoryWorkspace& w) -> HistoryWorker::Outcome {
        // Not read yet: the reading to come finds the row in the index.
        if (!w.tests) return {};
        // The shared rows are const and other row sets may hold them, so the change is made in a
        // copy: the row with the same path is replaced or the new one appended, then w.tests
        // points at the copy.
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

// Empties both modes and switches the column set; the new ticket makes any filter job still queued
// skip itself.
void HistoryTable::Clear(bool plantColumns) {
  plant_ = plantColumns;
  paged_.reset();
  plantAsked_.reset();
  plantProblem_.clear();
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
  // A bad date or part number shows no rows and gives the problem; the ticket just taken keeps
  // queued results from replacing that.
  if (!filter) {
    problem_ = problem;
    paged_.reset();
    Show(HistoryTableRows::None(nullptr, columns_));
    return;
  }
  if (plant_) return RefillPlant(*filter);
  // The job copies the filter, sort and columns, so later changes here do not reach it. It checks
  // the shared newest ticket before the work, and its callback checks ticket_ before showing.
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
  // A click on the sorted column flips its direction; any other column starts ascending.
  sortAscending_ = chosen == sortColumn_ ? !sortAscending_ : true;
  sortColumn_ = chosen;
  Refill();
}

void HistoryTable::RefillPlant(const HistoryFilter& filter) {
  // Without a way to make plant rows, the table is empty and shows the problem.
  if (!plantRows_) {
    asking_ = false;
    problem_ = "The plant database cannot be read: it is not set up.";
    return Show(HistoryTableRows::None(nullptr, columns_));
  }
  RowQuery query{filter, sortColumn_, sortAscending_};
  // The wait timer starts at the first ask and runs until an answer arrives; refills in between
  // keep the first time.
  if (!plantAsked_) plantAsked_ = std::chrono::steady_clock::now();
  history_.Worker().Post(
      HistoryWorker::Lane::Plant,
      [this, query, first = window_.Tests.FirstInSight(), ticket = ticket_, newest = newest_,
       make = plantRows_, columns = columns_](HistoryWorkspace& w) -> HistoryWorker::Outcome {
        if (*newest != ticket) return {};
        PlantRows& plant = w.Plant(make);
        auto rows = std::make_shared<PlantTableRows>(query, plant.Count(query), columns);
        std::string error = rows->Counts().error;
        // The page in sight comes with the counts, so the table shows rows when it shows.
        if (error.empty() && rows->Count() > 0) {
          // With pages of 100 rows, 250 rows and row 300 first in sight give page min(300, 249) /
          // 100 = 2, rows 200 to 299.
          int page = std::min(first, rows->Count() - 1) / PlantTableRows::kPageRows;
          // The page is registered as asked before it is fetched, so AskPages does not ask for it
          // again; a failed fetch drops it.
          rows->PagesToAsk(page * PlantTableRows::kPageRows, 1);
          RowPage got = plant.Page(query, std::int64_t{page} * PlantTableRows::kPageRows,
                                   PlantTableRows::kPageRows);
          error = got.error;
          if (error.empty()) rows->TakePage(page, std::move(got.rows), first);
          if (!error.empty()) rows->DropAsked(page);
        }
        return {[this, rows, error, ticket] {
          if (ticket == ticket_) ShowPlant(rows, error);
        }};
      });
}

void HistoryTable::ShowPlant(std::shared_ptr<PlantTableRows> rows, std::string error) {
  asking_ = false;
  plantAsked_.reset();
  // A failed count empties the table. A failed page alone keeps the counts and puts its problem
  // after them.
  if (!rows->Counts().error.empty()) {
    problem_ = "The plant database cannot be read: " + rows->Counts().error;
    paged_.reset();
    return Show(HistoryTableRows::None(nullptr, columns_));
  }
  problem_.clear();
  plantProblem_ = error.empty() ? "" : "The plant database cannot be read: " + error;
  paged_ = std::move(rows);
  if (LetsAllThrough(paged_->Query().filter)) {
    // Every test is shown: the count just made is the plant's, no need to count again.
    total_ = paged_->Counts().shown;
    totalAt_ = std::chrono::steady_clock::now();
    totalDue_ = false;
  }
  window_.Tests.SetRowSource(paged_);
  ShowSort();
  ShowSummary();
  AskPages(window_.Tests.FirstInSight(), window_.Tests.InSight());
  // The plant total is counted again when it is due or older than kTotalKept.
  if (totalDue_ || std::chrono::steady_clock::now() - totalAt_ > kTotalKept) AskTotal();
}

void HistoryTable::AskTotal() {
  totalDue_ = false;
  // The time is set at the ask, so a new filter within kTotalKept does not start another count
  // while this one runs. A failed count marks the total due again for the next answer.
  totalAt_ = std::chrono::steady_clock::now();
  history_.Worker().Post(HistoryWorker::Lane::Plant,
                         [this, make = plantRows_](HistoryWorkspace& w) -> HistoryWorker::Outcome {
                           RowTotal total = w.Plant(make).Total();
                           return {[this, total] {
                             if (!total.error.empty()) {
                               totalDue_ = true;
                               return;
                             }
                             total_ = total.tests;
                             ShowSummary();
                           }};
                         });
}

// Stores the first row in sight where queued page jobs read it when their turn comes, then asks
// for each page the row set names.
void HistoryTable::AskPages(int first, int count) {
  *inSight_ = first;
  if (!paged_) return;
  for (int page : paged_->PagesToAsk(first, count)) AskPage(page);
}

void HistoryTable::AskPage(int page) {
  history_.Worker().Post(
      HistoryWorker::Lane::Plant,
      [this, rows = paged_, query = paged_->Query(), page, make = plantRows_,
       inSight = inSight_](HistoryWorkspace& w) -> HistoryWorker::Outcome {
        // A page scrolled past before its turn is left for when it is in sight again.
        bool wanted =
            std::abs(*inSight / PlantTableRows::kPageRows - page) < PlantTableRows::kPagesKept;
        // With 100 rows a page and kPagesKept 3, row 450 in sight is page 4: pages 2 to 6 are
        // fetched, and page 8 is left unasked.
        RowPage got;
        if (wanted) {
          got = w.Plant(make).Page(query, std::int64_t{page} * PlantTableRows::kPageRows,
                                   PlantTableRows::kPageRows);
        }
        return {[this, rows, page, wanted, got]() mutable {
          // A page for a row set that has since been replaced is dropped.
          if (rows != paged_) return;
          // An unwanted or failed page is dropped from the asked ones, so it can be asked again
          // once in sight.
          if (!wanted || !got.error.empty()) {
            rows->DropAsked(page);
            if (!got.error.empty())
              plantProblem_ = "The plant database cannot be read: " + got.error;
            return ShowSummary();
          }
          rows->TakePage(page, std::move(got.rows), window_.Tests.FirstInSight());
          // A page that arrives clears an earlier plant problem from the summary.
          if (!plantProblem_.empty()) {
            plantProblem_.clear();
            ShowSummary();
          }
          window_.Tests.CellsChanged();
        }};
      });
}

const TestIndexRow* HistoryTable::Row(int row) const {
  // In plant mode the paged rows answer; before the first plant answer there is no row.
  if (plant_) return paged_ ? paged_->Row(row) : nullptr;
  if (row < 0 || row >= shown_->Count()) return nullptr;
  return &shown_->Test(row);
}

void HistoryTable::Show(std::shared_ptr<const HistoryTableRows> rows) {
  shown_ = std::move(rows);
  window_.Tests.SetRowSource(shown_);
  ShowSort();
  ShowSummary();
}

void HistoryTable::ShowSort() {
  auto it = std::find(columns_.begin(), columns_.end(), sortColumn_);
  window_.Tests.ShowSort(static_cast<int>(it - columns_.begin()), sortAscending_);
}

void HistoryTable::CheckPlantWait() {
  // After kPlantPatience without an answer, the summary says the plant does not answer. A plant
  // problem already set stops this, so it is said once per ask.
  if (!plant_ || !plantAsked_ || !plantProblem_.empty()) return;
  if (std::chrono::steady_clock::now() - *plantAsked_ < kPlantPatience) return;
  plantProblem_ = "The plant database does not answer: the whole plant's tests show when it does.";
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
  // While the plant is being asked and no filter problem stands, the summary is only the asking
  // text or the plant problem.
  if (plant_ && asking_ && problem_.empty()) {
    return window_.Summary.SetCaption(
        plantProblem_.empty() ? "Asking the plant database for the whole plant's tests..."
                              : plantProblem_);
  }
  std::string summary = problem_;
  if (summary.empty() && paged_) {
    const RowCounts& counts = paged_->Counts();
    // The total never shows below the count shown: 120 shown with a kept total of 100 reads "120
    // of 120".
    summary = std::to_string(counts.shown) +
              (total_ ? " of " + std::to_string(std::max(*total_, counts.shown)) : "") +
              " tests shown, " + std::to_string(counts.aboveLimit) + " above the leak limit.";
  } else if (summary.empty()) {
    summary = std::to_string(shown_->Count()) + " of " + std::to_string(shown_->TestCount()) +
              " tests shown, " + std::to_string(shown_->AboveLimit()) + " above the leak limit.";
  }
  // The plant problem, note and activity follow in that order, each after a space.
  for (const std::string* more : {&plantProblem_, &note_, &activity_}) {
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
    // The To box includes its day: its midnight plus 24 hours is the exclusive end, so 2003-12-12
    // takes tests up to the end of that day.
    filter.toMs = *to + 24LL * 3600 * 1000;
  }
  // Both dates are read before failing, so a bad To replaces the problem text of a bad From.
  if (!problem.empty()) return std::nullopt;
  if (window_.PartNumber.Text().find_first_not_of(' ') != std::string::npos) {
    filter.partNumber = PartNumberOf(window_.PartNumber.Text());
    if (!filter.partNumber) {
      problem = "Part # \"" + window_.PartNumber.Text() + "\" is not a number.";
      return std::nullopt;
    }
  }
  filter.testSeries = window_.TestSeries.Text();
  // The station filter applies only in plant mode, and the outside-signature filter only in
  // station mode.
  if (plant_) filter.station = window_.StationFilter.Text();
  filter.aboveLimitOnly = window_.AboveLimitOnly.Value() == 1;
  filter.outsideSignatureOnly = !plant_ && window_.OutsideSignatureOnly.Value() == 1;
  return filter;
}

}  // namespace history
