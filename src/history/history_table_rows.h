#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/table_box.h"
#include "history/history_rows.h"

namespace history {

// Every test of one reading of the index (or of the plant database), shared by the worker that
// read it and the tables made from it; never changed once read.
using TestList = std::shared_ptr<const std::vector<TestIndexRow>>;

// What the history's table shows: the tests the filters let through, in the order of the sort,
// under the given columns. Made on the history's worker, then read by the table a cell at a
// time as rows come into sight; never changed once made, so both threads may read it.
class HistoryTableRows : public core::TableBox::RowSource {
 public:
  HistoryTableRows(TestList tests, std::vector<std::uint32_t> order,
                   std::vector<HistoryColumn> columns);

  // The tests through the filter and the sort.
  static std::shared_ptr<const HistoryTableRows> Through(TestList tests,
                                                         const HistoryFilter& filter,
                                                         HistoryColumn sortColumn, bool ascending,
                                                         std::vector<HistoryColumn> columns);
  // None shown, of `tests`.
  static std::shared_ptr<const HistoryTableRows> None(TestList tests,
                                                      std::vector<HistoryColumn> columns);

  int Count() const override { return static_cast<int>(order_.size()); }
  std::string Cell(int row, int column) const override;
  bool Marked(int row) const override { return Test(row).aboveLimit; }

  const TestIndexRow& Test(int row) const {
    return (*tests_)[order_[static_cast<std::size_t>(row)]];
  }
  // The rows shown, in the order shown.
  std::vector<const TestIndexRow*> ShownTests() const;
  const std::vector<HistoryColumn>& Columns() const { return columns_; }
  // Every test read, shown or not.
  std::size_t TestCount() const { return tests_ ? tests_->size() : 0; }
  std::size_t AboveLimit() const { return above_; }

 private:
  TestList tests_;
  std::vector<std::uint32_t> order_;
  std::vector<HistoryColumn> columns_;
  std::size_t above_ = 0;
};

}  // namespace history
