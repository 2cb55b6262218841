#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "history/plant_link.h"
#include "plant/plant_send_pass.h"
#include "plant/plant_settings.h"
#include "plant/plant_status.h"

namespace plant {

// Sends the station's indexed tests to the plant database on a worker thread of its own. Owns
// the thread; the worker owns its own index and server connections (PlantSendPass), made and
// used only there.
//
// The user-interface thread never waits on the server: every call here only takes a short
// lock, and Stop() waits for the worker at most as long as it is told. A server that accepts a
// connection and then says nothing (a stopped server process, a dead backend behind a pooler)
// is bounded by no timeout of its own: such a worker is left behind with the state it shares,
// and what it was sending stays queued in the index for the next run (an outbox entry goes
// only after the server's COMMIT).
// Nothing the worker does calls back into the user-interface thread: the program polls
// Status() on its twice-a-second tick, which already skips while a
// communication event is unfinished, so sending can never re-enter a communication event.
// When the server is away the worker retries with a back-off (1 s doubling to 30 s), and at
// once on Wake().
class PlantSender : public history::PlantLink {
 public:
  PlantSender(std::string indexDatabasePath, PlantSettings settings);
  ~PlantSender() override;  // Stop()
  PlantSender(const PlantSender&) = delete;
  PlantSender& operator=(const PlantSender&) = delete;

  void Start();
  // A test was indexed: send soon.
  void Wake() override;
  // Ends the worker, waiting for it at most `limit` (none: as long as it takes); a worker that
  // has not ended by then is left to end by itself. Safe to call more than once.
  void Stop(std::optional<std::chrono::milliseconds> limit = std::nullopt) override;

  PlantStatus Status() const;
  history::PlantNotice Notice() const override;

 private:
  // What the worker and the user-interface thread share; it lives as long as either holds it,
  // so a worker left behind at the end never touches a sender that is gone.
  struct Shared {
    std::mutex mutex;
    std::condition_variable signal;
    bool stopping = false;
    bool woken = false;
    bool finished = false;
    PlantStatus status;
  };

  static void Work(std::shared_ptr<Shared> shared, std::string indexPath, PlantSettings settings);
  // Waits until woken, stopped or `timeout` passed (none: no timeout); false when stopping.
  static bool Pause(Shared& shared, std::optional<std::chrono::milliseconds> timeout);
  static void Publish(Shared& shared, PlantState state, int queued, int sent,
                      const std::string& error);

  std::string indexPath_;
  PlantSettings settings_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::thread worker_;
};

}  // namespace plant
