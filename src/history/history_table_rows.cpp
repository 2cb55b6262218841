/*
 * Builds one fixed view over a shared test list. Through keeps the rows the filter passes, sorts
 * them, and stores each as its index into the list, so every view made from one reading shares the
 * same tests. Cells, marks and ShownTests all read through that index order.
 */
#include "history/history_table_rows.h"

namespace history {

HistoryTableRows::HistoryTableRows(TestList tests, std::vector<std::uint32_t> order,
                                   std::vector<HistoryColumn> columns)
    : tests_(std::move(tests)), order_(std::move(order)), columns_(std::move(columns)) {
  // Counted once here, over the shown rows only, so AboveLimit costs nothing later; a test hidden
  // by the filter never counts.
  for (std::uint32_t index : order_) above_ += (*tests_)[index].aboveLimit ? 1 : 0;
}

std::shared_ptr<const HistoryTableRows> HistoryTableRows::Through(
    TestList tests, const HistoryFilter& filter, HistoryColumn sortColumn, bool ascending,
    std::vector<HistoryColumn> columns) {
  std::vector<const TestIndexRow*> shown;
  if (tests) {
    for (const TestIndexRow& row : *tests) {
      if (Matches(row, filter)) shown.push_back(&row);
    }
  }
  SortRows(shown, sortColumn, ascending);
  std::vector<std::uint32_t> order;
  order.reserve(shown.size());
  for (const TestIndexRow* row : shown) {
    // Only reached with a non-null list, since a null one leaves `shown` empty; each pointer came
    // from that vector, so the difference is its index (the third test gives 2).
    order.push_back(static_cast<std::uint32_t>(row - tests->data()));
  }
  return std::make_shared<HistoryTableRows>(std::move(tests), std::move(order), std::move(columns));
}

std::shared_ptr<const HistoryTableRows> HistoryTableRows::None(TestList tests,
                                                               std::vector<HistoryColumn> columns) {
  return std::make_shared<HistoryTableRows>(std::move(tests), std::vector<std::uint32_t>{},
                                            std::move(columns));
}

std::string HistoryTableRows::Cell(int row, int column) const {
  // A column out of range gives an empty cell; the row must be below Count(), since Test indexes
  // `order_` unchecked.
  if (column < 0 || column >= static_cast<int>(columns_.size())) return {};
  return CellOf(Test(row), columns_[static_cast<std::size_t>(column)]);
}

std::vector<const TestIndexRow*> HistoryTableRows::ShownTests() const {
  std::vector<const TestIndexRow*> rows;
  rows.reserve(order_.size());
  for (std::uint32_t index : order_) rows.push_back(&(*tests_)[index]);
  return rows;
}

}  // namespace history
