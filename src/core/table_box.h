#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/control.h"

namespace core {

// A table of text cells under column headings, shown in the order the owner puts the rows in:
// the owner sorts and filters, the table only holds what is shown. Several rows may be
// selected; a row may be marked (drawn so that it stands out). The operator's click on a
// heading asks the owner to sort; a double-click on a row runs the double-click action.
//
// The rows come from a source that answers a cell at a time, so a table of fifty thousand
// tests is shown without a text being made for any cell that is never looked at. A source keeps
// its rows once given (the owner gives a new one for other rows); one that fetches its rows
// page by page (a server's) may fill in cells later, and its owner then calls CellsChanged().
// The view says which rows are in sight, so such a source knows which pages to fetch.
class TableBox : public Control {
 public:
  struct Row {
    std::vector<std::string> cells;
    bool marked = false;
    bool operator==(const Row&) const = default;
  };

  class RowSource {
   public:
    virtual ~RowSource() = default;
    virtual int Count() const = 0;
    // Blank past the row's last cell.
    virtual std::string Cell(int row, int column) const = 0;
    virtual bool Marked(int row) const = 0;
  };

  TableBox(std::string name, std::vector<std::string> headings);

  const std::vector<std::string>& Headings() const { return headings_; }
  // The column of a heading, -1 when there is none.
  int ColumnOf(const std::string& heading) const;
  void SetHeadings(std::vector<std::string> headings);

  int RowCount() const { return rows_->Count(); }
  std::string Cell(int row, int column) const { return rows_->Cell(row, column); }
  bool Marked(int row) const { return rows_->Marked(row); }
  // Every row with its cells made: for scripts and tests of small tables.
  std::vector<Row> Rows() const;
  const std::shared_ptr<const RowSource>& Source() const { return rows_; }

  // Replaces every row; the selection is emptied.
  void SetRows(std::vector<Row> rows);
  void SetRowSource(std::shared_ptr<const RowSource> rows);

  // The rows the view shows (the operator scrolled or resized it); the in-sight action runs when
  // they change. The view does not wait for it: cells not at hand yet show blank.
  void ShowRows(int first, int count);
  int FirstInSight() const { return firstInSight_; }
  int InSight() const { return inSight_; }
  void OnRowsInSight(std::function<void(int first, int count)> action) {
    inSightAction_ = std::move(action);
  }
  // The source filled in cells it did not have (a page arrived): the views draw them again.
  void CellsChanged();
  std::uint64_t CellsRevision() const { return cellsRevision_; }

  // The sort shown on the headings: column -1 for none.
  int SortColumn() const { return sortColumn_; }
  bool SortAscending() const { return sortAscending_; }
  void ShowSort(int column, bool ascending);

  // Selected rows, in ascending order.
  const std::vector<int>& Selection() const { return selection_; }
  void SetSelection(std::vector<int> rows);

  // The operator clicks a heading: the owner's sort action decides the order.
  void OnSort(std::function<void(int column)> action) { sort_ = std::move(action); }
  void OnDblClick(std::function<void(int row)> action) { dblClick_ = std::move(action); }
  void ClickHeading(int column);
  // Selects the row alone, then runs the double-click action; a failing step ends the action.
  void DblClick(int row);

 private:
  std::vector<std::string> headings_;
  std::shared_ptr<const RowSource> rows_;
  std::vector<int> selection_;
  int sortColumn_ = -1;
  bool sortAscending_ = true;
  std::function<void(int)> sort_;
  std::function<void(int)> dblClick_;
  int firstInSight_ = 0;
  int inSight_ = 0;
  std::function<void(int, int)> inSightAction_;
  std::uint64_t cellsRevision_ = 0;
};

}  // namespace core
