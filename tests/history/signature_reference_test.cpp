/*
 * Checks the signature reference built from the fixture's ten hand-worked tests: its envelope of
 * mean plus or minus k standard deviations per point position, held no narrower than a floor; its
 * refusal of unfit input; and its round trip through text. Make takes the curves, a made-at time
 * in milliseconds and optional settings, and throws SignatureError on bad input. Each refusal is
 * matched by a substring of the error's message. SignatureText and SignatureFromText must give
 * back equal Values, and a damaged text must name the line or token that failed.
 */
#include "history/signature_reference.h"

#include <gtest/gtest.h>

#include "history/signature_error.h"
#include "history/signature_fixture.h"
#include "history/signature_text.h"

namespace history {
namespace {

// With default settings, k is 4 and the floor is 2 % of the full scale of 10, as worked in
// GoodTests.
TEST(SignatureReference, EnvelopeIsMeanPlusMinusKDeviationsNeverNarrowerThanTheFloor) {
  const SignatureReference reference = SignatureReference::Make(GoodTests(), 1765627200000);
  const PhaseEnvelope& fill = reference.Phase(SignaturePhase::kFill);
  // There are four positions because the longest fill has four points; only the last test has the
  // fourth.
  ASSERT_EQ(fill.mean.size(), 4u);
  struct Expected {
    double mean;
    double sd;
    double halfWidth;
  };
  // Positions 1 and 3 have sd 0, so the floor of 0.2 sets their half-width rather than 4 × sd.
  const Expected expected[] = {
      {100, 1.1547, 4.6188}, {50, 0, 0.2}, {10, 3.4641, 13.8564}, {7, 0, 0.2}};
  for (std::size_t p = 0; p < 4; ++p) {
    SCOPED_TRACE("fill position " + std::to_string(p));
    EXPECT_NEAR(fill.mean[p], expected[p].mean, 1e-9);
    EXPECT_NEAR(fill.sd[p], expected[p].sd, 1e-4);
    EXPECT_NEAR(reference.HalfWidth(SignaturePhase::kFill, p), expected[p].halfWidth, 1e-4);
  }
  // The shortest fill has three points and the longest has four, so the envelope records both
  // lengths.
  EXPECT_EQ(fill.Shortest(), 3);
  EXPECT_EQ(fill.Longest(), 4);
  // The read points are 0.1 d, so the sd is 0.11547 and the half-width is 4 × 0.11547 = 0.46188.
  EXPECT_NEAR(reference.HalfWidth(SignaturePhase::kRead, 2), 0.46188, 1e-5);
  // No test has zero-time points, so the zero phase has no positions and a longest length of 0.
  EXPECT_TRUE(reference.Phase(SignaturePhase::kZero).mean.empty());
  EXPECT_EQ(reference.Phase(SignaturePhase::kZero).Longest(), 0);

  EXPECT_EQ(reference.PartNumber(), 12);
  EXPECT_EQ(reference.Values().tests.size(), 10u);
  // The fixture numbers its tests from 1208A1.1, so the first name kept is that of the first curve
  // given.
  EXPECT_EQ(reference.Values().tests.front(), "1208A1.1");
  EXPECT_EQ(reference.Values().madeAtMs, 1765627200000);

  // The half-width is recomputed from the kept means and deviations. With k = 3, position 0 gives
  // 3 × 1.1547 = 3.4641. A floor share of 0.1 of full scale 10 lifts the zero-sd position 1 to
  // exactly 1.0.
  const SignatureReference wide = reference.WithSettings({.k = 3, .floorShare = 0.1});
  EXPECT_NEAR(wide.HalfWidth(SignaturePhase::kFill, 0), 3.4641, 1e-4);
  EXPECT_NEAR(wide.HalfWidth(SignaturePhase::kFill, 1), 1.0, 1e-12);
}

TEST(SignatureReference, RefusesWhatMakesNoReferenceSayingWhy) {
  std::vector<SignatureCurve> nine = GoodTests();
  nine.pop_back();
  std::vector<SignatureCurve> twoParts = GoodTests();
  // Index 4 is 1208A1.5, so the message names the first test and the first one that differs.
  twoParts[4].partNumber = 13;
  std::vector<SignatureCurve> twoScales = GoodTests();
  // Index 7 is 1208A1.8, the first test whose full scale differs from 1208A1.1's.
  twoScales[7].fullScale = 20;
  struct Case {
    std::vector<SignatureCurve> tests;
    SignatureSettings settings;
    std::string says;
  };
  // An empty list is refused on the count alone, reported as 0 chosen.
  const Case cases[] = {
      {nine, {}, "at least 10 good tests; 9 chosen"},
      {{}, {}, "at least 10 good tests; 0 chosen"},
      {twoParts, {}, "different part numbers (12 in 1208A1.1, 13 in 1208A1.5)"},
      {twoScales, {}, "different full scales (10 in 1208A1.1, 20 in 1208A1.8)"},
      {GoodTests(), {.k = 0}, "k must be above 0"},
      {GoodTests(), {.floorShare = -0.01}, "the floor and the length margin 0 or above"},
  };
  for (const Case& c : cases) {
    try {
      SignatureReference::Make(c.tests, 0, c.settings);
      ADD_FAILURE() << "made a reference; expected: " << c.says;
    } catch (const SignatureError& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
}

// Non-default settings are used so the round trip shows they are written and read back, not
// replaced by defaults.
TEST(SignatureText, ReadsBackWhatItWrote) {
  const SignatureReference reference = SignatureReference::Make(
      GoodTests(), 1765627200000, {.k = 3.5, .floorShare = 0.015, .lengthMargin = 0.3});
  const std::string text = SignatureText(reference);
  EXPECT_EQ(text.rfind("KM4400 signature reference 1\npart 12\nmade 1765627200000\nk 3.5\n", 0),
            0u);
  // The zero phase is written with 0 points and a lengths row holding one entry per test, all ten
  // of them 0.
  EXPECT_NE(text.find("test 1208A1.10\nphase Z 0\nlengths 0 0 0 0 0 0 0 0 0 0\nphase F 4\n"),
            std::string::npos);
  EXPECT_EQ(SignatureFromText(text).Values(), reference.Values());
}

TEST(SignatureText, DamagedTextSaysWhichLine) {
  const std::string good = SignatureText(SignatureReference::Make(GoodTests(), 0));
  const std::size_t atFill = good.find("phase F");
  std::string badNumber = good;
  badNumber.replace(badNumber.find("k 4"), 3, "k four");
  std::string hugeLength = good;
  // The first 11 characters, "lengths 3 3", are replaced so the first length becomes 1e300, far
  // outside the allowed whole-number range.
  hugeLength.replace(hugeLength.find("lengths 3 3"), 11, "lengths 1e300 3");
  // The cut texts stop just before the "phase F" line and just before the last four characters,
  // where "end" is.
  const std::pair<std::string, std::string> cases[] = {
      {"", "line 1: \"KM4400 signature reference 1\" expected"},
      {"some other file\n", "\"KM4400 signature reference 1\" expected"},
      {good.substr(0, atFill), "ends before \"phase\""},
      {good.substr(0, good.size() - 4), "ends before \"end\""},
      {badNumber, "line 4: \"four\" is not a number"},
      {hugeLength, "\"1e300\" is not a whole number from 0 to 100000"},
  };
  for (const auto& [text, says] : cases) {
    try {
      SignatureFromText(text);
      ADD_FAILURE() << "read a reference; expected: " << says;
    } catch (const SignatureError& error) {
      EXPECT_NE(std::string(error.what()).find(says), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace history
