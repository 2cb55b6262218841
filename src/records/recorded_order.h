#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "records/data_line.h"

namespace records {

// A stored point on a time axis that does not wrap: its chart position plus the chart widths
// of the passes before it.
struct RecordedPoint {
  const DataLine* line;
  std::int32_t position;
};

// The points of a stored test (its lines with a status) in the order they were recorded, with
// positions that rise from the first pass's chart position on.
//
// Lines are written in the chart memory's index order. Until the memory wraps that is the
// order of recording; once it has (more lines than the memory's 770 used entries) recording
// began at the entry after the newest, which `firstRecorded` names when the memory itself is
// at hand. A file does not say it, so there it is read off the test status: within a test the
// status only moves on (zero time, fill, stabilisation, read), so a status that steps back is
// where the newest entry meets the oldest. When the statuses show no such single step (one
// status throughout, or several tests in the memory), the lines are taken in their file order.
//
// Plotting moves back to position 0 when a point would pass the chart's width, and the time
// increments (1, 2, 5 or 10 positions a point) all divide that width: a position that does not
// rise therefore starts the next pass, one chart width on.
std::vector<RecordedPoint> RecordedOrder(const std::vector<DataLine>& lines,
                                         std::optional<std::size_t> firstRecorded);

}  // namespace records
