/*
 * Checks one finished test's curve against the reference of its part and gathers every departure
 * into a verdict. Check refuses a test of another part, then runs each phase in turn. For each
 * phase, CheckPhase records a length outside when the test's point count strays past the
 * reference's shortest-to-longest range widened by the margin. It also records a point for every
 * position, up to the shorter of test and envelope, whose flow lies beyond the envelope's
 * half-width.
 */
#include "history/signature_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "history/signature_error.h"

namespace history {

SignatureVerdict SignatureCheck::Check(const SignatureCurve& test) const {
  if (test.partNumber != reference_.PartNumber()) {
    std::ostringstream what;
    what << test.name << " is a test of part " << test.partNumber << ", not of part "
         << reference_.PartNumber() << " whose reference it was checked against.";
    throw SignatureError(what.str());
  }
  SignatureVerdict verdict;
  verdict.test = test.name;
  verdict.partNumber = test.partNumber;
  // Every phase is checked even after one is outside, so the verdict lists all lengths and points
  // outside, not just the first.
  for (SignaturePhase phase : kAllSignaturePhases) CheckPhase(test, phase, verdict);
  return verdict;
}

void SignatureCheck::CheckPhase(const SignatureCurve& test, SignaturePhase phase,
                                SignatureVerdict& verdict) const {
  const PhaseEnvelope& envelope = reference_.Phase(phase);
  const std::vector<double>& flows = test.Flows(phase);
  const int length = static_cast<int>(flows.size());
  const int margin = reference_.LengthMargin(phase);
  // Example: reference lengths 20 to 24 with lengthMargin 0.1 give a margin of max(2, ceil(2.4)) =
  // 3, so 17 to 27 points are within.
  if (length < envelope.Shortest() - margin || length > envelope.Longest() + margin) {
    verdict.lengths.push_back({phase, length, envelope.Shortest(), envelope.Longest()});
  }
  const double k = reference_.Settings().k;
  // Positions past the reference's longest test have no mean, so only the length check covers
  // them.
  const std::size_t reached = std::min(flows.size(), envelope.mean.size());
  for (std::size_t position = 0; position < reached; ++position) {
    ++verdict.pointsChecked;
    const double flow = flows[position];
    const double mean = envelope.mean[position];
    const double halfWidth = reference_.HalfWidth(phase, position);
    if (std::abs(flow - mean) <= halfWidth) continue;
    // A floor of 0 with a deviation of 0 leaves no width: any difference is infinitely far.
    const double unit = halfWidth / k;
    // The distance is given in units of halfWidth / k, which is the deviation itself unless the
    // floor made the width. Example: k 4, half-width 0.4 and a flow 0.6 from the mean read as 6.0
    // sd.
    verdict.points.push_back(
        {phase, static_cast<int>(position), static_cast<double>(position) * test.secondsPerPoint,
         flow, mean - halfWidth, mean + halfWidth,
         unit > 0 ? std::abs(flow - mean) / unit : std::numeric_limits<double>::infinity()});
  }
}

}  // namespace history
