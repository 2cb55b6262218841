#pragma once

#include <map>
#include <memory>

#include "history/signature_references.h"

namespace history {

// References held in memory, one per part number: the newest given for a part replaces its
// earlier one.
class HeldSignatureReferences : public SignatureReferences {
 public:
  void Hold(SignatureReference reference);
  void Forget(double partNumber) { held_.erase(partNumber); }
  std::shared_ptr<const SignatureReference> Of(double partNumber) const override;

 private:
  std::map<double, std::shared_ptr<const SignatureReference>> held_;
};

}  // namespace history
