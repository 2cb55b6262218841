// The ways out when something cannot be written: finished tests that wait in memory and a
// settings file that cannot be saved. A shut-down asked for by a signal must always end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/unsaved_tests.h"
#include "support/folder_files.h"
#include "support/program_rig.h"
#include "support/refusing_disk.h"

namespace app {
namespace {
namespace fs = std::filesystem;
using support::FilesIn;
using support::ReadWhole;


class ShutdownTest : public ::testing::Test {
 protected:
  ShutdownTest() {
    rig.clock.SetDate({2026, 12, 11});
    rig.Start();
    rig.program->setup.TestSeries.SetText("A1");
  }
  // Two finished tests that neither the leak folder nor unsaved/ (nor the settings) can take.
  void TwoTestsWaiting() {
    disk.refused = {rig.Leak().string(), rig.StartFile("")};
    rig.FinishTest();
    rig.FinishTest();
    ASSERT_EQ(rig.program->mainForm.Conditions.Has(records::UnsavedTests::kWaitingCondition), true);
  }

  support::RefusingDisk disk;
  support::ProgramRig rig{{.fileCalls = &disk}};
};

TEST_F(ShutdownTest, ExitWithTestsWaitingLetsTheOperatorPlaceThemOrDecide) {
  struct Case {
    std::vector<std::string> answers;  // the folder prompt, then the Yes/No question
    bool ended;
    std::size_t written;  // into the chosen folder
  };
  const std::string chosen = (fs::temp_directory_path() / "km-shutdown-chosen").string();
  const Case cases[] = {
      {{chosen}, true, 2},
      {{"", "No"}, false, 0},   // the program goes on, the tests still waiting
      {{"", "Yes"}, true, 0},   // the operator's explicit choice
  };
  for (const Case& c : cases) {
    fs::remove_all(chosen);
    rig.NewRun();
    rig.program->setup.TestSeries.SetText("A1");
    TwoTestsWaiting();
    for (const std::string& answer : c.answers) rig.dialogs.QueueAnswer(answer);
    rig.program->mainForm.Exit.Click();
    EXPECT_EQ(rig.program->Ended(), c.ended);
    EXPECT_EQ(FilesIn(chosen).size(), c.written);
    EXPECT_EQ(rig.dialogs.PendingAnswers(), 0u);
    EXPECT_NE(rig.dialogs.Prompts().back().prompt.find("2 finished tests"), std::string::npos);
    disk.refused.clear();
  }
  fs::remove_all(chosen);
}

TEST_F(ShutdownTest, ASignalOpensNoBoxPutsWaitingTestsInTheDataFolderAndSaysWhatFailed) {
  const fs::path data = rig.Root() / "data";
  rig.program->UseHistoryFolder(data.string());
  TwoTestsWaiting();
  std::size_t prompts = rig.dialogs.Prompts().size();

  testing::internal::CaptureStderr();
  rig.program->Terminate();
  std::string told = testing::internal::GetCapturedStderr();

  EXPECT_TRUE(rig.program->Ended());
  EXPECT_TRUE(rig.dialogs.Messages().empty());
  EXPECT_EQ(rig.dialogs.Prompts().size(), prompts);
  EXPECT_EQ(FilesIn(data), (std::vector<std::string>{"1211A1.1", "1211A1.2"}));
  EXPECT_NE(told.find("The settings could not be saved"), std::string::npos) << told;
}

TEST_F(ShutdownTest, ASettingsFileThatCannotBeWrittenStandsAsAConditionAtStartUp) {
  fs::create_directories(rig.StartFile("testconfig.txt"));  // a folder where the file belongs
  rig.NewRun();
  const core::Condition* settings = rig.program->mainForm.Conditions.Find(Program::kSettingsCondition);
  ASSERT_NE(settings, nullptr);
  EXPECT_NE(settings->text.find("testconfig.txt"), std::string::npos);
  fs::remove_all(rig.StartFile("testconfig.txt"));
  rig.NewRun();
  EXPECT_FALSE(rig.program->mainForm.Conditions.Has(Program::kSettingsCondition));
}

}  // namespace
}  // namespace app
