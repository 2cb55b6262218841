/*
 * Fetches the plant's rows for an export page by page until `count` are held or the server runs
 * out. It then writes them all as the history's CSV, passing pointers into the rows it holds.
 */
#include "history/plant_export.h"

#include <algorithm>

#include "history/history_csv.h"

namespace history {
namespace {

constexpr int kExportPageRows = 2000;

}  // namespace

std::string PlantCsv(PlantRows& rows, const RowQuery& query, std::int64_t count,
                     const std::vector<HistoryColumn>& columns, std::string& error) {
  std::vector<TestIndexRow> tests;
  while (static_cast<std::int64_t>(tests.size()) < count) {
    auto first = static_cast<std::int64_t>(tests.size());
    // With a count of 4500, the pages ask for 2000, 2000, then 500.
    int wanted = static_cast<int>(std::min<std::int64_t>(kExportPageRows, count - first));
    RowPage page = rows.Page(query, first, wanted);
    if (!page.error.empty()) {
      error = page.error;
      return {};
    }
    if (page.rows.empty()) break;  // fewer than counted: some left the server meanwhile
    std::move(page.rows.begin(), page.rows.end(), std::back_inserter(tests));
  }
  // The pointers stay valid because `tests` no longer grows.
  std::vector<const TestIndexRow*> shown;
  shown.reserve(tests.size());
  for (const TestIndexRow& test : tests) shown.push_back(&test);
  return HistoryCsv(shown, columns);
}

}  // namespace history
