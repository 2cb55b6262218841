#pragma once

#include <string>

namespace stall {

// Copies of one saved test, as years of a station's tests would lie in a folder: each on a
// day of the year before today (never today, so the tests saved during a run keep names of
// their own) with that day's long date in its header and file time, named by its day, the
// test series and a number, and its flows moved by a count or two so no two chart the same.
// Returns how many were written.
int WriteTestCopies(const std::string& templateText, const std::string& folder, int count,
                    const std::string& testSeries);

}  // namespace stall
