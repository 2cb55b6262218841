#pragma once

#include <string>

#include "history/signature_text.h"
#include "history/test_index.h"
#include "records/test_file_writer.h"

namespace history {

// The text of a stored test of `part` on the scale of signature_curve_test (a flow is a
// hundredth of chart value + 10 - 490, a tenth of a second a line): ten points of zero time,
// twenty of fill, fifteen of stabilisation and fifteen of read. `variant` moves each point by
// a count or two, as good tests differ; a blocked fill lets a twentieth of the flow through.
inline std::string SignatureFileText(int variant, bool blockedFill = false, double part = 12) {
  records::SavedTest test;
  test.header = "Part #" + std::to_string(static_cast<int>(part)) +
                "  ,Set Pressure: 10.0 PSI,  Cal Leak: 10.6 SCCM,  Monday, December 08, 2003,  "
                "3:45:12 PM";
  test.scale = {1490, 390, 490, 0.5, 10};
  test.setUp = {part, 5, 5, 10, 4.01, 10, 10};
  test.limits = {5, 10.6, 490, 10, 20, 1};
  test.testSeries = "A1";
  std::int16_t x = 0;
  auto add = [&](double y, const char* phase) {
    y += (variant + x / 2) % 3 - 1;
    test.data.push_back({x, static_cast<std::int16_t>(y), 10, phase});
    x = static_cast<std::int16_t>(x + 2);
  };
  for (int i = 0; i < 10; ++i) add(482, "Z");
  for (int i = 0; i < 20; ++i) add(480 + (blockedFill ? 7.5 : 150) * i, "F");
  for (int i = 0; i < 15; ++i) add(500 + 1000.0 / (i + 1), "S");
  for (int i = 0; i < 15; ++i) add(485, "R");
  test.data.push_back({0, 0, 0, ""});
  return records::FormatTestFile(test);
}

// The reference of part 12 made from SignatureFileText's good variants 0 to 9.
inline KeptReference GoodReference(std::int64_t madeMs) {
  std::vector<SignatureCurve> curves;
  for (int i = 0; i < 10; ++i) {
    curves.push_back(CurveOfText("1208A1." + std::to_string(i), SignatureFileText(i)));
  }
  return {12, madeMs, SignatureText(SignatureReference::Make(curves, madeMs))};
}

}  // namespace history
