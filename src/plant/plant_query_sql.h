#pragma once

#include <QString>
#include <QVariantList>
#include <cstdint>

#include "history/history_rows.h"
#include "history/plant_rows.h"

namespace plant {

// A statement with its placeholders' values, in order.
struct PlantSql {
  QString text;
  QVariantList values;
};

// The history window's questions as SQL on plant_tests: the filters become a WHERE clause with
// placeholders (never the typed text itself), the sort an ORDER BY that ends on the key, so
// that every page of one question takes its rows from the same order. The indexes on the test
// time, (part, time), (station, time) and the read's highest flow serve the usual questions.
class PlantQuerySql {
 public:
  // How many tests the filter lets through, and how many of those are above the leak limit.
  static PlantSql Count(const history::HistoryFilter& filter);
  // Every test of the plant.
  static QString Total();
  // The rows `first` to `first + count - 1` of the filtered, sorted tests, with every column of
  // the index row.
  static PlantSql Page(const history::RowQuery& query, std::int64_t first, int count);
  // A part's chart statistics: tests, mean, average moving range (time order) and the newest
  // test's leak limit, over the tests with a read phase.
  static PlantSql ChartStatistics(const history::HistoryFilter& partFilter);
  // The newest `mostPoints` of those tests, newest first.
  static PlantSql ChartPoints(const history::HistoryFilter& partFilter, std::size_t mostPoints);

  // The WHERE clause (empty when the filter lets everything through).
  static PlantSql Where(const history::HistoryFilter& filter);
  static QString OrderBy(history::HistoryColumn column, bool ascending);
};

}  // namespace plant
