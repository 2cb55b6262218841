// A report of many files keeps the event loop turning: the pending events run between files,
// never between a file and its drawing; the report keeps the files it began with; one preview
// and one printout run at a time; "Clear Memory" ends a preview being drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "doubles/recording_surface.h"
#include "records/records_rig.h"

namespace {
using records_test::ProgramRig;
using records_test::WriteWhole;

std::string TestFile(int y) {
  std::string text =
      "\"Part #12  ,3:45:12 PM\"\r\n1775,233,490,1.6,10\r\n12,5,5,10,1.03,10,10\r\n"
      "5,10.6,490,10,20,0.1\r\n10,0.5,5,20,\"A1\"\r\n";
  for (int i = 0; i < 20; ++i) text += std::to_string(i) + "," + std::to_string(y) + ",0,\"F\"\r\n";
  return text;
}

class ReportSteps : public ::testing::Test {
 protected:
  ReportSteps() : rig_({.start = true}) {
    for (int i = 0; i < 3; ++i) {
      std::string name = "1208A1." + std::to_string(i + 1);
      WriteWhole(rig_.Leak() / name, TestFile(600 + 50 * i));
      paths_.push_back((rig_.Leak() / name).string());
      program().selectedFiles[static_cast<std::size_t>(i)] = paths_.back();
    }
  }

  app::Program& program() { return *rig_.program; }
  // The files whose caption line a surface shows (each file's caption ends its drawing).
  int Captions(const doubles::RecordingSurface& surface) const {
    return static_cast<int>(std::count_if(
        surface.Calls().begin(), surface.Calls().end(), [this](const std::string& call) {
          return call.rfind("Print ", 0) == 0 &&
                 std::any_of(paths_.begin(), paths_.end(), [&call](const std::string& path) {
                   return call.find(" " + path + "\"") != std::string::npos;
                 });
        }));
  }

  ProgramRig rig_;
  std::vector<std::string> paths_;
};

TEST_F(ReportSteps, APreviewLetsEventsRunBetweenFilesAndKeepsTheFilesItBeganWith) {
  std::vector<int> drawnAtEachBreak;
  program().OnPendingEvents([&] {
    drawnAtEachBreak.push_back(Captions(rig_.picture));
    if (drawnAtEachBreak.size() > 1) return;
    program().mainForm.PrintPreview.Click();  // asked again while drawn: nothing more
    program().selectedFiles.fill({});         // other files confirmed meanwhile
  });
  program().mainForm.PrintPreview.Click();

  EXPECT_EQ(drawnAtEachBreak, (std::vector<int>{1, 2}));
  EXPECT_EQ(Captions(rig_.picture), 3);
  EXPECT_TRUE(rig_.dialogs.Messages().empty());
}

TEST_F(ReportSteps, ClearMemoryEndsAPreviewBeingDrawn) {
  int breaks = 0;
  program().OnPendingEvents([&] {
    if (++breaks == 1) program().printDrawForm.Command2.Click();
  });
  program().mainForm.PrintPreview.Click();

  EXPECT_EQ(breaks, 1);
  EXPECT_TRUE(rig_.picture.LinesSinceCls().empty());
  EXPECT_FALSE(program().printDrawForm.Visible());
  EXPECT_TRUE(std::all_of(program().selectedFiles.begin(), program().selectedFiles.end(),
                          [](const std::string& path) { return path.empty(); }));
}

TEST_F(ReportSteps, APrintoutShowsHowFarItHasComeAndOneRunsAtATime) {
  std::vector<std::string> notices;
  program().OnPendingEvents([&] {
    notices.push_back(program().mainForm.Notice.Text());
    if (notices.size() == 1) program().mainForm.Print.Click();
  });
  program().mainForm.Print.Click();

  EXPECT_EQ(notices, (std::vector<std::string>{"Printing the report: 1 of 3 files drawn...",
                                               "Printing the report: 2 of 3 files drawn..."}));
  EXPECT_EQ(rig_.printer.Documents(), 1);
  EXPECT_EQ(Captions(rig_.printer.Recording()), 3);
  EXPECT_EQ(program().mainForm.Notice.Text().rfind("Report ", 0), 0u);
}

// A page the printer refuses after the files were drawn: the message says so, the selection
// stays, and the notice line no longer claims a report under way.
TEST_F(ReportSteps, ARefusedPageLeavesTheNoticeAsItWas) {
  program().mainForm.Notice.SetText("3 tests sent");
  program().OnPendingEvents([] {});
  rig_.printer.RefuseNext("the printer is out of paper");
  program().mainForm.Print.Click();

  EXPECT_EQ(program().mainForm.Notice.Text(), "3 tests sent");
  ASSERT_EQ(rig_.dialogs.Messages().size(), 1u);
  EXPECT_EQ(rig_.dialogs.Messages()[0],
            "The report could not be printed: the printer is out of paper. The selected files are "
            "kept.");
  EXPECT_EQ(program().selectedFiles[2], paths_[2]);
}

}  // namespace
