#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "history/history_worker.h"
#include "history/index_scan.h"

namespace history {

// Brings the index up to date on the history's worker: the folders listed and compared with
// the index, then a batch of files read and recorded at a time, each batch a job of its own so
// that the table's jobs (a sort, a filter) take turns with it. Progress and the end reach the
// user-interface thread through the worker's finishes. A cancelled scan still says, once, what
// it did up to its last batch; a scan started anew silences the ones before it.
class BackgroundScan {
 public:
  static constexpr int kFilesPerStep = 100;

  struct Hooks {
    std::function<void(int done, int total)> progress;
    // The scan ended (or stopped after a Cancel): what it did, and why a write failed (empty
    // when none did).
    std::function<void(const ScanSummary& summary, const std::string& error)> finished;
  };

  explicit BackgroundScan(Hooks hooks) : hooks_(std::move(hooks)) {}

  // Starts a scan of `folders`, recording with the index's plant queueing as `queueForPlant`;
  // a scan still under way is cancelled first.
  void Start(HistoryWorker& worker, std::vector<std::string> folders, bool queueForPlant);
  // Stops after the batch under way; the index stays as that batch left it.
  void Cancel();
  bool Running() const { return current_ != nullptr; }

 private:
  struct Run;
  static HistoryWorker::Outcome StepOf(const std::shared_ptr<Run>& run, HistoryWorkspace& w,
                                       BackgroundScan* self);
  void Progress(const std::shared_ptr<Run>& run, int done, int total);
  void Finished(const std::shared_ptr<Run>& run, const ScanSummary& summary,
                const std::string& error);

  Hooks hooks_;
  std::shared_ptr<Run> current_;
  std::shared_ptr<Run> cancelled_;  // its end still to be told
};

}  // namespace history
