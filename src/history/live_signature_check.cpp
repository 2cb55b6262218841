/*
 * Checks a test's live trace against its part's signature reference as the chart stores each
 * point. Packet watches the statuses: a ready packet, then a phase letter, begins a test, and the
 * next ready packet ends it. Point tracks phase changes. It begins each phase once, by holding the
 * chart's scale against the reference and placing that phase's band, then compares each point's
 * flow with the envelope. The first point or phase length found outside sets the operator line
 * through Leave, and nothing later replaces it until the next test.
 */
#include "history/live_signature_check.h"

#include <cmath>

#include "core/numbers.h"

namespace history {
namespace {

constexpr const char* kWithin = "Within signature so far";
constexpr const char* kScaleNotSet =
    "Signature checked from the read phase on: the chart's scale is set there";

// A status is a phase only when it is exactly one character equal to a phase's letter; any other
// status gives none, which Point treats as lying between phases.
std::optional<std::size_t> PhaseOfStatus(const std::string& status) {
  for (SignaturePhase phase : kAllSignaturePhases) {
    if (status.size() == 1 && status[0] == PhaseLetter(phase)) {
      return static_cast<std::size_t>(phase);
    }
  }
  return std::nullopt;
}

// Why the chart's flows cannot be held against the reference; empty when they can.
std::string Mismatch(const LiveChartScale& scale, const SignatureReference& reference) {
  const SignatureReference::Stored& r = reference.Values();
  // A zero full scale, or a chart max equal to the flow zero, would divide by zero in BandOf and
  // CheckPoint.
  if (scale.fullScale == 0 || scale.chartMax == scale.flowZeroY) {
    return "Signature not checked: the chart's scale gives no flow";
  }
  if (scale.fullScale != r.fullScale) {
    return "Signature not checked: full scale flow " + core::NumberText(scale.fullScale) +
           ", the reference's " + core::NumberText(r.fullScale);
  }
  // Seconds per point must agree within a millionth of the reference's: 0.10000005 s against 0.1 s
  // passes, 0.2 s against 0.1 s does not.
  if (std::abs(scale.secondsPerPoint - r.secondsPerPoint) > 1e-6 * r.secondsPerPoint) {
    return "Signature not checked: " + core::NumberText(scale.secondsPerPoint) +
           " s a point on the chart, " + core::NumberText(r.secondsPerPoint) +
           " s in the reference";
  }
  return {};
}

// The envelope of one phase in chart values, for the trace as drawn: without the offset that
// the flows include. Position p is drawn where the chart puts it: the first where it was
// stored, the rest from the next position on (the chart may have restarted at the origin).
EnvelopeBand BandOf(const SignatureReference& reference, SignaturePhase phase,
                    const LiveChartScale& scale, const LivePoint& first) {
  const PhaseEnvelope& envelope = reference.Phase(phase);
  // Chart units per unit of flow: chart max 700, flow zero 100 and full scale 50 give 12.
  const double perFlow = (scale.chartMax - scale.flowZeroY) / scale.fullScale;
  const double base = scale.flowZeroY - first.offset;
  const int step = scale.timeMultiplier;
  EnvelopeBand band;
  band.top = static_cast<float>(scale.top);
  band.bottom = static_cast<float>(scale.bottom);
  for (std::size_t p = 0; p < envelope.mean.size(); ++p) {
    // With first.x 10, first.next 12 and a multiplier of 2, positions 0, 1 and 2 go to x 10, 12
    // and 14.
    const int x = p == 0 ? first.x : first.next + static_cast<int>(p - 1) * step;
    if (p == 0 && first.x + step != first.next) continue;  // drawn apart from the rest
    if (x > 770) break;
    const double half = reference.HalfWidth(phase, p);
    const double mean = envelope.mean[p];
    band.points.push_back({static_cast<float>(x),
                           static_cast<float>(base + (mean - half) * perFlow),
                           static_cast<float>(base + (mean + half) * perFlow)});
  }
  return band;
}

}  // namespace

LiveSignatureCheck::LiveSignatureCheck(const SignatureReferences& references,
                                       std::function<LiveChartScale()> scale)
    : references_(references), scaleOf_(std::move(scale)) {}

bool LiveSignatureCheck::Packet(const std::string& status,
                                const std::function<double()>& partNumber) {
  // A ready packet ends any test under way and allows the next phase status to begin a test seen
  // from its start.
  if (status == "Y") {
    sawReady_ = true;
    if (!running_) return false;
    running_ = false;
    return EndPhase();
  }
  // The part number is asked for only when a test really begins.
  if (running_ || !sawReady_ || !PhaseOfStatus(status)) return false;
  Begin(partNumber());
  return true;
}

void LiveSignatureCheck::Begin(double partNumber) {
  Reset(references_.Of(partNumber));
  running_ = true;
  // Reset clears the line, so a part without a reference shows nothing.
  line_ = reference_ ? kWithin : "";
}

void LiveSignatureCheck::Reset(std::shared_ptr<const SignatureReference> reference) {
  reference_ = std::move(reference);
  phase_.reset();
  position_ = 0;
  ended_ = {};
  checking_ = false;
  bands_.clear();
  // Bumped even when the bands were already empty, so every new test is redrawn.
  ++bandsVersion_;
  outside_ = false;
  line_.clear();
}

void LiveSignatureCheck::Forget() {
  Reset(nullptr);
  running_ = false;
  sawReady_ = false;
}

bool LiveSignatureCheck::Point(const std::string& status, const LivePoint& point) {
  if (!running_ || !reference_) return false;
  const std::optional<std::size_t> phase = PhaseOfStatus(status);
  bool changed = false;
  // Any change of status, including to a non-phase status, closes the phase under way. A phase
  // already ended in this test is not begun again, so a repeated phase letter goes unchecked.
  if (phase != phase_) {
    changed = EndPhase();
    phase_ = phase;
    position_ = 0;
    if (phase && !ended_[*phase]) changed = BeginPhase(*phase, point) || changed;
  }
  if (phase && checking_) changed = CheckPoint(*phase, point) || changed;
  // Counts every point of the phase, including those after Leave, so phase lengths are measured in
  // points.
  ++position_;
  return changed;
}

bool LiveSignatureCheck::BeginPhase(std::size_t phase, const LivePoint& point) {
  const std::string before = line_;
  scale_ = scaleOf_();
  // The phase stays unchecked for this test: EndPhase marks it ended without checking_ having been
  // set.
  if (!scale_.set) {
    if (!outside_) line_ = kScaleNotSet;
    return line_ != before;
  }
  if (std::string why = Mismatch(scale_, *reference_); !why.empty()) {
    // The trace cannot be read against this reference: nothing more is said of it.
    if (!outside_) line_ = std::move(why);
    // With no reference, Point does nothing for the rest of the test; the next Begin looks the
    // reference up again.
    reference_.reset();
    return true;
  }
  checking_ = true;
  if (!outside_) line_ = kWithin;
  bands_.push_back(BandOf(*reference_, static_cast<SignaturePhase>(phase), scale_, point));
  ++bandsVersion_;
  return true;
}

bool LiveSignatureCheck::CheckPoint(std::size_t phase, const LivePoint& point) {
  if (outside_) return false;
  const auto which = static_cast<SignaturePhase>(phase);
  const PhaseEnvelope& envelope = reference_->Phase(which);
  const auto position = static_cast<std::size_t>(position_);
  if (position >= envelope.mean.size()) {
    // Past the reference's points, the phase is reported only once it runs the length margin
    // beyond the longest: with longest 100 and margin 5, position 105 reports and 104 does not.
    if (position_ < envelope.Longest() + reference_->LengthMargin(which)) return false;
    Leave(std::string(PhaseName(which)) + " longer than the reference's " +
          Seconds(envelope.Longest()));
    return true;
  }
  // Undoes the chart scaling with the offset added back: y 400, offset 20, flow zero 100, chart
  // max 700 and full scale 50 give 320/600*50 ≈ 26.7.
  const double flow = (point.y + static_cast<double>(point.offset) - scale_.flowZeroY) /
                      (scale_.chartMax - scale_.flowZeroY) * scale_.fullScale;
  const double distance = std::abs(flow - envelope.mean[position]);
  const double half = reference_->HalfWidth(which, position);
  if (distance <= half) return false;
  // Where the floor widened the envelope, its half-width over k stands for the deviation.
  const double unit = half / reference_->Settings().k;
  // With a half-width of 6 and k of 3 the unit is 2, so a distance of 9 reads as 4.5 sd.
  Leave(std::string(PhaseName(which)) + " at " + Seconds(position_) + ", " +
        (unit > 0 ? core::FixedText(distance / unit, 1) + " sd"
                  : std::string("where the reference has no spread")));
  return true;
}

bool LiveSignatureCheck::EndPhase() {
  if (!phase_) return false;
  ended_[*phase_] = true;
  const bool checked = checking_;
  checking_ = false;
  // An unchecked phase, or one in a test already outside, is not judged on its length, but it is
  // still marked ended above.
  if (!checked || outside_) return false;
  const auto which = static_cast<SignaturePhase>(*phase_);
  const PhaseEnvelope& envelope = reference_->Phase(which);
  // With shortest 80 and margin 5, a phase ending after 74 points is reported and one ending after
  // 75 is not.
  if (position_ >= envelope.Shortest() - reference_->LengthMargin(which)) return false;
  Leave(std::string(PhaseName(which)) + " ended after " + Seconds(position_) +
        ", the reference's shortest " + Seconds(envelope.Shortest()));
  return true;
}

void LiveSignatureCheck::Leave(const std::string& where) {
  // Once set, nothing overwrites the line until Reset: every other writer checks outside_ first.
  outside_ = true;
  line_ = "Outside signature: " + where;
}

std::string LiveSignatureCheck::Seconds(int points) const {
  // 42 points at 0.25 s a point gives "10.5 s".
  return core::FixedText(points * reference_->Values().secondsPerPoint, 1) + " s";
}

}  // namespace history
