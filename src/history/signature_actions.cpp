/*
 * Carries out the window's signature-reference commands. Each posts a task to the history's
 * worker, and the function the task returns runs afterwards to show dialogs and notes. Making a
 * reference reads the chosen files on the scan lane and asks before replacing an existing one.
 * Keep then stores it in the index, rechecks the part's tests and shares it; removal takes the
 * same recheck-and-share path. Sharing and fetching run on the plant lane, each with a connection
 * made inside its task. CheckSaved checks a single newly saved test.
 */
#include "history/signature_actions.h"

#include "history/history_rows.h"
#include "history/plant_signatures.h"
#include "history/signature_checks.h"
#include "history/signature_error.h"
#include "history/signature_recheck.h"
#include "history/signature_text.h"

namespace history {
namespace {

constexpr const char* kTitle = "Signature Reference";
// Only the first 12 test names are listed; with 15 tests the list ends with "and 3 more".
constexpr std::size_t kTestsNamed = 12;

std::string PartText(double partNumber) { return "part #" + ValueText(partNumber); }

// What the quality engineer is shown of a reference: its part, when and from which tests.
std::string Described(const SignatureReference& reference) {
  const SignatureReference::Stored& s = reference.Values();
  std::string tests;
  for (std::size_t i = 0; i < s.tests.size() && i < kTestsNamed; ++i) {
    tests += (i == 0 ? "" : ", ") + s.tests[i];
  }
  if (s.tests.size() > kTestsNamed) {
    tests += " and " + std::to_string(s.tests.size() - kTestsNamed) + " more";
  }
  return "The signature reference of " + PartText(s.partNumber) + " was made " +
         TestedText(s.madeAtMs) + " from " + std::to_string(s.tests.size()) + " tests: " + tests +
         ". Envelope: " + ValueText(s.settings.k) + " standard deviations, at least " +
         ValueText(s.settings.floorShare * 100) + " % of full scale " + ValueText(s.fullScale) +
         ".";
}

// On the worker: the reference made from the files, and the one the part has now.
struct Made {
  // made is set only once every file has been read and the reference made; before stays empty when
  // the part has no reference yet.
  std::optional<KeptReference> made;
  std::optional<KeptReference> before;
  std::string error;
};

Made MakeFrom(HistoryWorkspace& w, const std::vector<std::string>& paths, std::int64_t nowMs) {
  Made out;
  TestIndex* index = w.Index();
  if (!index) {
    out.error = "The test history cannot be opened: " + w.Problem() + ".";
    return out;
  }
  try {
    std::vector<SignatureCurve> curves;
    for (const std::string& path : paths) {
      std::optional<std::string> text = w.Files().ReadFile(path);
      // One unreadable file stops the whole reference; throwing it as a SignatureError lets the
      // same catch report it.
      if (!text) throw SignatureError(FileNameOf(path) + " cannot be read.");
      curves.push_back(CurveOfText(FileNameOf(path), *text));
    }
    SignatureReference reference = SignatureReference::Make(curves, nowMs);
    out.made = KeptReference{reference.PartNumber(), nowMs, SignatureText(reference)};
    out.before = index->ReferenceOf(reference.PartNumber());
  } catch (const SignatureError& error) {
    out.error = error.what();
  }
  return out;
}

}  // namespace

SignatureActions::SignatureActions(TestHistoryWindow& window, TestHistory& history,
                                   core::Dialogs& dialogs, Hooks hooks)
    : window_(window), history_(history), dialogs_(dialogs), hooks_(std::move(hooks)) {}

void SignatureActions::MakeReference_Click(const std::vector<const TestIndexRow*>& chosen) {
  // References come only from this station's own files, so the plant view is refused before any
  // work is posted.
  if (window_.WholePlant.Value() == 1) {
    dialogs_.MessageBox(
        "A signature reference is made from this station's tests: clear Whole Plant first.");
    return;
  }
  std::vector<std::string> paths;
  for (const TestIndexRow* row : chosen) paths.push_back(row->path);
  hooks_.activity("Making a signature reference from " + std::to_string(paths.size()) +
                  " tests...");
  // The time is read when the command is posted, not when the worker runs, and the copy travels
  // with the task.
  history_.Worker().Post(
      HistoryWorker::Lane::Scan,
      [this, paths, now = hooks_.nowMs()](HistoryWorkspace& w) -> HistoryWorker::Outcome {
        // The result is held behind a shared_ptr so the returned function carries a single shared
        // copy of it.
        auto made = std::make_shared<Made>(MakeFrom(w, paths, now));
        return {[this, made] {
          hooks_.activity({});
          if (!made->error.empty()) return dialogs_.MessageBox(made->error);
          // When the part already has a reference, the date it was made is shown, and declining
          // leaves it untouched.
          if (made->before) {
            std::string question = "The signature reference of " +
                                   PartText(made->made->partNumber) + " was made " +
                                   TestedText(made->before->madeMs) +
                                   ". Replace it with one made from the tests chosen?";
            if (!dialogs_.AskYesNo(question, kTitle)) return;
          }
          Keep(*made->made);
        }};
      });
}

void SignatureActions::Keep(const KeptReference& made) {
  TestIndex* index = history_.Index();
  // Without an index, the history's problem text becomes the message, so that case takes the same
  // path as a refused write.
  IndexResult kept = index ? index->KeepReference(made) : IndexResult{false, history_.Problem()};
  if (!kept) {
    return dialogs_.MessageBox("The signature reference cannot be kept: " + kept.message + ".");
  }
  // Recheck and share follow only a successful write, so the plant is never sent a reference this
  // station failed to keep.
  Recheck(made.partNumber);
  Share(made.partNumber, made);
}

void SignatureActions::Reference_Click(const TestIndexRow* chosen) {
  std::optional<double> part;
  // A row with damage is passed over, and the part typed in the filter is used instead.
  if (chosen && chosen->damage.empty()) part = chosen->partNumber;
  if (!part) part = PartNumberOf(window_.PartNumber.Text());
  if (!part) {
    return dialogs_.MessageBox(
        "Select a test of the part, or type its part number, to see its signature reference.");
  }
  history_.Worker().Post(
      HistoryWorker::Lane::Scan,
      [this, part = *part](HistoryWorkspace& w) -> HistoryWorker::Outcome {
        std::string described;
        TestIndex* index = w.Index();
        std::optional<KeptReference> kept = index ? index->ReferenceOf(part) : std::nullopt;
        try {
          // An empty description means the part has no kept reference. A reference that cannot be
          // parsed is described with its error instead, so it can still be removed.
          if (kept) described = Described(SignatureFromText(kept->text));
        } catch (const SignatureError& error) {
          described =
              "The signature reference of " + PartText(part) + " cannot be read: " + error.what();
        }
        return {[this, part, described] {
          if (described.empty()) {
            return dialogs_.MessageBox(
                "Part #" + ValueText(part) +
                " has no signature reference: choose at least 10 good tests of it and Make "
                "Signature Reference.");
          }
          if (dialogs_.AskYesNo(described + "\n\nA new one made from chosen tests replaces it. "
                                            "Remove this reference?",
                                kTitle)) {
            Remove(part);
          }
        }};
      });
}

void SignatureActions::Remove(double partNumber) {
  TestIndex* index = history_.Index();
  IndexResult removed =
      index ? index->RemoveReference(partNumber) : IndexResult{false, history_.Problem()};
  if (!removed) {
    return dialogs_.MessageBox("The signature reference cannot be removed: " + removed.message +
                               ".");
  }
  Recheck(partNumber);
  // An empty reference asks the plant to take this station's reference back.
  Share(partNumber, std::nullopt);
}

void SignatureActions::Share(double partNumber, std::optional<KeptReference> kept) {
  const PlantSignaturesMaker& make = history_.PlantSignatureSource();
  // Without a plant database there is no maker and nothing is shared.
  if (!make) return;
  history_.Worker().Post(
      HistoryWorker::Lane::Plant,
      [this, make, partNumber, kept](HistoryWorkspace&) -> HistoryWorker::Outcome {
        // The connection is made inside the task, on the plant lane, because a PlantSignatures
        // must be made, used and destroyed on one worker thread.
        std::unique_ptr<PlantSignatures> plant = make();
        std::string error = kept ? plant->Send(*kept) : plant->Remove(partNumber);
        // Success returns no follow-up, so nothing is said.
        if (error.empty()) return {};
        return {[this, partNumber, error] {
          hooks_.note("The signature reference of " + PartText(partNumber) +
                      " could not be shared through the plant database: " + error + ".");
        }};
      });
}

// On the plant's lane, with that lane's own connection to the index: the references newer in
// the plant are kept here; a damaged one is left where it is.
void SignatureActions::FetchShared() {
  const PlantSignaturesMaker& make = history_.PlantSignatureSource();
  if (!make) return;
  history_.Worker().Post(
      HistoryWorker::Lane::Plant, [this, make](HistoryWorkspace& w) -> HistoryWorker::Outcome {
        std::vector<KeptReference> newest;
        std::unique_ptr<PlantSignatures> plant = make();
        std::string error = plant->Newest(newest);
        // A server away is already said by the plant's status; this is tried again next time.
        const bool quiet = plant->Unreached();
        TestIndex* index = w.Index();
        std::vector<double> taken;
        for (const KeptReference& shared : newest) {
          // Once any error is set, no further reference is kept: an error from Newest stops the
          // loop at once, and a failed keep stops it at the next part.
          if (!error.empty() || !index) break;
          std::optional<KeptReference> here = index->ReferenceOf(shared.partNumber);
          // A part whose reference here is as new or newer is left alone; equal times count as
          // already held.
          if (here && here->madeMs >= shared.madeMs) continue;
          // A shared reference that fails its own checks is skipped and does not replace the one
          // held here.
          if (!SignatureChecks({shared}).Problems().empty()) continue;
          if (IndexResult kept = index->KeepReference(shared); !kept) error = kept.message;
          if (error.empty()) taken.push_back(shared.partNumber);
        }
        return {[this, taken, error, quiet] {
          // A server that could not be reached is not reported again here, and parts taken before
          // a failure are still rechecked.
          if (!error.empty() && !quiet) {
            hooks_.note("The plant's signature references could not be taken: " + error + ".");
          }
          for (double part : taken) Recheck(part);
        }};
      });
}

void SignatureActions::Recheck(double partNumber) {
  auto recheck = std::make_shared<SignatureRecheck>(partNumber);
  hooks_.activity("Checking the tests of " + PartText(partNumber) + " against its signature...");
  history_.Worker().Post(
      HistoryWorker::Lane::Scan, [this, recheck](HistoryWorkspace& w) -> HistoryWorker::Outcome {
        // While Step returns true, the outcome carries no follow-up and has its second field set.
        // The reporting follow-up comes only once Step returns false, so the recheck's state is
        // shared across those runs.
        if (recheck->Step(w)) return {{}, true};
        return {[this, recheck] {
          hooks_.activity({});
          const SignatureRecheck& r = *recheck;
          std::string said;
          if (!r.Error().empty()) {
            said = "The signature checks of " + PartText(r.PartNumber()) +
                   " could not be brought up to date: " + r.Error() + ".";
          } else if (r.HasReference()) {
            said = std::to_string(r.Checked()) + " tests of " + PartText(r.PartNumber()) +
                   " checked against its signature, " + std::to_string(r.Outside()) + " outside.";
          } else {
            said = "The tests of " + PartText(r.PartNumber()) +
                   " are no longer checked against a signature.";
          }
          hooks_.note(said);
          // The table is read again so the new verdicts show.
          hooks_.reload();
        }};
      });
}

void SignatureActions::CheckSaved(const std::string& path, const std::string& contents) {
  history_.Worker().Post(
      HistoryWorker::Lane::Scan,
      [this, path, contents](HistoryWorkspace& w) -> HistoryWorker::Outcome {
        TestIndex* index = w.Index();
        std::optional<TestIndexRow> row = index ? index->RowOf(path) : std::nullopt;
        // A path not yet in the index, or a part without a reference, ends the task with nothing
        // to show.
        if (!row) return {};
        SignatureChecks checks = SignatureChecks::OfPart(*index, row->partNumber);
        if (!checks.Has(row->partNumber)) return {};
        checks.Mark(*row, contents);
        // If the verdict cannot be recorded, nothing is merged, so the table never shows a check
        // the index lacks.
        if (!index->RecordChecks({*row})) return {};
        return {[this, path, checked = *row] {
          hooks_.merge(checked);
          if (checked_) checked_(path, checked);
        }};
      });
}

}  // namespace history
