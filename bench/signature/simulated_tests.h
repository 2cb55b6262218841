#pragma once

#include <memory>
#include <string>

#include "sim/test_cycle.h"
#include "support/program_rig.h"

namespace signature_bench {

// Test data files as the program saves them from the simulator's packets: a program in the
// automatic retriggering mode on the real receive path and a real leak folder, fed the
// simulator's repeating test one packet per communication event.
class SimulatedTests {
 public:
  SimulatedTests();
  SimulatedTests(const SimulatedTests&) = delete;
  SimulatedTests& operator=(const SimulatedTests&) = delete;

  // From now on the tests follow `settings` (good ones, or bad ones of a kind), from `seed`.
  void Use(const sim::CycleSettings& settings, std::uint32_t seed);

  // The text of the next test the program saves; the file is removed once read.
  std::string Next();
  // The bad curve the simulator gave the test Next() returned last, kNone for a good one.
  sim::BadKind LastBad() const { return cycle_->LatestTestBad(); }

 private:
  void SendNext();

  support::ProgramRig world_;
  std::unique_ptr<sim::TestCycle> cycle_;
  char lastStatus_ = ' ';
  bool endSent_ = false;
};

}  // namespace signature_bench
