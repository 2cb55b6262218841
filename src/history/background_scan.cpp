#include "history/background_scan.h"

#include <utility>

namespace history {

// One scan: the cancel flag both threads see, and the scan itself, which only the worker
// touches.
struct BackgroundScan::Run {
  std::vector<std::string> folders;
  bool queueForPlant = false;
  std::atomic<bool> cancelled{false};
  std::unique_ptr<IndexScan> scan;
};

void BackgroundScan::Start(HistoryWorker& worker, std::vector<std::string> folders,
                           bool queueForPlant) {
  Cancel();
  // The new scan's end reads the index again: the cancelled one's says nothing more.
  cancelled_.reset();
  auto run = std::make_shared<Run>();
  run->folders = std::move(folders);
  run->queueForPlant = queueForPlant;
  current_ = run;
  worker.Post(HistoryWorker::Lane::Scan,
              [run, this](HistoryWorkspace& w) { return StepOf(run, w, this); });
}

void BackgroundScan::Cancel() {
  if (!current_) return;
  current_->cancelled = true;
  cancelled_ = std::exchange(current_, nullptr);
}

// On the worker: the first turn plans, each later one reads a batch; a cancelled scan ends at
// its next turn, saying what it did.
HistoryWorker::Outcome BackgroundScan::StepOf(const std::shared_ptr<Run>& run, HistoryWorkspace& w,
                                              BackgroundScan* self) {
  if (run->cancelled) {
    ScanSummary summary = run->scan ? run->scan->Summary() : ScanSummary{};
    return {[self, run, summary] { self->Finished(run, summary, {}); }};
  }
  TestIndex* index = w.Index();
  if (!index) {
    std::string error = w.Problem();
    return {[self, run, error] { self->Finished(run, {}, error); }};
  }
  if (!run->scan) {
    index->SetQueueForPlant(run->queueForPlant);
    run->scan = std::make_unique<IndexScan>(*index, w.Files());
    run->scan->Start(run->folders);
  } else {
    index->SetQueueForPlant(run->queueForPlant);
    run->scan->Step(kFilesPerStep);
  }
  const IndexScan& scan = *run->scan;
  if (scan.Running() && !run->cancelled && !w.Stopping()) {
    int done = scan.Done(), total = scan.Total();
    return {[self, run, done, total] { self->Progress(run, done, total); }, true};
  }
  ScanSummary summary = scan.Summary();
  std::string error = scan.LastError();
  return {[self, run, summary, error] { self->Finished(run, summary, error); }};
}

void BackgroundScan::Progress(const std::shared_ptr<Run>& run, int done, int total) {
  if (run == current_ && hooks_.progress) hooks_.progress(done, total);
}

void BackgroundScan::Finished(const std::shared_ptr<Run>& run, const ScanSummary& summary,
                              const std::string& error) {
  if (run == current_) {
    current_.reset();
  } else if (run == cancelled_) {
    cancelled_.reset();
  } else {
    return;
  }
  if (hooks_.finished) hooks_.finished(summary, error);
}

}  // namespace history
