/*
 * Tests checking a test curve against a reference made from the fixture's good tests. Each point
 * must lie within its phase's envelope, mean ± k × spread but never narrower than the floor, and
 * each phase's length must lie within the reference lengths widened by the margin. The verdict
 * lists the points and lengths outside and builds a summary sentence from the first and the
 * farthest point. HandWorked builds a fresh check each time it is called.
 */
#include "history/signature_check.h"

#include <gtest/gtest.h>

#include <cmath>

#include "history/signature_error.h"
#include "history/signature_fixture.h"

namespace history {
namespace {

// The hand-worked reference of the fixture: k 4, floor 0.2, length margin 2 points.
SignatureCheck HandWorked() { return SignatureCheck(SignatureReference::Make(GoodTests(), 0)); }

// A test sitting on the reference means: no zero time, fill 100 50 10, stabilisation 1 1 and five
// read points of 0, which makes the ten points checked.
SignatureCurve AtTheMeans() { return Curve("test", {}, {100, 50, 10}, {1, 1}, {0, 0, 0, 0, 0}); }

TEST(SignatureCheck, ATestOnTheMeansIsWithin) {
  const SignatureVerdict verdict = HandWorked().Check(AtTheMeans());
  EXPECT_TRUE(verdict.Within());
  EXPECT_EQ(verdict.pointsChecked, 10);
  EXPECT_EQ(verdict.Summary(), "Within the signature.");
}

TEST(SignatureCheck, SaysWhereAPointLeftTheEnvelopeAndHowFar) {
  struct Case {
    const char* name;
    SignaturePhase phase;
    std::size_t position;
    double flow;
    double low, high, deviations;  // worked by hand from the fixture's table
  };
  // Deviations are distance from the mean over the spread. For example, 105 is 5 above a mean of
  // 100 with spread 1.1547, so 4.33 sd against a half-width of 4 × 1.1547. Where the floor of 0.2
  // is wider, the deviation uses 0.2 / 4 = 0.05, so 0.3 away is 6 sd.
  const Case cases[] = {
      {"k deviations", SignaturePhase::kFill, 0, 105, 95.3812, 104.6188, 5 / 1.1547},
      {"below", SignaturePhase::kFill, 0, 95, 95.3812, 104.6188, 5 / 1.1547},
      {"the floor", SignaturePhase::kFill, 1, 50.3, 49.8, 50.2, 0.3 / 0.05},
      {"a late point", SignaturePhase::kRead, 4, -0.5, -0.46188, 0.46188, 0.5 / 0.11547},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SignatureCurve test = AtTheMeans();
    // The phases vector is indexed by the enum's value.
    test.phases[static_cast<std::size_t>(c.phase)][c.position] = c.flow;
    const SignatureVerdict verdict = HandWorked().Check(test);
    ASSERT_EQ(verdict.points.size(), 1u);
    const SignaturePointOutside& point = verdict.points.front();
    EXPECT_EQ(point.phase, c.phase);
    EXPECT_EQ(point.position, static_cast<int>(c.position));
    EXPECT_NEAR(point.seconds, 0.1 * c.position, 1e-12);
    EXPECT_EQ(point.flow, c.flow);
    EXPECT_NEAR(point.low, c.low, 1e-4);
    EXPECT_NEAR(point.high, c.high, 1e-4);
    EXPECT_NEAR(point.deviations, c.deviations, 1e-3);
    EXPECT_FALSE(verdict.Within());
  }
  // Inside by a hair is within.
  SignatureCurve edge = AtTheMeans();
  // 104.6 is just below the high edge of 104.6188.
  edge.phases[1][0] = 104.6;
  EXPECT_TRUE(HandWorked().Check(edge).Within());
}

TEST(SignatureCheck, APhaseMuchShorterOrLongerThanAnyOfTheReferencesIsOutside) {
  // Reference lengths: zero time 0, fill 3 to 4, stabilisation 2, read 5; margin 2 points.
  struct Case {
    const char* name;
    SignaturePhase phase;
    std::size_t length;
    bool outside;
  };
  const Case cases[] = {
      {"read 3 of 5", SignaturePhase::kRead, 3, false},
      {"read 2 of 5", SignaturePhase::kRead, 2, true},
      {"fill 6 of 3 to 4", SignaturePhase::kFill, 6, false},
      {"fill 7 of 3 to 4", SignaturePhase::kFill, 7, true},
      {"stabilisation missing", SignaturePhase::kStab, 0, false},
      {"a zero time of 2 where there was none", SignaturePhase::kZero, 2, false},
      {"a zero time of 3 where there was none", SignaturePhase::kZero, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // On the reference's means where it has them, so only the length can be outside.
    const SignatureCheck check = HandWorked();
    const std::vector<double>& means = check.Reference().Phase(c.phase).mean;
    SignatureCurve test = AtTheMeans();
    std::vector<double>& flows = test.phases[static_cast<std::size_t>(c.phase)];
    flows.resize(c.length);
    // Points past the reference's means stay 0 after the resize and have no envelope, so only the
    // length can be outside.
    for (std::size_t p = 0; p < c.length && p < means.size(); ++p) flows[p] = means[p];
    const SignatureVerdict verdict = check.Check(test);
    EXPECT_TRUE(verdict.points.empty()) << verdict.Summary();
    ASSERT_EQ(verdict.lengths.size(), c.outside ? 1u : 0u);
    if (c.outside) {
      EXPECT_EQ(verdict.lengths.front().length, static_cast<int>(c.length));
    }
  }
}

// A blocked fill of 0 0 leaves both fill points outside, out of 7 checked (0 + 2 + 2 + 3). The
// first is at position 0, 100 / 1.1547 = 86.6 sd, and the farthest at position 1, 50 / 0.05 = 1000
// sd. A read of one point is below 5 − 2, so its length is named first.
TEST(SignatureCheck, SummaryNamesTheFirstAndTheFarthestPoint) {
  SignatureCurve blocked = AtTheMeans();
  blocked.phases[1] = {0, 0};  // the fill never came
  blocked.phases[3] = {0, 0, 0};
  const SignatureVerdict verdict = HandWorked().Check(blocked);
  EXPECT_EQ(verdict.Worst()->position, 1);  // 50 from the mean, 0.05 a deviation
  EXPECT_EQ(verdict.Summary(),
            "Outside the signature: first left it in the fill 0.00 s from its start, flow 0 "
            "against 95.38 to 104.6 (86.6 sd), farthest in the fill 0.10 s from its start, "
            "flow 0 against 49.8 to 50.2 (1000.0 sd); 2 of 7 points outside.");
  blocked.phases[3] = {0};
  EXPECT_NE(HandWorked().Check(blocked).Summary().find(
                "the read lasted 1 point where the reference's lasted 5 to 5; first left"),
            std::string::npos);
}

// With no floor and no spread at fill position 1 the half-width is zero, so any difference gives
// infinite deviations and a summary that says so.
TEST(SignatureCheck, ANarrowEnvelopeWithNoSpreadAndNoFloorStillGivesAnAnswer) {
  const SignatureCheck noFloor(SignatureReference::Make(GoodTests(), 0, {.floorShare = 0}));
  SignatureCurve test = AtTheMeans();
  test.phases[1][1] = 50.001;
  const SignatureVerdict verdict = noFloor.Check(test);
  ASSERT_EQ(verdict.points.size(), 1u);
  EXPECT_TRUE(std::isinf(verdict.points.front().deviations));
  EXPECT_NE(verdict.Summary().find("(the reference has no spread there)"), std::string::npos);
}

// The reference is for part 12, so a part 13 curve throws SignatureError.
TEST(SignatureCheck, RefusesATestOfAnotherPart) {
  SignatureCurve other = AtTheMeans();
  other.partNumber = 13;
  EXPECT_THROW(HandWorked().Check(other), SignatureError);
}

}  // namespace
}  // namespace history
