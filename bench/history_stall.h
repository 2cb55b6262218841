#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace bench_files {

// What one action cost the user-interface thread: the worst lateness of a 10 ms timer while it
// ran (the longest the event loop was held), and how long until its outcome showed.
struct Stall {
  double worstMs = 0;
  double doneMs = 0;
  bool finished = false;
};

// Starts `action` from the event loop (as a click would) and turns the loop until `done`
// holds, then a little longer, so that the painting it causes is measured too. A 10 ms timer
// runs throughout, in nested loops (a dialog's) as well; each of its turns notes how late it
// came. Gives up after `timeoutMs`.
inline Stall MeasureStall(const std::function<void()>& action, const std::function<bool()>& done,
                          int timeoutMs = 120000) {
  constexpr int kTickMs = 10;
  constexpr int kAfterMs = 100;
  Stall stall;
  QEventLoop loop;
  QElapsedTimer clock;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(kTickMs);
  qint64 last = 0;
  qint64 doneAt = -1;
  bool acted = false;
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    const qint64 now = clock.nsecsElapsed();
    stall.worstMs = std::max(stall.worstMs, (now - last) / 1e6 - kTickMs);
    last = now;
    if (acted && doneAt < 0 && done()) {
      doneAt = now;
      stall.doneMs = now / 1e6;
      stall.finished = true;
    }
    if ((doneAt >= 0 && now - doneAt > kAfterMs * 1000000LL) || clock.elapsed() > timeoutMs) {
      loop.quit();
    }
  });
  clock.start();
  tick.start();
  QTimer::singleShot(0, &loop, [&] {
    action();
    acted = true;
  });
  loop.exec();
  return stall;
}

}  // namespace bench_files
