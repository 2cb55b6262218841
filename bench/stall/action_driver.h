#pragma once

#include <functional>
#include <string>
#include <vector>

#include "stall/box_answerer.h"
#include "stall/stall_meter.h"

namespace stall {

// One row of the table: what the operator did, the longest the event loop was held while it
// ran, and how long until it was over.
struct StallRow {
  std::string action;
  double worstMs = 0;
  double seconds = 0;
  bool finished = false;
  std::vector<std::string> boxes;  // the messages it showed
};

// Drives actions as the operator makes them: each step an event of its own, posted once the
// one before has returned, then the event loop turned until the action is over and for a
// moment after (the painting and the steps it leaves behind), the stall meter watching
// throughout, nested loops (boxes, graphing's pending events) included.
class ActionDriver {
 public:
  struct Action {
    std::string name;
    std::vector<std::function<void()>> steps;
    std::function<bool()> done = [] { return true; };  // the action's outcome shows
    int timeoutMs = 120000;
    int afterMs = 500;
  };

  // `idle` says the program has no work left between events.
  explicit ActionDriver(std::function<bool()> idle) : idle_(std::move(idle)) {}

  StallRow Measure(const Action& action);
  const std::vector<StallRow>& Rows() const { return rows_; }

 private:
  std::function<bool()> idle_;
  StallMeter meter_;
  BoxAnswerer boxes_;
  std::vector<StallRow> rows_;
};

// Turns the event loop for `milliseconds`.
void Spin(int milliseconds);
// Turns the event loop until `condition` holds; false when `timeoutMs` passed first.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs);

}  // namespace stall
