#pragma once

#include <utility>

#include "history/signature_curve.h"
#include "history/signature_reference.h"
#include "history/signature_verdict.h"

namespace history {

// Checks finished tests of one part against its reference, point by point and phase by phase.
class SignatureCheck {
 public:
  explicit SignatureCheck(SignatureReference reference) : reference_(std::move(reference)) {}

  // Throws SignatureError for a test of another part. Points past the reference's longest
  // phase have no envelope; the phase's length speaks for them.
  SignatureVerdict Check(const SignatureCurve& test) const;

  const SignatureReference& Reference() const { return reference_; }

 private:
  void CheckPhase(const SignatureCurve& test, SignaturePhase phase,
                  SignatureVerdict& verdict) const;

  SignatureReference reference_;
};

}  // namespace history
