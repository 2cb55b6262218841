#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "core/table_box.h"
#include "history/plant_rows.h"

namespace history {

// What the history's table shows of the whole plant: the server's counts, and of its rows only
// the pages fetched lately, a few hundred rows, however many tests the plant has. A row whose
// page has not come yet shows blank. Kept and filled on the user-interface thread only.
class PlantTableRows : public core::TableBox::RowSource {
 public:
  static constexpr int kPageRows = 100;
  static constexpr int kPagesKept = 5;

  PlantTableRows(RowQuery query, RowCounts counts, std::vector<HistoryColumn> columns);

  int Count() const override;
  std::string Cell(int row, int column) const override;
  bool Marked(int row) const override;

  // The row, or nullptr while its page is not at hand.
  const TestIndexRow* Row(int row) const;
  // The pages that hold rows `first` to `first + count - 1` and are neither at hand nor asked
  // for; they count as asked for from now on.
  std::vector<int> PagesToAsk(int first, int count);
  // A page came: kept, and the pages farthest from the rows in sight (`firstInSight`) let go
  // while more than kPagesKept are kept.
  void TakePage(int page, std::vector<TestIndexRow> rows, int firstInSight);
  // A page that did not come (the server did not answer, or it was out of sight by its turn):
  // asked for again when it is in sight again.
  void DropAsked(int page) { asked_.erase(page); }

  const RowQuery& Query() const { return query_; }
  const RowCounts& Counts() const { return counts_; }
  const std::vector<HistoryColumn>& Columns() const { return columns_; }
  std::size_t RowsHeld() const;

 private:
  RowQuery query_;
  RowCounts counts_;
  std::vector<HistoryColumn> columns_;
  std::map<int, std::vector<TestIndexRow>> pages_;
  std::set<int> asked_;
};

}  // namespace history
