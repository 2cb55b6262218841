#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "history/control_chart.h"
#include "history/history_rows.h"
#include "history/test_index_row.h"

namespace history {

// The window's filters and sort, as a source of rows kept elsewhere is asked them.
struct RowQuery {
  HistoryFilter filter;
  HistoryColumn sort = HistoryColumn::Tested;
  bool ascending = true;
};

// How many tests the filters let through and how many of those are above the leak limit;
// `error` says why the source could not be asked (empty: answered).
struct RowCounts {
  std::string error;
  std::int64_t shown = 0;
  std::int64_t aboveLimit = 0;
};

// How many tests there are in all.
struct RowTotal {
  std::string error;
  std::int64_t tests = 0;
};

// Rows `first` on of the filtered, sorted rows.
struct RowPage {
  std::string error;
  std::vector<TestIndexRow> rows;  // station filled
};

// A part's control chart over the filters' dates and series; its statistics cover every test,
// its points at most the newest `mostPoints` of them.
struct RowChart {
  std::string error;
  ControlChart chart;
};

// The whole plant's tests, which a server keeps: the server filters, sorts and counts, and
// gives the rows a page at a time, so the station holds only what the table shows. Made by
// the plant database's layer; used on one worker thread only, since its connection belongs to
// the thread that made it. Every call waits on the server, within bounds.
class PlantRows {
 public:
  virtual ~PlantRows() = default;
  virtual RowCounts Count(const RowQuery& query) = 0;
  // Counting every test reads a whole index: asked for apart, after the rows are shown.
  virtual RowTotal Total() = 0;
  virtual RowPage Page(const RowQuery& query, std::int64_t first, int count) = 0;
  virtual RowChart Chart(double partNumber, const HistoryFilter& filter,
                         std::size_t mostPoints) = 0;
};

// Makes the plant's rows on the thread that is to use them.
using PlantRowsMaker = std::function<std::unique_ptr<PlantRows>()>;

}  // namespace history
