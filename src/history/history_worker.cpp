/*
 * Runs jobs on up to three threads, one per lane, each started by its lane's first job and each
 * with its own workspace. One mutex guards every lane's queue and flags and the shared queue of
 * finishes. A lane thread sleeps on jobsReady, runs one job with the lock released, then queues
 * its finish and wakes finishedReady. TakeFinished runs finishes on the caller's thread.
 */
#include "history/history_worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace history {
namespace {

// How long the destructor waits for every lane to leave its loop before detaching those still
// running.
constexpr std::chrono::seconds kLongestEnd{3};
constexpr int kLanes = 3;

}  // namespace

HistoryWorkspace::HistoryWorkspace(std::string databasePath, const core::FileSystem& files,
                                   const std::atomic<bool>& stopping)
    : databasePath_(std::move(databasePath)), files_(files), stopping_(stopping) {}

HistoryWorkspace::~HistoryWorkspace() = default;

TestIndex* HistoryWorkspace::Index() {
  // An index deleted while the program runs is made again, by whichever connection finds out.
  if (index_ && index_->FileGone()) {
    index_.reset();
    TestIndex::DiscardLeftovers(databasePath_);
  }
  if (index_) return index_.get();
  auto index = std::make_unique<TestIndex>(databasePath_);
  if (!index->Opened()) {
    problem_ = index->LastError();
    return nullptr;
  }
  problem_.clear();
  index_ = std::move(index);
  return index_.get();
}

// Made once per workspace, that is once per lane thread, from the first maker given; later makers
// are not called.
PlantRows& HistoryWorkspace::Plant(const PlantRowsMaker& make) {
  if (!plant_) plant_ = make();
  return *plant_;
}

// Shared by the threads and their owner, so that a thread left behind at the end still has it.
struct HistoryWorker::Shared {
  struct LaneState {
    std::deque<Job> jobs;
    bool working = false;  // a job is under way
    bool ended = false;    // the thread has left its loop
    std::thread thread;
  };
  std::mutex mutex;
  std::condition_variable jobsReady;
  std::condition_variable finishedReady;
  LaneState lanes[kLanes];
  std::deque<Finish> finished;
  std::atomic<bool> stopping{false};

  void Work(LaneState& lane, const std::string& databasePath, const core::FileSystem& files);
  bool Idle() const {
    for (const LaneState& lane : lanes) {
      if (!lane.jobs.empty() || lane.working) return false;
    }
    return true;
  }
  bool Ended() const {
    for (const LaneState& lane : lanes) {
      if (lane.thread.joinable() && !lane.ended) return false;
    }
    return true;
  }
};

void HistoryWorker::Shared::Work(LaneState& lane, const std::string& databasePath,
                                 const core::FileSystem& files) {
  // Lives on the lane's own thread for the thread's whole life, so its connections are made and
  // used on that thread only.
  HistoryWorkspace workspace(databasePath, files, stopping);
  std::unique_lock lock(mutex);
  for (;;) {
    jobsReady.wait(lock, [&] { return stopping || !lane.jobs.empty(); });
    // Checked before the queue, so a stop wins even while jobs wait.
    if (stopping) break;
    Job job = std::move(lane.jobs.front());
    lane.jobs.pop_front();
    lane.working = true;
    lock.unlock();
    Outcome outcome;
    try {
      outcome = job(workspace);
    } catch (const std::exception&) {
      // A job that fails shows nothing; the next asks again.
    }
    lock.lock();
    lane.working = false;
    // A job asking again goes to the back, after jobs posted while it ran; none is requeued once
    // stopping.
    if (outcome.again && !stopping) lane.jobs.push_back(std::move(job));
    if (outcome.finish) finished.push_back(std::move(outcome.finish));
    // Woken even without a finish, so a TakeFinished waiting for the lanes to go idle sees it.
    finishedReady.notify_all();
  }
  lane.ended = true;
  finishedReady.notify_all();
}

HistoryWorker::HistoryWorker(std::string databasePath, const core::FileSystem& files)
    : databasePath_(std::move(databasePath)), files_(files), shared_(std::make_shared<Shared>()) {}

HistoryWorker::~HistoryWorker() {
  // Stopping is set and the queues cleared under the lock, so no lane takes another job; wait_for
  // releases the lock so the lanes can mark themselves ended.
  std::unique_lock lock(shared_->mutex);
  shared_->stopping = true;
  for (Shared::LaneState& lane : shared_->lanes) lane.jobs.clear();
  shared_->jobsReady.notify_all();
  bool ended =
      shared_->finishedReady.wait_for(lock, kLongestEnd, [this] { return shared_->Ended(); });
  lock.unlock();
  for (Shared::LaneState& lane : shared_->lanes) {
    if (!lane.thread.joinable()) continue;
    if (ended) {
      lane.thread.join();
    } else {
      // The thread holds its own share of `Shared`, so the lane state it uses outlives this
      // worker.
      lane.thread.detach();
    }
  }
}

void HistoryWorker::Post(Lane lane, Job job) {
  std::lock_guard lock(shared_->mutex);
  Shared::LaneState& state = shared_->lanes[static_cast<int>(lane)];
  if (!state.thread.joinable()) {
    state.thread = std::thread([shared = shared_, &state, path = databasePath_, &files = files_] {
      shared->Work(state, path, files);
    });
  }
  state.jobs.push_back(std::move(job));
  shared_->jobsReady.notify_all();
}

bool HistoryWorker::TakeFinished(std::chrono::milliseconds wait) {
  Finish finish;
  {
    std::unique_lock lock(shared_->mutex);
    // Also stops waiting when every lane is idle with nothing queued, rather than sitting out
    // `wait`.
    shared_->finishedReady.wait_for(
        lock, wait, [this] { return !shared_->finished.empty() || shared_->Idle(); });
    if (shared_->finished.empty()) return false;
    finish = std::move(shared_->finished.front());
    shared_->finished.pop_front();
  }
  // Run outside the lock, so a finish may post new jobs.
  finish();
  return true;
}

bool HistoryWorker::Busy() const {
  std::lock_guard lock(shared_->mutex);
  return !shared_->Idle() || !shared_->finished.empty();
}

}  // namespace history
