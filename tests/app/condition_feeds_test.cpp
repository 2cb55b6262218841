// The program's standing conditions, each raised by what it watches and cleared when that is
// over: the serial link lost or silent, saved tests the test history could not take, a
// plantdb.txt with something wrong in it, the plant database away.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "acquisition/link_statistics.h"
#include "app/history_conditions.h"
#include "session/packet_builder.h"
#include "support/closed_port.h"
#include "support/program_rig.h"

namespace {
namespace fs = std::filesystem;
using app::HistoryConditions;

// A condition as the operator reads it: "A " or "W " for alarm or warning, then its text, and
// " @" the time it began; "" when it is not raised.
class ConditionFeedsTest : public ::testing::Test {
 protected:
  std::string Shown(const char* key) const {
    const core::Condition* c = rig.program->mainForm.Conditions.Find(key);
    if (c == nullptr) return "";
    return std::string(c->severity == core::Severity::Alarm ? "A " : "W ") + c->text + " @" +
           c->since;
  }
  // The program's tick `seconds` later.
  void Tick(double seconds) {
    rig.clock.Advance(seconds);
    rig.program->RefreshLinkStatistics();
  }
  void Packet() { rig.port.Deliver(packets.Build({})); }

  support::ProgramRig rig;
  session::PacketBuilder packets;
};

TEST_F(ConditionFeedsTest, TheLinkStandsLostOrSilentUntilDataFlowsOrPlottingStops) {
  rig.Start();
  app::LeakMainForm& m = rig.program->mainForm;
  const std::string silent = "W No data from Comm Port 1 (scripted1)";
  // Nothing at all since a start: the device may be the wrong one.
  const std::string nothing =
      silent + ": assign the instrument's device under Serial Comm Setup > Port Devices...";
  const std::string lost =
      "A Comm Port 1 (scripted1) was lost: device unplugged; plotting has halted";
  struct Step {
    const char* what;
    std::function<void()> run;
    std::string shown;
  };
  const Step steps[] = {
      {"plotting starts", [&] { m.Stop_Command.Click(); }, ""},
      {"two seconds without data are no condition yet", [&] { Tick(2); }, ""},
      {"three seconds are", [&] { Tick(1.5); }, nothing + " @12:00:03 PM"},
      {"it stands while the silence lasts", [&] { Tick(10); }, nothing + " @12:00:03 PM"},
      {"a packet ends it at once", [&] { Packet(); }, ""},
      {"the device goes away", [&] { rig.port.Lose("device unplugged"); }, lost + " @12:00:13 PM"},
      {"lost, it stands although the port is closed", [&] { Tick(10); }, lost + " @12:00:13 PM"},
      {"back at its name but silent: a warning since the loss",
       [&] {
         rig.port.DeviceAppears();
         Tick(0.5);
       },
       silent + " @12:00:13 PM"},
      {"data again", [&] { Packet(); }, ""},
      {"lost again", [&] { rig.port.Lose("device unplugged"); }, lost + " @12:00:24 PM"},
      {"Stop Plotting: no longer awaited", [&] { m.Stop_Command.Click(); }, ""},
      {"silent in a new run",
       [&] {
         m.Stop_Command.Click();
         Tick(4);
       },
       nothing + " @12:00:28 PM"},
      {"stopped: over", [&] { m.Stop_Command.Click(); }, ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    EXPECT_EQ(Shown(acquisition::LinkStatistics::kConditionKey), step.shown);
  }
}

TEST_F(ConditionFeedsTest, SavedTestsTheHistoryCannotTakeStandUntilALaterOneIsIndexed) {
  fs::path data = rig.Root() / "data";
  std::ofstream(data) << "in the way";
  rig.program->UseHistoryFolder(data.string());
  rig.Start();
  const std::string why = "the folder of the test index cannot be made: " + data.string();
  rig.FinishTest();
  std::string notice = rig.program->mainForm.Notice.Text();
  EXPECT_NE(notice.find(" is saved; the test history could not take it: " + why + "."),
            std::string::npos)
      << notice;
  EXPECT_EQ(Shown(HistoryConditions::kIndexKey),
            "W The test history could not take 1 saved test: " + why + ". @12:00:00 PM");
  rig.clock.Advance(60);
  rig.FinishTest();
  EXPECT_EQ(Shown(HistoryConditions::kIndexKey),
            "W The test history could not take 2 saved tests: " + why + ". @12:00:00 PM");
  EXPECT_EQ(rig.program->mainForm.Conditions.Find(HistoryConditions::kIndexKey)->folder,
            data.string());

  fs::remove(data);
  rig.FinishTest();
  EXPECT_EQ(Shown(HistoryConditions::kIndexKey), "");
}

TEST_F(ConditionFeedsTest, AWrongPlantSettingsFileStandsUntilItIsMended) {
  rig.WriteStartFile("plantdb.txt", "host=plant-db\nuser=kmuser\n");
  rig.Start();
  Tick(0.5);
  EXPECT_EQ(Shown(HistoryConditions::kPlantFileKey),
            "W plantdb.txt: no dbname; the plant database stays off. @12:00:00 PM");
  // The notice line's news goes on as before; the condition stands beside it.
  for (int i = 0; i < HistoryConditions::kTicksPerFileCheck; ++i) Tick(0.5);
  EXPECT_NE(Shown(HistoryConditions::kPlantFileKey), "");

  rig.WriteStartFile("plantdb.txt", "host=plant-db\nuser=kmuser\ndbname=leaktests\n");
  for (int i = 0; i < HistoryConditions::kTicksPerFileCheck; ++i) Tick(0.5);
  EXPECT_EQ(Shown(HistoryConditions::kPlantFileKey),
            "W plantdb.txt can be used now; the plant database starts when the program is "
            "started again. @12:00:00 PM");

  fs::remove(rig.StartFile("plantdb.txt"));
  for (int i = 0; i < HistoryConditions::kTicksPerFileCheck; ++i) Tick(0.5);
  EXPECT_EQ(Shown(HistoryConditions::kPlantFileKey), "");
}

TEST_F(ConditionFeedsTest, AnUnreachablePlantDatabaseStandsWithTheCountQueued) {
  // A line the file can do without: the plant database starts, and the warning stands too.
  rig.WriteStartFile("plantdb.txt", "host=127.0.0.1\nport=" + std::to_string(support::ClosedPort()) +
                                        "\ndbname=plant\nuser=kmuser\npassword=x\n");
  rig.program->UseHistoryFolder((rig.Root() / "data").string());
  rig.Start();
  rig.FinishTest();
  // The sender's worker finds the server away on its own time.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Shown(HistoryConditions::kPlantKey).empty() &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Tick(0.5);
  }
  const core::Condition* plant =
      rig.program->mainForm.Conditions.Find(HistoryConditions::kPlantKey);
  ASSERT_NE(plant, nullptr);
  EXPECT_EQ(plant->text, "Plant database unreachable: Connection refused; 1 test queued.");
  EXPECT_EQ(Shown(HistoryConditions::kPlantFileKey),
            "W plantdb.txt line 5: a password is not kept in this file and was ignored: give it "
            "in PGPASSWORD or a password file (~/.pgpass or PGPASSFILE). @12:00:00 PM");
}

}  // namespace
