#include "history/indexed_signature_references.h"

#include "history/signature_error.h"
#include "history/signature_text.h"

namespace history {

void IndexedSignatureReferences::Refresh(HistoryWorker& worker) {
  // The finish swaps in what the job read; it outlives nothing it points to but the map.
  std::weak_ptr<Held> target = held_;
  worker.Post(HistoryWorker::Lane::Table, [target](HistoryWorkspace& workspace) {
    auto read = std::make_shared<Held>();
    if (TestIndex* index = workspace.Index()) {
      for (const KeptReference& kept : index->References()) {
        try {
          (*read)[kept.partNumber] =
              std::make_shared<const SignatureReference>(SignatureFromText(kept.text));
        } catch (const SignatureError&) {
          // left out: the history window names the reference that cannot be read
        }
      }
    }
    return HistoryWorker::Outcome{[target, read] {
      if (auto held = target.lock()) *held = std::move(*read);
    }};
  });
}

std::shared_ptr<const SignatureReference> IndexedSignatureReferences::Of(double partNumber) const {
  auto found = held_->find(partNumber);
  return found == held_->end() ? nullptr : found->second;
}

}  // namespace history
