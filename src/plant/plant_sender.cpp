/*
 * Runs PlantSendPass in a loop on a worker thread. The worker shares only a Shared block (mutex,
 * condition variable, flags and status) with the calling thread. Start launches the worker; Wake
 * and Stop set flags and notify; Status and Notice copy the published status under the lock. The
 * worker publishes after each test and after each pass, then pauses. It waits with no deadline
 * when the pass ended Idle with nothing queued, and otherwise for a retry delay that doubles each
 * time.
 */
#include "plant/plant_sender.h"

#include <algorithm>

namespace plant {

namespace {

// The retry delays run 1, 2, 4, 8, 16, 30, 30… seconds, capped by kLongestRetry.
constexpr std::chrono::milliseconds kFirstRetry{1000};
constexpr std::chrono::milliseconds kLongestRetry{30000};

}  // namespace

PlantSender::PlantSender(std::string indexDatabasePath, PlantSettings settings)
    : indexPath_(std::move(indexDatabasePath)), settings_(std::move(settings)) {
  shared_->status.user = settings_.user;
}

PlantSender::~PlantSender() { Stop(); }

void PlantSender::Start() {
  std::lock_guard lock(shared_->mutex);
  // At most one worker: Start does nothing while a thread is joinable or once stopping is set, so
  // a Start after Stop does nothing.
  if (worker_.joinable() || shared_->stopping) return;
  // The worker gets its own copies of the shared_ptr, the path and the settings, and never reads
  // this object's members.
  worker_ = std::thread(&PlantSender::Work, shared_, indexPath_, settings_);
}

void PlantSender::Wake() {
  std::lock_guard lock(shared_->mutex);
  // woken is set under the lock, so a Wake that comes while a pass runs is seen by the next Pause,
  // whose predicate then returns at once.
  shared_->woken = true;
  shared_->signal.notify_all();
}

void PlantSender::Stop(std::optional<std::chrono::milliseconds> limit) {
  bool finished = true;
  {
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->signal.notify_all();
    if (worker_.joinable()) {
      // Waiting on finished instead of on join makes a bounded wait possible. The worker sets
      // finished only after its pass has closed its connections.
      auto done = [this] { return shared_->finished; };
      if (limit) {
        finished = shared_->signal.wait_for(lock, *limit, done);
      } else {
        shared_->signal.wait(lock, done);
      }
    }
  }
  // A sender that was never started, or was already joined or detached, has nothing to end, so
  // repeated Stop calls do nothing more.
  if (!worker_.joinable()) return;
  if (finished) {
    worker_.join();
  } else {
    // The detached worker keeps Shared alive through its own shared_ptr.
    worker_.detach();
  }
}

PlantStatus PlantSender::Status() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->status;
}

history::PlantNotice PlantSender::Notice() const {
  PlantStatus status = Status();
  return {status.NoticeText(), status.ConditionText(), status.revision};
}

void PlantSender::Publish(Shared& shared, PlantState state, int queued, int sent,
                          const std::string& error) {
  std::lock_guard lock(shared.mutex);
  std::string before = shared.status.NoticeText();
  shared.status.state = state;
  shared.status.queued = queued;
  shared.status.sent = sent;
  shared.status.lastError = error;
  // A Publish that leaves NoticeText unchanged keeps the revision, so pollers that compare
  // revisions see a change only when the notice text differs.
  if (shared.status.NoticeText() != before) ++shared.status.revision;
}

bool PlantSender::Pause(Shared& shared, std::optional<std::chrono::milliseconds> timeout) {
  std::unique_lock lock(shared.mutex);
  auto due = [&shared] { return shared.stopping || shared.woken; };
  if (timeout)
    shared.signal.wait_for(lock, *timeout, due);
  else
    shared.signal.wait(lock, due);
  // Returns true on a wake or a timeout; false only when stopping.
  return !shared.stopping;
}

void PlantSender::Work(std::shared_ptr<Shared> shared, std::string indexPath,
                       PlantSettings settings) {
  // sentBefore totals the earlier passes. progress adds the current pass's count, so the status
  // shows a running total across passes.
  int sentBefore = 0;
  PlantSendHooks hooks;
  hooks.progress = [&](int sentSoFar, int queued) {
    Publish(*shared, PlantState::Sending, queued, sentBefore + sentSoFar, {});
  };
  hooks.stopRequested = [&shared] {
    std::lock_guard lock(shared->mutex);
    return shared->stopping;
  };
  {
    PlantSendPass pass(indexPath, settings, hooks);
    std::chrono::milliseconds retry = kFirstRetry;
    for (;;) {
      {
        std::lock_guard lock(shared->mutex);
        // Cleared before each pass, so only a Wake that comes during or after this pass cuts the
        // next Pause short.
        shared->woken = false;
      }
      PlantPassResult result = pass.Run();
      sentBefore += result.sent;
      Publish(*shared, result.state, result.queued, sentBefore, result.error);
      bool settled = result.state == PlantState::Idle && result.queued == 0;
      if (settled) retry = kFirstRetry;
      std::optional<std::chrono::milliseconds> wait;
      // exchange returns the current delay and stores the next one. For example, 1000 waits 1000
      // ms and leaves 2000; at 16000 the next delay is min(32000, 30000) = 30000.
      if (!settled) wait = std::exchange(retry, std::min(retry * 2, kLongestRetry));
      if (!Pause(*shared, wait)) break;
    }
  }  // the pass closes its connections here, on its own thread
  // finished is set only after the pass's scope has closed, so Stop's join follows the
  // connections' closing.
  std::lock_guard lock(shared->mutex);
  shared->finished = true;
  shared->signal.notify_all();
}

}  // namespace plant
