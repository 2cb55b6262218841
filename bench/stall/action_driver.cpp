#include "stall/action_driver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace stall {

void Spin(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeoutMs) return false;
    Spin(20);
  }
  return true;
}

StallRow ActionDriver::Measure(const Action& action) {
  StallRow row;
  row.action = action.name;
  boxes_.TakeTexts();
  QElapsedTimer clock;
  clock.start();
  meter_.Reset();
  // Each step is posted when the one before has returned, as the operator's next click would
  // be: never inside it.
  auto next = std::make_shared<std::size_t>(0);
  auto returned = std::make_shared<bool>(action.steps.empty());
  std::function<void()> post;
  post = [&action, next, returned, &post] {
    QTimer::singleShot(0, [&action, next, returned, &post] {
      action.steps[(*next)++]();
      if (*next < action.steps.size())
        post();
      else
        *returned = true;
    });
  };
  if (!action.steps.empty()) post();
  row.finished = WaitFor([&] { return *returned && action.done() && idle_(); }, action.timeoutMs);
  // The steps still waiting refer to this frame: they run before it goes.
  while (!*returned) Spin(20);
  row.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  Spin(action.afterMs);
  row.worstMs = meter_.WorstMs();
  row.boxes = boxes_.TakeTexts();
  std::printf("  %-58s %9.1f ms %8.1f s%s\n", row.action.c_str(), row.worstMs, row.seconds,
              row.finished ? "" : "  (NOT OVER)");
  if (!row.boxes.empty()) {
    std::printf("      %zu box(es), the first: %s\n", row.boxes.size(), row.boxes.front().c_str());
  }
  std::fflush(stdout);
  rows_.push_back(row);
  return row;
}

}  // namespace stall
