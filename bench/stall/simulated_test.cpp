#include "stall/simulated_test.h"

namespace stall {
namespace {

// A phase of `packets` packets in tenths of a second (7 tenths per 10 packets).
QString Tenths(int packets) { return QString::number(packets * 7 / 10); }

}  // namespace

QStringList SimulatedTest::Options() const {
  return {
      "--time-base", "2",          "--zero-time",  Tenths(zero),
      "--fill-time", Tenths(fill), "--stab-time",  Tenths(stab),
      "--read-time", Tenths(read), "--ready-time", QString::number(ready * kPacketSeconds, 'f', 2),
      "--seed",      "1"};
}

}  // namespace stall
