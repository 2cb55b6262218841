/*
 * Builds a part's signature reference from chosen good tests and answers the tolerance questions a
 * check asks. Make requires at least kMinimumTests tests sharing one part number and full scale.
 * It computes, per phase and position, the mean and sample deviation over the tests reaching that
 * position, and keeps each test's length. The constructor is used by Make, WithSettings and text
 * reading alike; it rejects unusable settings and any phase whose mean and deviation lists do not
 * both match the longest test. HalfWidth and LengthMargin derive the check's tolerances from the
 * stored settings.
 */
#include "history/signature_reference.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "history/signature_error.h"

namespace history {
namespace {

std::string Plain(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

void RequireUsable(const SignatureSettings& settings) {
  // The negated comparisons make a NaN setting fail too, and the sum's isfinite rejects any
  // infinite setting.
  if (!(settings.k > 0) || !(settings.floorShare >= 0) || !(settings.lengthMargin >= 0) ||
      !std::isfinite(settings.k + settings.floorShare + settings.lengthMargin)) {
    throw SignatureError("k must be above 0, the floor and the length margin 0 or above");
  }
}

// The tests' common value of `of`, or a message naming two that differ.
template <typename Of>
double Common(const std::vector<SignatureCurve>& tests, Of of, const char* what) {
  // Make checks the count before calling, so the list is never empty here.
  const double first = of(tests.front());
  for (const SignatureCurve& test : tests) {
    // Exact comparison: any difference, however small, throws.
    if (of(test) != first) {
      throw SignatureError(std::string("The tests have different ") + what + " (" + Plain(first) +
                           " in " + tests.front().name + ", " + Plain(of(test)) + " in " +
                           test.name + "): a reference is made from tests of one " +
                           "part, with one full scale.");
    }
  }
  return first;
}

// Mean and sample standard deviation at each position, over the tests that reach it; one
// test alone gives a deviation of 0 (the floor then makes the envelope).
PhaseEnvelope EnvelopeOf(const std::vector<SignatureCurve>& tests, SignaturePhase phase) {
  PhaseEnvelope envelope;
  std::size_t longest = 0;
  for (const SignatureCurve& test : tests) {
    envelope.lengths.push_back(static_cast<int>(test.Flows(phase).size()));
    longest = std::max(longest, test.Flows(phase).size());
  }
  for (std::size_t position = 0; position < longest; ++position) {
    std::vector<double> flows;
    for (const SignatureCurve& test : tests) {
      if (position < test.Flows(phase).size()) flows.push_back(test.Flows(phase)[position]);
    }
    double mean = 0;
    for (double flow : flows) mean += flow / static_cast<double>(flows.size());
    double squares = 0;
    for (double flow : flows) squares += (flow - mean) * (flow - mean);
    envelope.mean.push_back(mean);
    // Example: flows 1, 2 and 3 give mean 2, squares 2 and deviation sqrt(2 / 2) = 1; a position
    // reached by one test gets 0.
    envelope.sd.push_back(flows.size() > 1 ? std::sqrt(squares / (flows.size() - 1.0)) : 0.0);
  }
  return envelope;
}

}  // namespace

int PhaseEnvelope::Shortest() const {
  return lengths.empty() ? 0 : *std::min_element(lengths.begin(), lengths.end());
}

int PhaseEnvelope::Longest() const {
  return lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
}

SignatureReference SignatureReference::Make(const std::vector<SignatureCurve>& tests,
                                            std::int64_t madeAtMs, SignatureSettings settings) {
  if (tests.size() < kMinimumTests) {
    throw SignatureError("A reference needs at least " + std::to_string(kMinimumTests) +
                         " good tests; " + std::to_string(tests.size()) + " chosen.");
  }
  Stored stored;
  stored.partNumber = Common(
      tests, [](const SignatureCurve& t) { return t.partNumber; }, "part numbers");
  stored.fullScale = Common(
      tests, [](const SignatureCurve& t) { return t.fullScale; }, "full scales");
  stored.secondsPerPoint = tests.front().secondsPerPoint;
  stored.madeAtMs = madeAtMs;
  stored.settings = settings;
  for (const SignatureCurve& test : tests) stored.tests.push_back(test.name);
  for (SignaturePhase phase : kAllSignaturePhases) {
    stored.phases[static_cast<std::size_t>(phase)] = EnvelopeOf(tests, phase);
  }
  return SignatureReference(std::move(stored));
}

SignatureReference::SignatureReference(Stored stored) : s_(std::move(stored)) {
  RequireUsable(s_.settings);
  for (SignaturePhase phase : kAllSignaturePhases) {
    const PhaseEnvelope& envelope = Phase(phase);
    if (envelope.mean.size() != envelope.sd.size() ||
        envelope.mean.size() != static_cast<std::size_t>(envelope.Longest())) {
      throw SignatureError(std::string("The ") + PhaseName(phase) +
                           " of the reference has means and deviations that do not pair up.");
    }
  }
}

double SignatureReference::HalfWidth(SignaturePhase phase, std::size_t position) const {
  // Example: k 4, full scale 10 and floorShare 0.02 give a floor of 0.2; sd 0.05 yields max(0.2,
  // 0.2) = 0.2, while sd 0.1 yields 0.4.
  return std::max(s_.settings.k * Phase(phase).sd[position], Floor());
}

int SignatureReference::LengthMargin(SignaturePhase phase) const {
  // Example: lengthMargin 0.1 with a longest of 26 gives ceil(2.6) = 3; a longest of 10 gives 1,
  // raised to the minimum of 2.
  const int share = static_cast<int>(std::ceil(s_.settings.lengthMargin * Phase(phase).Longest()));
  return std::max(kMinimumLengthMargin, share);
}

SignatureReference SignatureReference::WithSettings(SignatureSettings settings) const {
  // The envelopes are kept as they are; only the settings change, and the constructor checks them
  // again.
  Stored stored = s_;
  stored.settings = settings;
  return SignatureReference(std::move(stored));
}

}  // namespace history
