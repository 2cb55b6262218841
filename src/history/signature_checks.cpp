/*
 * Holds a check for each kept reference that could be read, keyed by part number, so rows being
 * indexed are marked without reading a reference again. A reference whose text fails to parse
 * leaves its part out and adds a message to the problems instead. Mark clears the row's three
 * signature fields, then fills them from a verdict or with a reason the file was not checked.
 */
#include "history/signature_checks.h"

#include "history/history_rows.h"
#include "history/signature_error.h"
#include "history/signature_text.h"

namespace history {

SignatureChecks::SignatureChecks(const std::vector<KeptReference>& kept) {
  for (const KeptReference& reference : kept) {
    try {
      // emplace leaves an existing entry in place, so when two kept references share a part number
      // the first one is used.
      checks_.emplace(reference.partNumber, SignatureCheck(SignatureFromText(reference.text)));
    } catch (const SignatureError& error) {
      // The part's tests are then not checked; the reference can be made again.
      problems_.push_back("the reference of part #" + ValueText(reference.partNumber) +
                          " cannot be read: " + error.what());
    }
  }
}

SignatureChecks SignatureChecks::Of(const TestIndex& index) {
  return SignatureChecks(index.References());
}

SignatureChecks SignatureChecks::OfPart(const TestIndex& index, double partNumber) {
  std::optional<KeptReference> kept = index.ReferenceOf(partNumber);
  return SignatureChecks(kept ? std::vector<KeptReference>{*kept} : std::vector<KeptReference>{});
}

void SignatureChecks::Mark(TestIndexRow& row, const std::string& text) const {
  // Clearing first means a row whose part has no readable reference, or whose file is damaged,
  // carries no earlier verdict.
  row.signature.clear();
  row.signatureSummary.clear();
  row.outsideSignature = false;
  auto check = checks_.find(row.partNumber);
  if (check == checks_.end() || !row.damage.empty()) return;
  try {
    // Only the file name, not the whole path, names the test in any message.
    SignatureVerdict verdict = check->second.Check(CurveOfText(FileNameOf(row.path), text));
    row.signature = verdict.Cell();
    row.signatureSummary = verdict.Summary();
    row.outsideSignature = !verdict.Within();
  } catch (const SignatureError& error) {
    row.signature = "not checked";
    row.signatureSummary = std::string("Not checked against the signature: ") + error.what();
  }
}

}  // namespace history
