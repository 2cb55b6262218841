// The plant database's standing condition in the program: raised while the server is away,
// with the count still queued, and cleared once the queue is sent.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/history_conditions.h"
#include "plant/plant_database_fixture.h"
#include "support/program_rig.h"

namespace plant_test {
namespace {

using PlantConditionTest = PlantDatabaseTest;

// The program's tick, as often as the worker needs, until `done` holds (or 30 s pass).
bool TickUntil(support::ProgramRig& rig, const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    rig.clock.Advance(0.5);
    rig.program->RefreshLinkStatistics();
  }
  return true;
}

TEST_F(PlantConditionTest, StandsWhileTheServerIsAwayAndClearsWhenTheQueueIsSent) {
  plant::PlantSettings plant = Cluster().SettingsFor("LINE7");
  ASSERT_TRUE(Cluster().Stop()) << Cluster().Why();
  support::ProgramRig rig;
  rig.WriteStartFile("plantdb.txt", "host=" + plant.host + "\nport=" + std::to_string(plant.port) +
                                        "\ndbname=" + plant.dbname + "\nuser=" + plant.user +
                                        "\nstation=LINE7\n" +
                                        (plant.sslmode.empty() ? "" : "sslmode=" + plant.sslmode));
  rig.program->UseHistoryFolder((rig.Root() / "data").string());
  rig.Start();
  rig.FinishTest();
  auto standing = [&rig]() -> std::string {
    const core::Condition* c =
        rig.program->mainForm.Conditions.Find(app::HistoryConditions::kPlantKey);
    return c ? c->text : "";
  };

  ASSERT_TRUE(TickUntil(rig, [&] { return !standing().empty(); }));
  EXPECT_EQ(standing().rfind("Plant database unreachable: ", 0), 0u) << standing();
  EXPECT_NE(standing().find("; 1 test queued."), std::string::npos) << standing();

  ASSERT_TRUE(Cluster().Start()) << Cluster().Why();
  EXPECT_TRUE(TickUntil(rig, [&] { return standing().empty(); })) << standing();
  EXPECT_EQ(ServerTests().size(), 1u);
}

}  // namespace
}  // namespace plant_test
