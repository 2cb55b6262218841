/*
 * Keeps the history table's view of the plant's rows as a few fixed-size pages keyed by page
 * number. PagesToAsk marks the pages a visible range needs as pending. TakePage stores an answer,
 * clears its mark and trims the cache. DropAsked clears a mark without storing a page. Row, Cell
 * and Marked read only pages already held.
 */
#include "history/plant_table_rows.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace history {

PlantTableRows::PlantTableRows(RowQuery query, RowCounts counts, std::vector<HistoryColumn> columns)
    : query_(std::move(query)), counts_(std::move(counts)), columns_(std::move(columns)) {}

int PlantTableRows::Count() const {
  // The server's count is 64-bit but the table indexes rows by int, so a larger count is clamped
  // to INT_MAX and rows past it are never shown.
  return static_cast<int>(std::min<std::int64_t>(counts_.shown, INT_MAX));
}

const TestIndexRow* PlantTableRows::Row(int row) const {
  // With 100-row pages, row 250 is page 2, position 50; a short last page may lack that position,
  // which then reads as absent.
  auto page = pages_.find(row / kPageRows);
  if (page == pages_.end()) return nullptr;
  auto at = static_cast<std::size_t>(row % kPageRows);
  return at < page->second.size() ? &page->second[at] : nullptr;
}

std::string PlantTableRows::Cell(int row, int column) const {
  const TestIndexRow* test = Row(row);
  if (!test || column < 0 || column >= static_cast<int>(columns_.size())) return {};
  return CellOf(*test, columns_[static_cast<std::size_t>(column)]);
}

bool PlantTableRows::Marked(int row) const {
  const TestIndexRow* test = Row(row);
  return test && test->aboveLimit;
}

std::vector<int> PlantTableRows::PagesToAsk(int first, int count) {
  std::vector<int> pages;
  // A count of zero or less still covers one row, and the range is cut at the last shown row.
  int last = std::min(first + std::max(count, 1), Count()) - 1;
  for (int page = std::max(first, 0) / kPageRows; page <= last / kPageRows; ++page) {
    // insert returns false for a page already pending, so a page in flight is never asked twice.
    if (pages_.contains(page) || !asked_.insert(page).second) continue;
    pages.push_back(page);
  }
  return pages;
}

void PlantTableRows::TakePage(int page, std::vector<TestIndexRow> rows, int firstInSight) {
  asked_.erase(page);
  pages_[page] = std::move(rows);
  const int near = firstInSight / kPageRows;
  while (pages_.size() > static_cast<std::size_t>(kPagesKept)) {
    // Among pages equally far from the rows in sight, max_element keeps the first, the lower page
    // number, which is then let go. The page just taken can itself be let go if it is the
    // farthest.
    auto farthest = std::max_element(pages_.begin(), pages_.end(), [near](auto& a, auto& b) {
      return std::abs(a.first - near) < std::abs(b.first - near);
    });
    pages_.erase(farthest);
  }
}

std::size_t PlantTableRows::RowsHeld() const {
  std::size_t rows = 0;
  for (const auto& [page, held] : pages_) rows += held.size();
  return rows;
}

}  // namespace history
