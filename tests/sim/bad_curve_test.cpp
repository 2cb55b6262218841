/*
 * Compares the simulator's bad test curves with a good cycle built from the same settings and the
 * same other arguments. Each bad kind must bend its own phase, keep every phase's length and keep
 * the final reading close to the good one. NextTest cuts one test out of the packet stream by
 * phase letter, and matching tests from the two cycles are compared pairwise. A bad rate below 1
 * must spoil only some tests and leave the rest identical to the good cycle, and a parsed size
 * must replace the kind's default.
 */
#include "sim/bad_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "sim/test_cycle.h"

namespace sim {
namespace {

// The flow zero of the default instrument: no flow.
constexpr int kZero = 490;

// One test's flows by its phase letters, up to the end of its read phase.
using TestFlows = std::map<char, std::vector<int>>;

// Reads packets until the first one after a run of 'R' packets, so a test ends with its read
// phase. That packet is consumed and dropped, and 'Y' packets are never kept. The cap of 10,000
// packets ends the loop for a cycle that never finishes a read, and returns what was collected.
TestFlows NextTest(TestCycle& cycle) {
  TestFlows test;
  char last = ' ';
  for (int i = 0; i < 10'000; ++i) {
    const PacketFields f = cycle.Next();
    if (last == 'R' && f.testStatus != 'R') break;
    if (f.testStatus != 'Y') test[f.testStatus].push_back(f.flowRateCount);
    last = f.testStatus;
  }
  return test;
}

// The final reading as the instrument takes it with its zero at the end of stabilisation.
int FinalReading(const TestFlows& test) { return test.at('R').back() - test.at('S').back(); }

int Highest(const std::vector<int>& flows) { return *std::max_element(flows.begin(), flows.end()); }

// Only the kind is set and the rate keeps its default; the first test needs every test bent, so it
// relies on that default.
CycleSettings BadEveryTest(BadKind kind) {
  CycleSettings settings;
  settings.bad.kind = kind;
  return settings;
}

TEST(BadCurve, EachKindBendsItsPhaseAndStillPassesOnTheFinalReading) {
  struct Case {
    BadKind kind;
    bool (*bent)(const TestFlows& bad, const TestFlows& good);
  };
  const Case cases[] = {
      {BadKind::kBlockedFill,
       [](const TestFlows& bad, const TestFlows& good) {
         return Highest(bad.at('F')) - kZero < 0.1 * (Highest(good.at('F')) - kZero);
       }},
      {BadKind::kSlowFill,
       [](const TestFlows& bad, const TestFlows& good) {
         return bad.at('F')[5] < good.at('F')[5] - 500 &&
                bad.at('F').back() > good.at('F').back() - 100;
       }},
      {BadKind::kUnsettled,
       [](const TestFlows& bad, const TestFlows& good) {
         return bad.at('S').back() > good.at('S').back() + 100;
       }},
      {BadKind::kBurst,
       [](const TestFlows& bad, const TestFlows& good) {
         return Highest(bad.at('R')) > Highest(good.at('R')) + 40 &&
                bad.at('R').back() - good.at('R').back() < 10;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(BadKindName(c.kind)));
    TestCycle goodCycle(CycleSettings(), 0.07, 21);
    TestCycle badCycle(BadEveryTest(c.kind), 0.07, 21);
    for (int test = 0; test < 3; ++test) {
      const TestFlows good = NextTest(goodCycle);
      const TestFlows bad = NextTest(badCycle);
      EXPECT_TRUE(c.bent(bad, good)) << "test " << test;
      for (char phase : {'Z', 'F', 'S', 'R'}) {
        EXPECT_EQ(bad.at(phase).size(), good.at(phase).size()) << phase;
      }
      // The bad final reading may be at most 6 counts above the good one, so every bent test still
      // passes on its final reading.
      EXPECT_LE(FinalReading(bad), FinalReading(good) + 6) << "test " << test;
    }
  }
}

TEST(BadCurve, MakesTheChosenShareOfTestsBadAndLeavesTheOthersAsTheyWere) {
  CycleSettings some = BadEveryTest(BadKind::kBlockedFill);
  some.bad.rate = 0.25;
  TestCycle goodCycle(CycleSettings(), 0.07, 8);
  TestCycle mixedCycle(some, 0.07, 8);
  int bad = 0;
  const int tests = 200;
  for (int test = 0; test < tests; ++test) {
    const TestFlows good = NextTest(goodCycle);
    const TestFlows mixed = NextTest(mixedCycle);
    // A test the mixed cycle left good must equal the good cycle's test flow for flow. After
    // earlier bad tests this shows that making a test bad does not shift what later tests produce.
    if (mixedCycle.LatestTestBad() == BadKind::kNone) {
      EXPECT_EQ(mixed, good) << "test " << test;
      continue;
    }
    ++bad;
    EXPECT_LT(Highest(mixed.at('F')), 1000) << "test " << test;
  }
  // At rate 0.25, about 50 of the 200 tests should be bad, with 20 either way allowed for chance.
  EXPECT_NEAR(bad, 0.25 * tests, 20);
}

TEST(BadCurve, AGivenSizeReplacesTheDefault) {
  BadCurveSettings settings;
  ParseBadCurve("burst", settings);
  EXPECT_EQ(settings.Size(), DefaultBadSize(BadKind::kBurst));
  ParseBadCurve("burst:250", settings);
  EXPECT_EQ(settings.Size(), 250.0);

  CycleSettings big = BadEveryTest(BadKind::kBurst);
  big.bad.size = 250.0;
  TestCycle cycle(big, 0.07, 3);
  const TestFlows test = NextTest(cycle);
  // A burst of size 250 lifts the read phase's peak to about the flow zero plus 250, that is 740
  // counts, within 10.
  EXPECT_NEAR(Highest(test.at('R')), kZero + 250, 10);
}

}  // namespace
}  // namespace sim
