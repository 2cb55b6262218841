#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "history/plant_rows.h"

namespace history {

// The most of the whole plant's tests one export writes: they are held on the station while
// the file is made, so a plant's years are narrowed by the filters first.
inline constexpr std::int64_t kMostPlantTestsExported = 50000;

// The first `count` rows of the plant's answer to `query`, fetched a page at a time, as the
// history's CSV; empty with `error` set when a page does not come.
std::string PlantCsv(PlantRows& rows, const RowQuery& query, std::int64_t count,
                     const std::vector<HistoryColumn>& columns, std::string& error);

}  // namespace history
