#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "records/test_file_reader.h"

namespace history {

// The phases of a test that a signature compares: zero time, fill, stabilisation, read.
enum class SignaturePhase { kZero, kFill, kStab, kRead };
inline constexpr std::size_t kSignaturePhases = 4;
inline constexpr std::array<SignaturePhase, kSignaturePhases> kAllSignaturePhases = {
    SignaturePhase::kZero, SignaturePhase::kFill, SignaturePhase::kStab, SignaturePhase::kRead};

char PhaseLetter(SignaturePhase phase);       // "Z", "F", "S", "R" as in the file
const char* PhaseName(SignaturePhase phase);  // "zero time", "fill", ...

// One stored test's curve as a signature sees it: its flows in flow units, as the history
// computes them, split by phase, each phase's points counted from the phase's start.
struct SignatureCurve {
  std::string name;  // the test's file
  double partNumber = 0;
  std::array<std::vector<double>, kSignaturePhases> phases;
  double fullScale = 0;        // the file's full scale flow
  double secondsPerPoint = 0;  // as the chart's time axis reads it

  const std::vector<double>& Flows(SignaturePhase phase) const {
    return phases[static_cast<std::size_t>(phase)];
  }
};

// The curve of a read test data file. A phase is the first run of data lines with its
// letter (a file of continuous plotting can hold several tests; the first one counts).
// Throws SignatureError when the file's scale cannot place a flow or it holds no phase.
SignatureCurve CurveOf(const std::string& name, const records::StoredTestFile& file);

// The same from a file's text; a damaged file throws SignatureError with the reader's reason.
SignatureCurve CurveOfText(const std::string& name, const std::string& text);

}  // namespace history
