/*
 * Tests turning a stored test file's text into one flow curve per phase, and the errors given when
 * a file yields no curve. FileOf builds a file on a fixed chart scale, and CurveOfText parses the
 * formatted text back. The expected flows are traced by hand from the formula in the comment above
 * FileOf.
 */
#include "history/signature_curve.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "history/signature_error.h"
#include "records/test_file_writer.h"

namespace history {
namespace {

// Chart maximum 1490 over a flow zero line at 490, full scale 10: a flow is a hundredth of
// (chart value + offset - 490). Two chart positions a line at 0.5 s a division: 0.1 s a line.
records::SavedTest FileOf(std::vector<records::DataLine> data, double fullScale = 10) {
  records::SavedTest test;
  test.header =
      "Part #12  ,Set Pressure: 10.0 PSI,  Cal Leak: 10.6 SCCM,  Monday, December 08, "
      "2003,  3:45:12 PM";
  test.scale = {1490, 390, 490, 0.5, fullScale};
  test.setUp = {12, 5, 5, 10, 4.01, 10, 10};
  test.limits = {5, 10.6, 490, 10, 20, 1};
  test.testSeries = "A1";
  test.data = std::move(data);
  return test;
}

// With offset 10 over zero 490: 500 gives 0.2, 3490 gives 30.1, 1490 gives 10.1, 590 gives 1.1,
// and 480 and 530 give 0 and 0.5. The Y line belongs to no phase, and the F after the read starts
// a second test, so it is left out.
TEST(SignatureCurve, SplitsATestFileByPhaseInFlowUnits) {
  const std::string text = records::FormatTestFile(FileOf({
      {0, 480, 10, "Y"},
      {2, 500, 10, "Z"},
      {4, 3490, 10, "F"},
      {6, 1490, 10, "F"},
      {8, 590, 10, "S"},
      {10, 480, 10, "R"},
      {12, 530, 10, "R"},
      {14, 2000, 10, "F"},  // a second test in a file of continuous plotting
      {0, 0, 0, ""},
  }));
  const SignatureCurve curve = CurveOfText("1208A1.3", text);
  EXPECT_EQ(curve.name, "1208A1.3");
  EXPECT_EQ(curve.partNumber, 12);
  EXPECT_EQ(curve.fullScale, 10);
  EXPECT_NEAR(curve.secondsPerPoint, 0.1, 1e-7);
  using testing::DoubleNear;
  using testing::Pointwise;
  EXPECT_THAT(curve.Flows(SignaturePhase::kZero), Pointwise(DoubleNear(1e-12), {0.2}));
  EXPECT_THAT(curve.Flows(SignaturePhase::kFill), Pointwise(DoubleNear(1e-12), {30.1, 10.1}));
  EXPECT_THAT(curve.Flows(SignaturePhase::kStab), Pointwise(DoubleNear(1e-12), {1.1}));
  EXPECT_THAT(curve.Flows(SignaturePhase::kRead), Pointwise(DoubleNear(1e-12), {0.0, 0.5}));
}

// Each expected message is found within the error text. The first case expects the error to begin
// with the file's name and a colon; a full scale of 0 gives no flow; a file of only Y lines has no
// phase data.
TEST(SignatureCurve, AFileThatGivesNoCurveSaysWhy) {
  const std::pair<std::string, std::string> cases[] = {
      {"not a test file", "1208A1.4: "},
      {records::FormatTestFile(FileOf({{0, 600, 0, "R"}}, 0)), "its scale gives no flow"},
      {records::FormatTestFile(FileOf({{0, 600, 0, "Y"}, {0, 0, 0, ""}})),
       "no data line of zero time, fill, stabilisation or read"},
  };
  for (const auto& [text, says] : cases) {
    try {
      CurveOfText("1208A1.4", text);
      ADD_FAILURE() << "made a curve; expected: " << says;
    } catch (const SignatureError& error) {
      EXPECT_NE(std::string(error.what()).find(says), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace history
