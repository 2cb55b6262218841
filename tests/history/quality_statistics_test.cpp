/*
 * Tests individuals control limits taken from the average moving range, the run-rule flags judged
 * against those limits, and the upper capability index against a leak limit. All three are checked
 * on the same five hand-worked values. The sigma that QualityLimits::Of derives is the one the run
 * rules and capability measure against.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "history/quality_capability.h"
#include "history/quality_limits.h"
#include "history/quality_run_rules.h"

namespace history {
namespace {

// Worked by hand: moving ranges 2 1 4 3, MR-bar 2.5, mean 12, sigma 2.5 / 1.128 = 2.21631,
// limits 12 +- 6.64894 (18.64894, 5.35106), moving range limit 3.267 x 2.5 = 8.1675.
const std::vector<double> kWorked = {10, 12, 11, 15, 12};

// The expected values come from the hand-worked figures above kWorked. With fewer than two values
// there is no moving range, so no limits are produced and MovingRanges is empty.
TEST(QualityLimits, IndividualsAndMovingRangeLimitsFromTheAverageMovingRange) {
  EXPECT_EQ(MovingRanges(kWorked), (std::vector<double>{2, 1, 4, 3}));
  const std::optional<QualityLimits> limits = QualityLimits::Of(kWorked);
  ASSERT_TRUE(limits);
  EXPECT_EQ(limits->tests, 5);
  EXPECT_DOUBLE_EQ(limits->centre, 12);
  EXPECT_DOUBLE_EQ(limits->averageMovingRange, 2.5);
  EXPECT_NEAR(limits->sigma, 2.21631, 1e-5);
  EXPECT_NEAR(limits->upper, 18.64894, 1e-5);
  EXPECT_NEAR(limits->lower, 5.35106, 1e-5);
  EXPECT_NEAR(limits->movingRangeUpper, 8.1675, 1e-9);

  EXPECT_FALSE(QualityLimits::Of({7}));
  EXPECT_FALSE(QualityLimits::Of({}));
  EXPECT_TRUE(MovingRanges({7}).empty());
}

// Limits fixed from kWorked judge later values. 19 is above 18.649 and 5 is below 5.351, so both
// are beyond three sigma, while 12 is flagged by no rule.
TEST(QualityLimits, LimitsFixedFromAReferencePeriodJudgeTheTestsAfterIt) {
  const QualityLimits fixed = *QualityLimits::Of(kWorked);
  const std::vector<RunRuleFlag> later = RunRuleFlags({19, 12, 5}, fixed);
  EXPECT_EQ(later,
            (std::vector<RunRuleFlag>{{0, RunRule::kBeyondThree}, {2, RunRule::kBeyondThree}}));
}

// Only centre and sigma are set, so a case's values read directly as sigmas from the centre.
QualityLimits UnitSigma(double centre = 0, double sigma = 1) {
  QualityLimits limits;
  limits.centre = centre;
  limits.sigma = sigma;
  return limits;
}

// Each flag names the index of the point that completes a pattern. A point exactly on a limit or
// on the centre does not count toward it.
TEST(RunRules, FlagThePointThatCompletesEachPattern) {
  using R = RunRule;
  struct Case {
    const char* name;
    std::vector<double> values;  // in sigmas from a centre of 0
    std::vector<RunRuleFlag> flags;
    QualityLimits limits = UnitSigma();
  };
  const std::vector<Case> cases = {
      // 3.5 is beyond 3; 2.5 and 2.2 each make two of three beyond 2 with the one before;
      // 1.2 1.5 (0.2) 1.1 1.3 are four of five beyond 1; from index 7 on every point is above
      // the centre, so the eighth (index 14) and each after it until -0.1 make eight in a row.
      {"a worked run",
       {0.5, 3.5, -0.5, 2.5, 0.3, 2.2, -1.5, 1.2, 1.5, 0.2,
        1.1, 1.3, 0.5,  0.4, 0.6, 0.7, 0.8,  0.9, 0.2, -0.1},
       {{1, R::kBeyondThree},
        {3, R::kTwoOfThreeBeyondTwo},
        {5, R::kTwoOfThreeBeyondTwo},
        {11, R::kFourOfFiveBeyondOne},
        {14, R::kEightOnOneSide},
        {15, R::kEightOnOneSide},
        {16, R::kEightOnOneSide},
        {17, R::kEightOnOneSide},
        {18, R::kEightOnOneSide}}},
      {"two beyond 2 sigma at the very start", {2.5, 2.6}, {{1, R::kTwoOfThreeBeyondTwo}}},
      {"two beyond 2 sigma on opposite sides", {2.5, -2.6, 0}, {}},
      {"the third point back is out of the window", {2.5, 0, 0, 2.5}, {}},
      {"eight below", {-0.5, -0.5, -0.5, -0.5, -0.5, -0.5, -0.5, -0.5}, {{7, R::kEightOnOneSide}}},
      {"a point on the centre breaks the run", {0.5, 0.5, 0.5, 0.5, 0, 0.5, 0.5, 0.5, 0.5}, {}},
      {"exactly 3 sigma is not beyond", {3, 3}, {{1, R::kTwoOfThreeBeyondTwo}}},
      {"a sigma of 0: every point off the centre is beyond",
       {5, 5.1},
       {{1, R::kBeyondThree}},
       UnitSigma(5, 0)},
  };
  // SCOPED_TRACE labels any failure with the case's name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunRuleFlags(c.values, c.limits), c.flags);
  }
}

// Cpk is (leak limit − mean) / (3 × moving-range sigma), which turns negative once the mean passes
// the limit.
TEST(Capability, UpperCpkAgainstTheLeakLimitWithTheMovingRangeSigma) {
  // (20 - 12) / (3 x 2.21631) = 1.2032
  const Capability worked = Capability::Upper(kWorked, 20);
  ASSERT_TRUE(worked.cpk);
  EXPECT_NEAR(*worked.cpk, 1.2032, 1e-4);
  EXPECT_EQ(worked.tests, 5);
  EXPECT_DOUBLE_EQ(worked.mean, 12);
  // Mean 23 above a limit of 20, MR-bar 2: (20 - 23) / (3 x 1.77305) = -0.564
  EXPECT_NEAR(*Capability::Upper({22, 24}, 20).cpk, -0.564, 1e-4);

  // A single test has no moving range, so no Cpk is given and the reason says how many tests were
  // shown.
  const Capability one = Capability::Upper({3}, 20);
  EXPECT_FALSE(one.cpk);
  EXPECT_EQ(one.reason, "Cpk needs at least 2 tests; 1 shown.");
  // Equal readings give a moving range, and so a sigma, of zero, so there is no Cpk and the reason
  // says why.
  const Capability flat = Capability::Upper({3, 3, 3}, 20);
  EXPECT_FALSE(flat.cpk);
  EXPECT_EQ(flat.reason, "Cpk cannot be had: every test read the same.");
}

}  // namespace
}  // namespace history
