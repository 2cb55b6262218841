#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "records/test_file_reader.h"

namespace records {

// A stored test as a spreadsheet reads it (RFC 4180: CR LF lines, a header row, texts in
// quotes, "." decimals): time in seconds, the flow as the report's flow axis reads it, the
// temperature-compensated flow the same way where the chart draws that trace (read phase, a
// zero time set), the test status, and on every row the test's `name` and the flow unit its
// header states (after the calibrated leak), so rows keep their meaning wherever they are
// pasted. One row per point in the order recorded, time rising across passes of the chart
// (see RecordedOrder; `firstRecorded` is the entry recorded first, when known). Flows are left
// empty when the file's chart maximum equals its flow zero, where the axis has no scale.
std::string FormatTestCsv(const StoredTestFile& test, const std::string& name,
                          std::optional<std::size_t> firstRecorded = std::nullopt);

}  // namespace records
