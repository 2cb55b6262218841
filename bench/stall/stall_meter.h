#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace stall {

// A 10 ms timer on the user-interface thread: how late it fires is how long the event loop
// could not turn, whatever held it (a handler, a nested loop's handler, painting).
class StallMeter {
 public:
  static constexpr int kIntervalMs = 10;

  StallMeter();
  // Forgets the worst lateness so far.
  void Reset();
  double WorstMs() const { return static_cast<double>(worstNs_) / 1e6; }

 private:
  void Tick();

  QObject context_;
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 lastNs_ = 0;
  qint64 worstNs_ = 0;
};

}  // namespace stall
