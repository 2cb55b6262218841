#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/dialogs.h"
#include "history/test_history.h"
#include "history/test_history_window.h"

namespace history {

// The signature references in the Test History window: made from the tests chosen, shown,
// replaced and removed, kept in the station's index; every saved test checked against its
// part's reference, and a part's tests checked again whenever its reference changes. Files are
// read and checked on the history's worker, on the scan's lane, so a check never overtakes the
// indexing of its test. With a plant database the references are shared with every station of
// the plant: each station sends its own, and the newest of a part is used.
class SignatureActions {
 public:
  struct Hooks {
    std::function<void()> reload;               // the table read again
    std::function<void(TestIndexRow)> merge;    // a saved test, now checked
    std::function<void(std::string)> note;      // said after the table's counts
    std::function<void(std::string)> activity;  // the worker's task; empty when done
    std::function<std::int64_t()> nowMs;        // when a reference is made
  };
  // A saved test's check: its path and row with the verdict.
  using Checked = std::function<void(const std::string& path, const TestIndexRow& row)>;

  SignatureActions(TestHistoryWindow& window, TestHistory& history, core::Dialogs& dialogs,
                   Hooks hooks);

  // "Make Signature Reference...": from the rows chosen (at least 10 good tests of one part);
  // a part that has one already is asked about first.
  void MakeReference_Click(const std::vector<const TestIndexRow*>& chosen);
  // "Signature Reference...": the reference of the chosen row's part (else of the part typed
  // in the filter) shown, with the choice to remove it.
  void Reference_Click(const TestIndexRow* chosen);
  // A test just saved and indexed: checked on the worker when its part has a reference.
  void CheckSaved(const std::string& path, const std::string& contents);
  void OnChecked(Checked checked) { checked_ = std::move(checked); }
  // With a plant database: the plant's newest reference of each part taken where it is newer
  // than this station's, and the part's tests checked against it.
  void FetchShared();

 private:
  void Keep(const KeptReference& made);
  void Remove(double partNumber);
  void Recheck(double partNumber);
  // This station's reference sent to the plant database (none: taken back there).
  void Share(double partNumber, std::optional<KeptReference> kept);

  TestHistoryWindow& window_;
  TestHistory& history_;
  core::Dialogs& dialogs_;
  Hooks hooks_;
  Checked checked_;
};

}  // namespace history
