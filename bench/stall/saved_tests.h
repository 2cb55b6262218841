#pragma once

#include <QtGlobal>
#include <set>
#include <string>
#include <vector>

namespace stall {

// The tests a run saved, against what the simulator sent: every whole test (not the first
// after a "Start Plotting", which may have begun before it) should hold `pointsPerTest`
// points, and consecutive saves of one plotting stretch should lie one test apart. A save that
// holds fewer points, or a test missing between two saves, is packets lost.
struct SavedTestsCount {
  int whole = 0;                    // tests counted
  int leftOut = 0;                  // first after each start of plotting
  int missing = 0;                  // tests with no file between two saves
  long long expected = 0;           // points the whole tests should hold
  long long lost = 0;               // points short in them, and every point of a missing test
  std::vector<std::string> short_;  // "name: points" of each test that lost points
};

// The test data files of `folder` not in `before` (named as tests are), ordered by the time
// they were written.
SavedTestsCount CountSavedTests(const std::string& folder, const std::set<std::string>& before,
                                const std::vector<qint64>& plotStartsMs, int pointsPerTest,
                                double testSeconds);

// The points of a test data file (data lines with a test status), -1 when it does not read.
int PointsOf(const std::string& text);

}  // namespace stall
