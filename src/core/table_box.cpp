/*
 * Holds a table's headings, its row source, selection and sort display, and notifies observers
 * only when one of these actually changes. Rows come from a shared read-only source, and rows
 * given whole are wrapped in a RowList. Operator clicks are range-checked before the owner's sort
 * or double-click action runs inside Guarded.
 */
#include "core/table_box.h"

#include <algorithm>

#include "core/guard.h"

namespace core {
namespace {

// Rows given whole, as small tables give them.
class RowList : public TableBox::RowSource {
 public:
  explicit RowList(std::vector<TableBox::Row> rows) : rows_(std::move(rows)) {}
  int Count() const override { return static_cast<int>(rows_.size()); }
  std::string Cell(int row, int column) const override {
    const std::vector<std::string>& cells = rows_[static_cast<std::size_t>(row)].cells;
    // Missing columns read as an empty string; the row must still be below Count().
    return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : "";
  }
  bool Marked(int row) const override { return rows_[static_cast<std::size_t>(row)].marked; }

 private:
  std::vector<TableBox::Row> rows_;
};

}  // namespace

TableBox::TableBox(std::string name, std::vector<std::string> headings)
    : Control(std::move(name)),
      headings_(std::move(headings)),
      rows_(std::make_shared<RowList>(std::vector<Row>{})) {}

int TableBox::ColumnOf(const std::string& heading) const {
  auto it = std::find(headings_.begin(), headings_.end(), heading);
  return it == headings_.end() ? -1 : static_cast<int>(it - headings_.begin());
}

void TableBox::SetHeadings(std::vector<std::string> headings) {
  if (headings == headings_) return;
  headings_ = std::move(headings);
  NotifyObservers();
}

std::vector<TableBox::Row> TableBox::Rows() const {
  std::vector<Row> rows(static_cast<std::size_t>(RowCount()));
  for (int r = 0; r < RowCount(); ++r) {
    Row& row = rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < static_cast<int>(headings_.size()); ++c) row.cells.push_back(Cell(r, c));
    row.marked = Marked(r);
  }
  return rows;
}

void TableBox::SetRows(std::vector<Row> rows) {
  SetRowSource(std::make_shared<RowList>(std::move(rows)));
}

void TableBox::SetRowSource(std::shared_ptr<const RowSource> rows) {
  // A null source becomes an empty list for the same reason; the old selection indexes rows that
  // are gone, so it is cleared.
  rows_ = rows ? std::move(rows) : std::make_shared<RowList>(std::vector<Row>{});
  selection_.clear();
  NotifyObservers();
}

void TableBox::ShowRows(int first, int count) {
  // The same range as last time changes nothing and does not run the in-sight action again.
  if (first == firstInSight_ && count == inSight_) return;
  firstInSight_ = first;
  inSight_ = count;
  if (inSightAction_) Guarded([&] { inSightAction_(first, count); });
}

void TableBox::CellsChanged() {
  // The source object stays the same, so this counter is what tells a view that its cells are out
  // of date.
  ++cellsRevision_;
  NotifyObservers();
}

void TableBox::ShowSort(int column, bool ascending) {
  if (column == sortColumn_ && ascending == sortAscending_) return;
  sortColumn_ = column;
  sortAscending_ = ascending;
  NotifyObservers();
}

void TableBox::SetSelection(std::vector<int> rows) {
  // Out-of-range indexes are dropped, then the rest sorted and made unique: with 4 rows, {5, 2, 2,
  // -1} becomes {2}.
  std::erase_if(rows, [this](int r) { return r < 0 || r >= RowCount(); });
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (rows == selection_) return;
  selection_ = std::move(rows);
  NotifyObservers();
}

void TableBox::ClickHeading(int column) {
  if (column < 0 || column >= static_cast<int>(headings_.size())) return;
  if (sort_) Guarded([&] { sort_(column); });
}

void TableBox::DblClick(int row) {
  if (row < 0 || row >= RowCount()) return;
  SetSelection({row});
  if (dblClick_) Guarded([&] { dblClick_(row); });
}

}  // namespace core
