#pragma once

#include <QStringList>

namespace stall {

// The simulator's test cycle for the stall run, in packets of 70 ms (the line's pace): each
// phase a whole number of packets, so every test is the very same packets and a saved test
// that holds fewer points than another lost some.
struct SimulatedTest {
  // Short tests, so that many end (and restart the chart) while the actions run.
  int zero = 10;   // 0.7 s
  int fill = 10;   // 0.7 s
  int stab = 10;   // 0.7 s
  int read = 20;   // 1.4 s
  int ready = 10;  // 0.7 s between tests

  static constexpr double kPacketSeconds = 0.070;

  int InTestPackets() const { return zero + fill + stab + read; }
  // The points a whole test keeps: the test's first packet restarts the chart in the automatic
  // retriggering mode, which writes over its point, and the next is the first event after that
  // start, which only sets the time reference.
  int PointsKept() const { return InTestPackets() - 2; }
  double Seconds() const { return (InTestPackets() + ready) * kPacketSeconds; }
  // The simulator's options (times in tenths of a second) at the line's pace.
  QStringList Options() const;
};

}  // namespace stall
