/*
 * Keeps one shared, read-only reference per part number in a map. Of hands out the held pointer,
 * or null when none is held for that exact number.
 */
#include "history/held_signature_references.h"

namespace history {

void HeldSignatureReferences::Hold(SignatureReference reference) {
  const double part = reference.PartNumber();
  held_[part] = std::make_shared<const SignatureReference>(std::move(reference));
}

std::shared_ptr<const SignatureReference> HeldSignatureReferences::Of(double partNumber) const {
  auto found = held_.find(partNumber);
  return found == held_.end() ? nullptr : found->second;
}

}  // namespace history
