// The live signature check on hand-worked points: a reference of part 12 at full scale 10 and
// a tenth of a second a point, on a chart whose flow zero is at 490 and full scale at 1775, so
// a flow f is drawn at 490 + 128.5 f.
#include "history/live_signature_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/held_signature_references.h"

namespace {

using history::LivePoint;

constexpr double kCountsPerFlow = 128.5;

history::PhaseEnvelope Phase(std::vector<double> mean, double sd, std::vector<int> lengths) {
  return {mean, std::vector<double>(mean.size(), sd), std::move(lengths)};
}

// Floor 0.2 (2 % of 10), k 4: a spread of 0.1 gives a half-width of 0.4, none gives the floor.
history::SignatureReference Reference(double fullScale = 10) {
  history::SignatureReference::Stored s;
  s.partNumber = 12;
  s.fullScale = fullScale;
  s.secondsPerPoint = 0.1;
  s.phases = {Phase({0, 0, 0}, 0, {3, 3}), Phase({1, 2, 3, 4, 5}, 0.1, {5, 5}),
              Phase({5, 5}, 0, {2, 2}), Phase(std::vector<double>(10, 5), 0, {10, 10})};
  return history::SignatureReference(s);
}

std::int16_t CountOf(double flow) { return static_cast<std::int16_t>(490 + kCountsPerFlow * flow); }

bool Packet(history::LiveSignatureCheck& check, const std::string& status, double part) {
  return check.Packet(status, [part] { return part; });
}

class LiveSignatureCheckTest : public ::testing::Test {
 protected:
  LiveSignatureCheckTest() { references.Hold(Reference()); }

  // A packet of `status` stored at the next position with `flow`.
  bool Point(const std::string& status, double flow, std::int32_t offset = 0) {
    Packet(check, status, part);
    LivePoint point{x, static_cast<std::int16_t>(CountOf(flow) - offset), offset,
                    static_cast<std::int16_t>(x + 1)};
    ++x;
    return check.Point(status, point);
  }
  void Phase(const std::string& status, const std::vector<double>& flows) {
    for (double flow : flows) Point(status, flow);
  }
  // A whole good test up to its read phase.
  void GoodStart() {
    Packet(check, "Y", part);
    Phase("Z", {0, 0.1, -0.1});
    Phase("F", {1, 2, 3, 4, 5});
    Phase("S", {5, 5});
  }

  history::HeldSignatureReferences references;
  history::LiveChartScale scale{490, 1775, 10, 0.1, 1, 1775, 233, true};
  history::LiveSignatureCheck check{references, [this] { return scale; }};
  double part = 12;
  std::int16_t x = 0;
};

TEST_F(LiveSignatureCheckTest, AGoodTestStaysWithinAndEachBegunPhaseGetsItsBand) {
  GoodStart();
  EXPECT_EQ(check.Line(), "Within signature so far");
  EXPECT_FALSE(check.Outside());
  ASSERT_EQ(check.Bands().size(), 3u);
  // The fill's first position: mean 1 ± 0.4, at the position it was drawn.
  const history::EnvelopeBand& fill = check.Bands()[1];
  ASSERT_EQ(fill.points.size(), 5u);
  EXPECT_FLOAT_EQ(fill.points[0].x, 3);
  EXPECT_FLOAT_EQ(fill.points[0].low, 490 + 0.6f * 128.5f);
  EXPECT_FLOAT_EQ(fill.points[0].high, 490 + 1.4f * 128.5f);
  EXPECT_FLOAT_EQ(fill.points[4].x, 7);
  EXPECT_FLOAT_EQ(fill.top, 1775);
  EXPECT_FLOAT_EQ(fill.bottom, 233);
  // The zero time's half-width is the floor.
  EXPECT_FLOAT_EQ(check.Bands()[0].points[0].high, 490 + 0.2f * 128.5f);
}

TEST_F(LiveSignatureCheckTest, TheFirstPointOutsideIsSaidOnceWithWhereAndHowFar) {
  Packet(check, "Y", part);
  Phase("Z", {0, 0, 0});
  Phase("F", {1, 2});
  // Fill position 2: mean 3, half-width 0.4, spread 0.1; 0.6 away is 6 deviations.
  EXPECT_TRUE(Point("F", 3.6));
  EXPECT_EQ(check.Line(), "Outside signature: fill at 0.2 s, 6.0 sd");
  EXPECT_TRUE(check.Outside());
  EXPECT_FALSE(Point("F", 0)) << "said once";
  EXPECT_EQ(check.Line(), "Outside signature: fill at 0.2 s, 6.0 sd");
  EXPECT_EQ(check.Bands().size(), 2u);
  Point("S", 5);
  EXPECT_EQ(check.Bands().size(), 3u) << "the bands go on being drawn";
}

TEST_F(LiveSignatureCheckTest, TheOffsetSavedWithAPointCountsInItsFlowAndMovesTheBand) {
  Packet(check, "Y", part);
  Point("Z", 0, 10);  // drawn 10 counts lower: the same flow once the offset is added
  Point("Z", 0.19, 10);
  EXPECT_FALSE(check.Outside());
  EXPECT_FLOAT_EQ(check.Bands()[0].points[0].low, 490 - 0.2f * 128.5f - 10);
  Point("Z", 0.3, 10);  // 38 counts up: flow 0.2957, the floor's 0.05 a deviation
  EXPECT_EQ(check.Line(), "Outside signature: zero time at 0.2 s, 5.9 sd");
}

TEST_F(LiveSignatureCheckTest, APhaseMuchLongerOrShorterThanTheReferencesIsOutside) {
  GoodStart();
  Phase("R", std::vector<double>(7, 5));
  EXPECT_FALSE(check.Outside());
  Packet(check, "Y", part);  // the read ends after 7 points; the shortest was 10, margin 2
  EXPECT_EQ(check.Line(),
            "Outside signature: read ended after 0.7 s, the reference's shortest 1.0 s");

  x = 0;
  Packet(check, "Y", part);
  Phase("Z", {0, 0, 0});
  Phase("F", {1, 2, 3, 4, 5, 9, 9});  // past the fill's 5 points there is no envelope
  EXPECT_FALSE(check.Outside()) << "7 points is within the margin of 2";
  Point("F", 9);
  EXPECT_EQ(check.Line(), "Outside signature: fill longer than the reference's 0.5 s");
}

TEST_F(LiveSignatureCheckTest, ANewTestStartsAfresh) {
  Packet(check, "Y", part);
  Phase("Z", {0, 0, 1});
  EXPECT_TRUE(check.Outside());
  Packet(check, "Y", part);
  EXPECT_TRUE(Packet(check, "Z", part));
  EXPECT_FALSE(check.Outside());
  EXPECT_TRUE(check.Bands().empty());
  EXPECT_EQ(check.Line(), "Within signature so far");
}

TEST_F(LiveSignatureCheckTest, AfterTheChartIsTakenTheNextTestIsCheckedFromItsStart) {
  GoodStart();
  check.Forget();  // a stored test graphed
  EXPECT_TRUE(check.Bands().empty());
  EXPECT_EQ(check.Line(), "");
  Phase("R", {9});  // plotting starts again in the middle of a test
  EXPECT_TRUE(check.Bands().empty());
  Packet(check, "Y", part);
  Point("Z", 0);
  EXPECT_EQ(check.Bands().size(), 1u);
  EXPECT_EQ(check.Line(), "Within signature so far");
}

TEST_F(LiveSignatureCheckTest, NothingIsCheckedOrDrawnWithoutAReferenceOrAWholeTest) {
  part = 13;  // no reference
  GoodStart();
  EXPECT_EQ(check.Line(), "");
  EXPECT_TRUE(check.Bands().empty());

  part = 12;
  history::LiveSignatureCheck late{references, [this] { return scale; }};
  Packet(late, "F", part);  // plotting began in the middle of a test
  EXPECT_FALSE(late.Point("F", {0, CountOf(9), 0, 1}));
  EXPECT_TRUE(late.Bands().empty());
  EXPECT_EQ(late.Line(), "");
}

TEST_F(LiveSignatureCheckTest, AChartThatCannotBeReadAgainstTheReferenceSaysWhy) {
  struct Case {
    const char* what;
    history::LiveChartScale scale;
    const char* line;
  };
  const Case cases[] = {
      {"another full scale",
       {490, 1775, 5, 0.1, 1, 1775, 233, true},
       "Signature not checked: full scale flow 5, the reference's 10"},
      {"another time scale",
       {490, 1775, 10, 0.2, 2, 1775, 233, true},
       "Signature not checked: 0.2 s a point on the chart, 0.1 s in the reference"},
      {"no span",
       {490, 490, 10, 0.1, 1, 1775, 233, true},
       "Signature not checked: the chart's scale gives no flow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scale = c.scale;
    x = 0;
    GoodStart();
    Phase("R", {9, 9});
    EXPECT_EQ(check.Line(), c.line);
    EXPECT_FALSE(check.Outside());
    EXPECT_TRUE(check.Bands().empty());
    Packet(check, "Y", part);
  }
}

TEST_F(LiveSignatureCheckTest, BeforeTheFirstReadPhaseSetsTheScaleOnlyTheReadIsChecked) {
  scale.set = false;
  Packet(check, "Y", part);
  Phase("Z", {3, 3, 3});
  EXPECT_EQ(check.Line(),
            "Signature checked from the read phase on: the chart's scale is set there");
  Phase("F", {1, 2, 3, 4, 5});
  Phase("S", {5, 5});
  scale.set = true;
  Point("R", 5);
  EXPECT_EQ(check.Line(), "Within signature so far");
  EXPECT_EQ(check.Bands().size(), 1u);
  Point("R", 6);
  EXPECT_EQ(check.Line(), "Outside signature: read at 0.1 s, 20.0 sd");
}

TEST_F(LiveSignatureCheckTest, AtARestartTheBandFollowsTheChartBackToTheOrigin) {
  Packet(check, "Y", part);
  Packet(check, "Z", part);
  // Automatic retriggering: the first point is stored where the last test ended, the next
  // ones from position 0.
  check.Point("Z", {305, CountOf(0), 0, 0});
  ASSERT_EQ(check.Bands().size(), 1u);
  const auto& points = check.Bands()[0].points;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_FLOAT_EQ(points[0].x, 0);
  EXPECT_FLOAT_EQ(points[1].x, 1);
}

}  // namespace
