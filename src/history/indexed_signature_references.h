#pragma once

#include <map>
#include <memory>

#include "history/history_worker.h"
#include "history/signature_references.h"

namespace history {

// The signature references the station's index keeps, held for the live check: read and made
// on the history's worker and handed over between events, so a test's begin finds its part's
// reference at once and no packet waits on the index.
class IndexedSignatureReferences : public SignatureReferences {
 public:
  // Reads the index's references again; those held stay until the read is done. A reference
  // that cannot be read is left out (the Test History window says why).
  void Refresh(HistoryWorker& worker);
  std::shared_ptr<const SignatureReference> Of(double partNumber) const override;

 private:
  using Held = std::map<double, std::shared_ptr<const SignatureReference>>;
  std::shared_ptr<Held> held_ = std::make_shared<Held>();
};

}  // namespace history
