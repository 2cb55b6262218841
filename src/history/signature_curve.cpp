/*
 * Turns a read test data file into per-phase flow lists for signature checks. Each data line's
 * one-letter status picks its phase. A phase closes the first time a line of another status
 * follows it, so later runs of the same letter are dropped. Flows come from the file's flow scale,
 * and seconds per point from the chart's seconds per division and the step between data lines. A
 * file with no usable scale or no phase line throws SignatureError, and a reader error is rethrown
 * as one.
 */
#include "history/signature_curve.h"

#include <optional>

#include "history/flow_scale.h"
#include "history/signature_error.h"

namespace history {
namespace {

// Ten chart positions to a division.
constexpr double kPositionsPerDivision = 10;

std::optional<std::size_t> PhaseOfLetter(const std::string& status) {
  for (SignaturePhase phase : kAllSignaturePhases) {
    // A status of any length other than one, or an unknown letter, maps to no phase; such a line
    // still ends the phase before it.
    if (status.size() == 1 && status[0] == PhaseLetter(phase)) {
      return static_cast<std::size_t>(phase);
    }
  }
  return std::nullopt;
}

// The chart positions one data line moves on: the first step forward between two lines.
int PositionStep(const std::vector<records::DataLine>& data) {
  for (std::size_t i = 1; i < data.size(); ++i) {
    if (data[i].status.empty()) break;
    if (data[i].x > data[i - 1].x) return data[i].x - data[i - 1].x;
  }
  // With no forward step before the data ends or before a line with an empty status, each line
  // counts as one position.
  return 1;
}

}  // namespace

char PhaseLetter(SignaturePhase phase) {
  switch (phase) {
    case SignaturePhase::kZero:
      return 'Z';
    case SignaturePhase::kFill:
      return 'F';
    case SignaturePhase::kStab:
      return 'S';
    case SignaturePhase::kRead:
      break;
  }
  return 'R';
}

const char* PhaseName(SignaturePhase phase) {
  switch (phase) {
    case SignaturePhase::kZero:
      return "zero time";
    case SignaturePhase::kFill:
      return "fill";
    case SignaturePhase::kStab:
      return "stabilisation";
    case SignaturePhase::kRead:
      break;
  }
  return "read";
}

SignatureCurve CurveOf(const std::string& name, const records::StoredTestFile& file) {
  const std::optional<FlowScale> scale = FlowScale::Of(file);
  if (!scale) {
    throw SignatureError(name +
                         ": its scale gives no flow (full scale 0, or the chart maximum "
                         "on the flow zero)");
  }
  SignatureCurve curve;
  curve.name = name;
  curve.partNumber = file.values.PartNumber;
  curve.fullScale = scale->FullScale();
  // Example: 5 s a division over ten positions, with lines two positions apart, gives 5 / 10 * 2 =
  // 1 s a point.
  curve.secondsPerPoint = file.scale.secPerDiv / kPositionsPerDivision * PositionStep(file.data);
  std::array<bool, kSignaturePhases> ended{};
  std::optional<std::size_t> previous;
  for (const records::DataLine& line : file.data) {
    const std::optional<std::size_t> phase = PhaseOfLetter(line.status);
    // Example: statuses Z Z F Z keep only the first two Z flows; the last Z arrives after Z was
    // ended by F.
    if (previous && phase != previous) ended[*previous] = true;
    previous = phase;
    if (phase && !ended[*phase]) curve.phases[*phase].push_back(scale->FlowOf(line));
  }
  bool any = false;
  // An empty phase is allowed as long as some phase has a flow.
  for (const auto& flows : curve.phases) any = any || !flows.empty();
  if (!any) throw SignatureError(name + ": no data line of zero time, fill, stabilisation or read");
  return curve;
}

SignatureCurve CurveOfText(const std::string& name, const std::string& text) {
  try {
    return CurveOf(name, records::ReadTestFile(text));
  } catch (const records::TestFileError& error) {
    throw SignatureError(name + ": " + error.what());
  }
}

}  // namespace history
