#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_rig.h"

namespace {
namespace fs = std::filesystem;

// A program on test doubles in a folder of its own, not yet started.
class ProgramLifecycle : public testing::Test {
 protected:
  void WriteConfig(const std::string& text) { rig_.WriteStartFile("testconfig.txt", text); }
  std::string ReadConfig() const {
    std::ifstream in(rig_.StartFile("testconfig.txt"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  support::ProgramRig rig_;
};

TEST_F(ProgramLifecycle, FirstStartWithoutConfigurationAndExitWritesTheDefaults) {
  rig_.program->Form_Load();
  EXPECT_TRUE(rig_.dialogs.Messages().empty());
  EXPECT_EQ(rig_.program->setup.MaximumFlow.Text(), "0");
  EXPECT_EQ(rig_.program->graphSetup.ScreenClearCountMax.Text(), "1");
  EXPECT_EQ(rig_.program->mainForm.Axis[10]->Caption(), "0");
  EXPECT_EQ(rig_.files->CurrentDir(), rig_.Leak().string());
  EXPECT_EQ(rig_.program->mainForm.Stop_Command.Caption(), "Start Plotting");
  EXPECT_FALSE(rig_.port.PortOpen());

  rig_.program->Exit_Click();
  EXPECT_TRUE(rig_.program->Ended());
  EXPECT_EQ(ReadConfig(), "3,0,1,1,0\r\n0,0,0,0,0,0,0,0\r\n");
}

TEST_F(ProgramLifecycle, ConfigurationRoundTripsAndExitAndCloseWriteOnce) {
  WriteConfig("1,25,3,2,1\r\n1,2,3,4,5,6,7,8\r\n");
  rig_.program->Form_Load();
  EXPECT_EQ(rig_.program->setup.MaximumFlow.Text(), "25");
  EXPECT_EQ(rig_.program->mainForm.Axis[1]->Caption(), "2.5");
  EXPECT_TRUE(rig_.program->mainForm.Trend_Screen_Item[0]->Checked());
  EXPECT_FALSE(rig_.program->mainForm.Trend_Screen_Item[2]->Checked());
  EXPECT_TRUE(rig_.program->mainForm.Setup_Item[1]->Checked());
  EXPECT_EQ(rig_.port.PortNumber(), 2);
  rig_.program->Exit_Click();
  WriteConfig("changed");
  rig_.program->Form_Unload();  // the window closing after Exit writes nothing more
  EXPECT_EQ(ReadConfig(), "changed");
}

TEST_F(ProgramLifecycle, MissingLeakFolderAsksForOneAndCancelUsesTheRootStandIn) {
  fs::remove_all(rig_.Leak());
  rig_.dialogs.QueueCancel();
  rig_.program->Form_Load();
  ASSERT_EQ(rig_.dialogs.Prompts().size(), 1u);
  EXPECT_EQ(rig_.dialogs.Prompts()[0].prompt,
            "Path " + rig_.Leak().string() + " not found. Enter new path to create");
  EXPECT_EQ(rig_.dialogs.Prompts()[0].title, "Path Where KM4400 Leak Files Will Be Saved");
  EXPECT_EQ(rig_.files->CurrentDir(), rig_.Home().string());
  EXPECT_EQ(rig_.program->loadForm.SelectedPath.Text(), rig_.Home().string());
  EXPECT_EQ(rig_.program->loadForm.Dir1.Text(), rig_.Home().string());
}

TEST_F(ProgramLifecycle, AFolderThatCannotBeCreatedIsReportedAndTheRootStandInUsed) {
  fs::remove_all(rig_.Leak());
  rig_.dialogs.QueueAnswer((rig_.Root() / "no" / "such" / "parent").string());
  rig_.program->Form_Load();
  ASSERT_EQ(rig_.dialogs.Messages().size(), 1u);
  EXPECT_NE(rig_.dialogs.Messages()[0].find("could not be created"), std::string::npos);
  EXPECT_EQ(rig_.files->CurrentDir(), rig_.Home().string());
}

TEST_F(ProgramLifecycle, AFailedConfigurationWriteKeepsTheOldFileAndSaysSo) {
  WriteConfig("1,25,3,2,1\r\n1,2,3,4,5,6,7,8\r\n");
  rig_.program->Form_Load();
  // A folder in the way of the temporary file makes the write fail half way.
  fs::create_directories(rig_.StartFile("testconfig.txt.part"));
  rig_.program->Exit_Click();
  EXPECT_TRUE(rig_.program->Ended());
  ASSERT_EQ(rig_.dialogs.Messages().size(), 1u);
  EXPECT_NE(rig_.dialogs.Messages()[0].find("could not be saved"), std::string::npos);
  EXPECT_EQ(ReadConfig(), "1,25,3,2,1\r\n1,2,3,4,5,6,7,8\r\n");
}

}  // namespace

// A configuration path that is there but cannot be read as a file is an access error, never
// taken for a first start; the program goes on with the defaults either way.
TEST_F(ProgramLifecycle, AConfigurationThatCannotBeReadIsAnAccessError) {
  fs::create_directory(rig_.StartFile("testconfig.txt"));
  rig_.program->Form_Load();
  EXPECT_EQ(rig_.dialogs.Messages(), std::vector<std::string>{"Path / File access error."});
  EXPECT_EQ(rig_.program->setup.MaximumFlow.Text(), "0");
  EXPECT_EQ(rig_.program->mainForm.Stop_Command.Caption(), "Start Plotting");
}

// The diagnostics window loads when it is first shown, so it shows the full scale flow of then.
TEST_F(ProgramLifecycle, DiagnosticsShowTheFullScaleFlowOfWhenTheyAreFirstOpened) {
  WriteConfig("3,25,1,1,0\r\n0,0,0,0,0,0,0,0\r\n");
  rig_.program->Form_Load();
  rig_.program->mainForm.KM4400SetUpItem.Click();
  rig_.program->setup.MaximumFlow.SetText("40");
  rig_.program->setup.Command1.Click();
  rig_.program->mainForm.Diagnostic.Click();
  EXPECT_EQ(rig_.program->serialForm.SetUpMaximumFlow.Text(), "40");
}

// The configuration scripts/run.sh gives a new demo folder: the simulator's full scale flow,
// eight overlaid tests in distinct colours, automatic retriggering and the leak-limit line.
TEST_F(ProgramLifecycle, TheDemoConfigurationMatchesTheSimulator) {
  std::ifstream demo(KM_DEMO_CONFIG, std::ios::binary);
  ASSERT_TRUE(demo) << KM_DEMO_CONFIG;
  std::stringstream text;
  text << demo.rdbuf();
  WriteConfig(text.str());
  rig_.program->Form_Load();
  EXPECT_TRUE(rig_.dialogs.Messages().empty());
  EXPECT_EQ(rig_.program->setup.MaximumFlow.Text(), "10");
  for (int i = 0; i <= 10; ++i)
    EXPECT_EQ(rig_.program->mainForm.Axis[static_cast<std::size_t>(i)]->Caption(),
              std::to_string(i));
  EXPECT_EQ(rig_.program->graphSetup.ScreenClearCountMax.Text(), "8");
  EXPECT_EQ(rig_.program->graphSetup.LeakLimitCheckBox.Value(), 1);
  EXPECT_TRUE(rig_.program->mainForm.Trend_Screen_Item[2]->Checked());
  EXPECT_TRUE(rig_.program->mainForm.Setup_Item[0]->Checked());
  std::set<std::string> colours;
  for (const auto& box : rig_.program->penColour.ColourSelect) colours.insert(box->Text());
  EXPECT_EQ(colours.size(), 8U) << "every overlaid test in a colour of its own";
  EXPECT_EQ(colours.count("7") + colours.count("8"), 0U) << "grey vanishes on the grey grid";
}

TEST_F(ProgramLifecycle, LinkStatisticsFollowTheReceivePathFromEachStart) {
  rig_.program->Form_Load();
  const std::string packet = "\x02" + std::string(66, '0');
  auto deliver = [&](const std::string& bytes) {
    rig_.clock.Advance(0.1);
    rig_.port.Deliver(bytes);
  };
  deliver("noise");  // before any start: the port is closed and reads nothing
  rig_.program->mainForm.Stop_Command.Click();
  for (int i = 0; i < 20; ++i) deliver(packet);
  deliver("noise");
  deliver("more noise");
  rig_.clock.Advance(0.05);  // the last two seconds hold 18 of the packets
  rig_.program->RefreshLinkStatistics();
  EXPECT_EQ(rig_.program->mainForm.LinkStatus.Text(),
            "9.0 packets/s, 1 without STX, 0 too short to decode");
  EXPECT_EQ(rig_.program->serialForm.PacketsWithoutStx.Text(), "1");

  rig_.clock.Advance(3);
  rig_.program->RefreshLinkStatistics();
  EXPECT_EQ(rig_.program->mainForm.LinkStatus.Text(),
            "No data from Comm Port 1 for 3 s (scripted1)");

  rig_.program->mainForm.Stop_Command.Click();  // stop
  rig_.program->RefreshLinkStatistics();
  EXPECT_EQ(rig_.program->mainForm.LinkStatus.Text(), "");
  rig_.program->mainForm.Stop_Command.Click();  // a new start counts from zero
  rig_.program->RefreshLinkStatistics();
  EXPECT_EQ(rig_.program->mainForm.LinkStatus.Text(),
            "0.0 packets/s, 0 without STX, 0 too short to decode");
}
