#pragma once

#include <memory>

#include "history/signature_reference.h"

namespace history {

// Where the live check finds a part's signature reference as a test begins. Answered at once
// from what is held: never by reading a file or the index while packets arrive.
class SignatureReferences {
 public:
  virtual ~SignatureReferences() = default;
  // The part's reference; null when it has none.
  virtual std::shared_ptr<const SignatureReference> Of(double partNumber) const = 0;
};

}  // namespace history
