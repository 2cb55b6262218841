/*
 * Each tick takes the time since the previous tick, less the 10 ms interval, and keeps the largest
 * such lateness.
 */
#include "stall/stall_meter.h"

#include <algorithm>

namespace stall {

StallMeter::StallMeter() {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(kIntervalMs);
  QObject::connect(&timer_, &QTimer::timeout, &context_, [this] { Tick(); });
  clock_.start();
  lastNs_ = clock_.nsecsElapsed();
  timer_.start();
}

void StallMeter::Reset() {
  lastNs_ = clock_.nsecsElapsed();
  worstNs_ = 0;
}

void StallMeter::Tick() {
  qint64 now = clock_.nsecsElapsed();
  // For example, a tick that comes 37 ms after the last one records a lateness of 27 ms.
  worstNs_ = std::max(worstNs_, now - lastNs_ - kIntervalMs * 1'000'000LL);
  lastNs_ = now;
}

}  // namespace stall
