#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/platform/file_system.h"
#include "history/history_table_rows.h"
#include "history/plant_rows.h"
#include "history/test_index.h"

namespace history {

// What the history's jobs work with on its worker thread, and only there: the worker's own
// connection to the index (Qt's database connections belong to the thread that made them) and
// the tests the table was last read from.
class HistoryWorkspace {
 public:
  HistoryWorkspace(std::string databasePath, const core::FileSystem& files,
                   const std::atomic<bool>& stopping);
  ~HistoryWorkspace();

  // The worker's connection, opened at first use; nullptr when it cannot be (Problem() says
  // why, in words that follow "the test history cannot be opened: ").
  TestIndex* Index();
  const std::string& Problem() const { return problem_; }
  // Reads through the program's file system from the worker: only its const calls, on full paths.
  const core::FileSystem& Files() const { return files_; }
  // The program is ending: a long job stops at its next batch.
  bool Stopping() const { return stopping_; }

  // The plant's rows through the lane's own server connection, made at first use.
  PlantRows& Plant(const PlantRowsMaker& make);

  // The station's tests as the table was last read.
  TestList tests;

 private:
  std::string databasePath_;
  const core::FileSystem& files_;
  const std::atomic<bool>& stopping_;
  std::unique_ptr<TestIndex> index_;
  std::string problem_;
  std::unique_ptr<PlantRows> plant_;
};

// The history's worker threads, for what does not fit between two events. Three lanes, each a
// thread with its own workspace: the table's (reading every row, filtering and sorting them,
// the control chart, the export), the scan's, so that a folder slow to list (a network
// share) holds up the scan and never the table, and the plant's, so that a plant database
// server that does not answer holds up only the whole plant's rows. Jobs of a lane run one at a time in the order
// given. Each gives back what the user-interface thread does with its outcome (its finish);
// finishes run in the order they came, only when the owner takes them, between events, so
// nothing a worker does ever runs inside a communication event.
class HistoryWorker {
 public:
  enum class Lane { Table, Scan, Plant };

  using Finish = std::function<void()>;
  struct Outcome {
    Finish finish;       // may be empty: nothing to show
    bool again = false;  // run the job once more, after the jobs given meanwhile
  };
  using Job = std::function<Outcome(HistoryWorkspace&)>;

  // A lane's thread starts with its first job.
  HistoryWorker(std::string databasePath, const core::FileSystem& files);
  // Ends the threads after the jobs under way; the jobs still waiting are dropped. A job that
  // does not end within a few seconds (a file call on a share that hangs) is left behind, so
  // the program's end never waits on it for long.
  ~HistoryWorker();
  HistoryWorker(const HistoryWorker&) = delete;
  HistoryWorker& operator=(const HistoryWorker&) = delete;

  void Post(Lane lane, Job job);
  // Runs the oldest finish here, on the user-interface thread; when none is ready but a job is
  // under way, first waits up to `wait` for one. False when none ran.
  bool TakeFinished(std::chrono::milliseconds wait);
  // Jobs waiting or under way, or finishes not yet taken.
  bool Busy() const;

 private:
  struct Shared;
  std::string databasePath_;
  const core::FileSystem& files_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace history
