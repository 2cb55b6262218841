// The result panel of the main window, fed by the program's own packet handling: a test
// followed through its phases, judged at its end from the instrument's completion status and
// the read phase's flows as the test history reads them from the saved file, and where the
// save put it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "history/history_rows.h"
#include "history/index_row_reader.h"
#include "session/packet_builder.h"
#include "support/program_rig.h"
#include "support/refusing_disk.h"

namespace {
namespace fs = std::filesystem;

class ResultPanelTest : public ::testing::Test {
 protected:
  // The simulator's settings: full scale flow 10, automatic retriggering.
  explicit ResultPanelTest(core::FileCalls* calls = nullptr)
      : rig({.fileCalls = calls,
             .startFiles = {{"testconfig.txt", "3,10,8,1,1\r\n9,12,2,13,0,4,3,5\r\n"}},
             .start = true}) {}

  app::LeakMainForm& Main() { return rig.program->mainForm; }
  const std::string& Verdict() { return Main().ResultVerdict.Text(); }

  // One event per packet, `seconds` apart; each event decodes the packet of the event before.
  void Send(const std::string& status, int count, const char* flow = "0490",
            const char* completion = "N", double seconds = 0.1) {
    for (int i = 0; i < count; ++i) {
      rig.clock.Advance(seconds);
      rig.port.Deliver(packets.Build(
          {{"TestStatus", status}, {"FlowRateCount", flow}, {"CompletionStatus", completion}}));
      rig.program->AfterEvents();
    }
  }
  // A whole test from plotting's start: fill, stabilisation, a read phase that rises from
  // its zero to `flow`, ready again.
  void RunTest(const char* flow, const char* completion = "N") {
    if (!rig.port.PortOpen()) Main().Stop_Command.Click();
    Send("Y", 2);
    Send("F", 3);
    Send("S", 3);
    Send("R", 1);
    Send("R", 4, flow);
    Send("Y", 2, "0490", completion);
  }
  std::string Saved(const std::string& name) { return rig.Leak().string() + "/" + name; }

  support::ProgramRig rig;
  session::PacketBuilder packets;
};

TEST_F(ResultPanelTest, BeforeAnyTestItSaysWhereResultsWillShow) {
  EXPECT_EQ(Verdict(), "NO TEST YET");
  EXPECT_EQ(Main().ResultVerdict.BackColour(), app::ResultPanel::kNoTest);
  EXPECT_EQ(Main().ResultReason.Text(), "Each test's result shows here when it ends.");
  EXPECT_TRUE(Main().ResultPanelItem.Checked());
}

TEST_F(ResultPanelTest, ARunningTestShowsItsPhaseAndTheWholeSecondsSinceItBegan) {
  rig.SetTrendMode(0);  // continuous: no restart passes packets over at the test's start
  Main().Stop_Command.Click();
  Send("Y", 2);
  Send("F", 1);  // decodes the last "Y"
  Send("F", 1);
  EXPECT_EQ(Verdict(), "FILL 0 s");
  EXPECT_EQ(Main().ResultVerdict.BackColour(), app::ResultPanel::kRunning);
  EXPECT_EQ(Main().ResultReason.Text(), "Test began 12:00:00 PM");
  Send("S", 2, "0490", "N", 0.7);  // the first decodes the last "F"
  EXPECT_EQ(Verdict(), "STABILIZATION 1 s");
  Send("R", 2, "0490", "N", 0.5);
  EXPECT_EQ(Verdict(), "READ 2 s");
  EXPECT_EQ(Main().ResultFile.Text(), "") << "no test has ended yet";
}

struct EndCase {
  const char* name;
  const char* flow;
  const char* completion;
  const char* verdict;
  core::Rgb colour;
  const char* words;
};

class TestEnd : public ResultPanelTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TestEnd, IsJudgedOnTheCompletionStatusAndTheFlowsTheHistoryReads) {
  const EndCase& c = GetParam();
  RunTest(c.flow, c.completion);
  EXPECT_EQ(Verdict(), c.verdict);
  EXPECT_EQ(Main().ResultVerdict.BackColour(), c.colour);
  // The automatic retriggering of a first start saved the test; the history's reading of that
  // file gives the flows the panel states.
  std::string path = Saved("1208A1.1");
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  history::TestIndexRow row = history::IndexRowOf(path, text.str(), {});
  ASSERT_TRUE(row.readHighest);
  EXPECT_EQ(Main().ResultReason.Text(), std::string(c.completion) + ": " + c.words +
                                            "; highest read-phase flow " +
                                            history::ValueText(*row.readHighest) + ", leak limit " +
                                            history::ValueText(row.leakLimit));
  EXPECT_EQ(Main().ResultFile.Text(), "Saved to " + path);
  EXPECT_EQ(Main().ResultTime.Text(), "Ended 12:00:01 PM");
}

INSTANTIATE_TEST_SUITE_P(
    Completions, TestEnd,
    ::testing::Values(EndCase{"NormalBelowTheLimit", "0490", "N", "PASS", app::ResultPanel::kPass,
                              "Normal"},
                      EndCase{"NormalAboveTheLimit", "1500", "N", "ABOVE LEAK LIMIT",
                              app::ResultPanel::kFail, "Normal"},
                      // The instrument's word goes first: an aborted test's flows judge nothing.
                      EndCase{"AbortedAboveTheLimit", "1500", "A", "ABORTED",
                              app::ResultPanel::kAmber, "Aborted"},
                      EndCase{"PressureFault", "0490", "P", "PRESSURE FAULT",
                              app::ResultPanel::kFail, "Pressure Fault"},
                      EndCase{"ZeroCalError", "0490", "Z", "ZERO CAL ERROR",
                              app::ResultPanel::kFail, "Zero Cal Error"},
                      EndCase{"SpanCalError", "0490", "S", "SPAN CAL ERROR",
                              app::ResultPanel::kFail, "Span Cal Error"}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(ResultPanelTest, ATestWithoutReadPhaseOrWithAnUnknownStatusIsNotPassed) {
  Main().Stop_Command.Click();
  Send("Y", 2);
  Send("F", 3);
  Send("Y", 2, "0490", "N");  // ended in fill: nothing to judge, and nothing saved
  EXPECT_EQ(Verdict(), "NOT JUDGED");
  EXPECT_EQ(Main().ResultVerdict.BackColour(), app::ResultPanel::kAmber);
  EXPECT_EQ(Main().ResultReason.Text(), "N: Normal; no read-phase flow");
  EXPECT_EQ(Main().ResultFile.Text(), "Not saved (File > Save Test Data saves it)");
  // A status the instrument settles a packet late is taken.
  Send("Y", 1, "0490", "X");
  Send("Y", 1, "0490", "X");
  EXPECT_EQ(Verdict(), "UNKNOWN STATUS");
  EXPECT_EQ(Main().ResultReason.Text(), "Completion status \"X\"; no read-phase flow");
}

TEST_F(ResultPanelTest, WithoutAFullScaleFlowItSaysWhereToSetOne) {
  rig.program->setup.MaximumFlow.SetText("0");  // as at a first start without settings
  RunTest("1500");
  EXPECT_EQ(Verdict(), "NOT JUDGED");
  EXPECT_EQ(Main().ResultReason.Text(),
            "N: Normal; no flow to judge: the full scale flow is 0 (Windows > KM4400 Set Up)");
}

TEST_F(ResultPanelTest, TheNextTestKeepsTheLastResultInSight) {
  RunTest("0490");
  Send("F", 2);
  EXPECT_EQ(Verdict(), "FILL 0 s");
  EXPECT_EQ(Main().ResultFile.Text(), "Last test: PASS. Saved to " + Saved("1208A1.1"));
  EXPECT_EQ(Main().ResultTime.Text(), "");
}

TEST_F(ResultPanelTest, WithoutAutomaticSavingTheTestWaitsForSaveTestData) {
  rig.SetTrendMode(1);  // single test triggering
  RunTest("0490");
  EXPECT_EQ(Verdict(), "PASS");
  EXPECT_EQ(Main().ResultFile.Text(), "Not saved (File > Save Test Data saves it)");
  rig.SaveAnswering("1");
  EXPECT_EQ(Main().ResultFile.Text(), "Saved to " + Saved("1208A1.1"));
}

// Built before the rig that writes through it.
struct RefusingDiskFirst {
  support::RefusingDisk disk;
};

TEST_F(ResultPanelTest, ATestIsJudgedOnItsOwnPointsWhereEarlierTestsShareTheMemory) {
  rig.SetTrendMode(1);  // single test triggering: unsaved tests stay in the chart memory
  RunTest("1500");
  EXPECT_EQ(Verdict(), "ABOVE LEAK LIMIT");
  RunTest("0490");
  EXPECT_EQ(Verdict(), "PASS");
  EXPECT_GT(rig.program->chartMemory.ChartIndex, 20) << "both tests are in the memory";
}

class ResultPanelOnARefusingDisk : protected RefusingDiskFirst, public ResultPanelTest {
 protected:
  ResultPanelOnARefusingDisk() : ResultPanelTest(&disk) {}
};

TEST_F(ResultPanelOnARefusingDisk, ATestThatWaitsUnsavedSaysWhereAndThenWhereItWent) {
  disk.refused = {rig.Leak().string()};
  RunTest("0490");
  std::string unsaved = (rig.Unsaved() / "1208A1.1").string();
  EXPECT_EQ(Main().ResultFile.Text(), "Waits unsaved in " + unsaved);
  disk.refused.push_back(rig.Unsaved().string() + "/1208A1.2");
  RunTest("0490");
  EXPECT_EQ(Main().ResultFile.Text(),
            "Waits unsaved in memory as 1208A1.2 until a folder takes it");
  // The leak folder takes files again: the waiting test is written there at the next tick.
  disk.refused.clear();
  rig.clock.Advance(10);
  rig.program->RefreshLinkStatistics();
  EXPECT_EQ(Main().ResultFile.Text(), "Saved to " + Saved("1208A1.2"));
  EXPECT_EQ(Verdict(), "PASS");
}

TEST_F(ResultPanelTest, HiddenFromTheWindowsMenuItStaysHiddenInTheNextRun) {
  std::string config = rig.StartFile("testconfig.txt");
  Main().ResultPanelItem.Click();
  EXPECT_FALSE(Main().ResultPanelItem.Checked());
  EXPECT_FALSE(Main().ResultVerdict.Visible());
  EXPECT_FALSE(Main().ResultFile.Visible());
  rig.NewRun();
  EXPECT_FALSE(rig.program->mainForm.ResultPanelItem.Checked());
  EXPECT_FALSE(rig.program->mainForm.ResultVerdict.Visible());
  std::ifstream in(config);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().find("hidden"), std::string::npos) << "the configuration keeps its format";

  rig.program->mainForm.ResultPanelItem.Click();
  rig.NewRun();
  EXPECT_TRUE(rig.program->mainForm.ResultVerdict.Visible());
  // A damaged choice shows the panel.
  rig.WriteStartFile(app::ResultPanel::kFileName, "\x01garbage");
  rig.NewRun();
  EXPECT_TRUE(rig.program->mainForm.ResultPanelItem.Checked());
}

}  // namespace

// The signature check of the saved test reaches the panel from the history's worker.
TEST_F(ResultPanelTest, APassOutsideItsPartsSignatureIsNoPlainPass) {
  rig.program->UseHistoryFolder((rig.Root() / "data").string());
  auto settle = [this] {
    while (rig.program->HasBackgroundWork()) rig.program->BackgroundStep();
  };
  for (int i = 0; i < 10; ++i) RunTest("0490");
  history::TestHistoryWindow& history = rig.program->testHistory;
  Main().TestHistoryItem.Click();
  settle();
  history.Tests.SetSelection({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  history.MakeSignatureButton.Click();
  settle();
  ASSERT_EQ(history.Tests.Rows().at(0).cells.at(history.Tests.ColumnOf("Signature")), "within")
      << history.Summary.Caption();

  RunTest("0490");
  settle();
  EXPECT_EQ(Verdict(), "PASS");
  EXPECT_NE(Main().ResultReason.Text().find("; signature within"), std::string::npos)
      << Main().ResultReason.Text();

  if (!rig.port.PortOpen()) Main().Stop_Command.Click();
  Send("Y", 2);
  Send("F", 3, "1500");  // a fill that does not rise as the good parts' do
  Send("S", 3);
  Send("R", 5);
  Send("Y", 2);
  settle();
  EXPECT_EQ(Verdict(), "OUTSIDE SIGNATURE");
  EXPECT_EQ(Main().ResultVerdict.BackColour(), app::ResultPanel::kAmber);
  EXPECT_NE(Main().ResultReason.Text().find("; signature outside: fill "), std::string::npos)
      << Main().ResultReason.Text();
}
