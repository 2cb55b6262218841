#include "plant/plant_sender.h"

#include <chrono>
#include <functional>
#include <thread>

#include "plant/plant_database_fixture.h"
#include "plant/station_index.h"

namespace plant_test {
namespace {

using plant::PlantSender;
using plant::PlantState;
using plant::PlantStatus;

// The worker's status, polled as the program's tick does, until `done` holds (or 20 s pass).
PlantStatus StatusWhen(const PlantSender& sender,
                       const std::function<bool(const PlantStatus&)>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  PlantStatus status = sender.Status();
  while (!done(status) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    status = sender.Status();
  }
  return status;
}

using PlantSenderTest = PlantDatabaseTest;

TEST_F(PlantSenderTest, TestsSavedWhileTheServerIsAwayAreSentOnceItIsBack) {
  StationIndex station;
  PlantSender sender(station.Path(), Cluster().SettingsFor("LINE1"));
  ASSERT_TRUE(Cluster().Stop()) << Cluster().Why();
  std::string path = station.SaveTest("1208A1.1", 12, 771);
  sender.Start();

  PlantStatus away =
      StatusWhen(sender, [](const PlantStatus& s) { return s.state == PlantState::Unreachable; });
  EXPECT_EQ(away.state, PlantState::Unreachable);
  EXPECT_EQ(away.queued, 1);
  EXPECT_EQ(away.NoticeText().rfind("Plant database unreachable: ", 0), 0u) << away.NoticeText();
  EXPECT_NE(away.NoticeText().find("; 1 test queued."), std::string::npos) << away.NoticeText();

  ASSERT_TRUE(Cluster().Start()) << Cluster().Why();
  sender.Wake();
  PlantStatus sent = StatusWhen(
      sender, [](const PlantStatus& s) { return s.state == PlantState::Idle && s.queued == 0; });
  EXPECT_EQ(sent.NoticeText(), "Plant database: 1 queued test sent.");
  EXPECT_GT(sent.revision, away.revision);
  EXPECT_EQ(ServerTests(), (std::vector{Expect("LINE1", path, 1)}));

  // A test indexed later is sent on Wake().
  station.SaveTest("1208A2.1", 13, 771);
  sender.Wake();
  EXPECT_EQ(StatusWhen(sender, [](const PlantStatus& s) { return s.sent == 2; }).NoticeText(),
            "Plant database: 2 queued tests sent.");
  sender.Stop();
}

TEST_F(PlantSenderTest, AWrongPasswordSaysSoAndKeepsTheQueue) {
  StationIndex station;
  station.SaveTest("1208A1.1", 12, 771);
  qputenv("PGPASSWORD", "not-the-password");
  PlantSender sender(station.Path(), Cluster().SettingsFor("LINE1"));
  sender.Start();

  PlantStatus refused =
      StatusWhen(sender, [](const PlantStatus& s) { return s.state != PlantState::Off; });
  sender.Stop();
  EXPECT_EQ(refused.state, PlantState::Refused);
  EXPECT_EQ(refused.NoticeText(),
            "Plant database: wrong password or access refused for user LINE1; 1 test queued.");
  EXPECT_EQ(station.Queued(), 1);
  EXPECT_TRUE(ServerTests().empty());
}

// A server that accepts connections but never answers ends in the connect timeout: the notice
// says so and Stop() returns.
TEST_F(PlantSenderTest, AServerThatHangsTimesOutAndStopStillReturns) {
  StationIndex station;
  station.SaveTest("1208A1.1", 12, 771);
  ASSERT_TRUE(Cluster().Hold(true));
  PlantSender sender(station.Path(), Cluster().SettingsFor("LINE1"));
  sender.Start();
  PlantStatus hung =
      StatusWhen(sender, [](const PlantStatus& s) { return s.state != PlantState::Off; });
  sender.Stop();
  ASSERT_TRUE(Cluster().Hold(false));
  EXPECT_EQ(hung.NoticeText(), "Plant database unreachable: timeout expired; 1 test queued.");
  EXPECT_EQ(station.Queued(), 1);
}

// A server that goes silent under an open connection (a stopped server process) answers no
// timeout of its own: the end of the program waits for it at most the limit it is given, and
// the test it was sending stays queued for the next run.
TEST_F(PlantSenderTest, StopWithALimitReturnsWhileTheServerIsSilentMidSend) {
  StationIndex station;
  station.SaveTest("1208A1.1", 12, 771);
  PlantSender sender(station.Path(), Cluster().SettingsFor("LINE1"));
  sender.Start();
  ASSERT_EQ(StatusWhen(sender, [](const PlantStatus& s) { return s.sent == 1; }).sent, 1);

  ASSERT_TRUE(Cluster().HoldAll(true));
  station.SaveTest("1208A1.2", 13, 771);
  sender.Wake();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the send is under way
  auto began = std::chrono::steady_clock::now();
  sender.Stop(std::chrono::milliseconds(2000));
  auto waited = std::chrono::steady_clock::now() - began;
  EXPECT_EQ(station.Queued(), 1);
  ASSERT_TRUE(Cluster().HoldAll(false));
  EXPECT_LT(waited, std::chrono::seconds(3));
}

}  // namespace
}  // namespace plant_test
