// The real program on a serial line, with its windows: the result panel under the chart shows
// each test's end in large letters on its colour, and a first run on a wrong or missing
// device says which device it tried and where to assign another.
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QTreeWidget>

#include "program_on_pty.h"
#include "qt/control_bindings.h"
#include "qt/picture_surface.h"
#include "qt/program_views.h"
#include "qt/raster_surface.h"
#include "qt/result_panel_view.h"
#include "sim/packet.h"

namespace {

const std::string kWhereToAssign =
    "assign the instrument's device under Serial Comm Setup > Port Devices...";

class ResultPanelViewTest : public qt_test::ProgramOnPtyTest {
 protected:
  QMainWindow& Main() { return *views_.MainWindow(); }
  QFrame& Panel() { return *Main().findChild<QFrame*>("ResultPanel"); }
  QLabel& Verdict() { return *Panel().findChild<QLabel*>("ResultVerdict"); }

  // Packets written one at a time, each waited for, as the instrument paces them.
  void Stream(char status, int count, int flow = 490, char completion = 'N') {
    sim::PacketFields fields;
    fields.testStatus = status;
    fields.flowRateCount = flow;
    fields.completionStatus = completion;
    for (int i = 0; i < count; ++i) {
      int events = EventCount();
      line_.Write(sim::FormatPacket(fields) + sim::kTerminator);
      ASSERT_TRUE(qt_test::WaitFor([&] { return EventCount() > events; }, 2000));
    }
  }
  void RunTest(int readFlow, char completion) {
    Stream('Y', 3);
    Stream('F', 4);
    Stream('S', 3);
    Stream('R', 1);  // the read phase's zero
    Stream('R', 4, readFlow);
    Stream('Y', 3, 490, completion);
  }
  int EventCount() { return std::stoi(program().serialForm.Text2.Text()); }
  // The verdict label shows its whole text.
  bool VerdictWhole() {
    QCoreApplication::processEvents();
    return Verdict().width() >= Verdict().fontMetrics().horizontalAdvance(Verdict().text());
  }

  qtui::RasterSurface chart_;
  qtui::PictureSurface picture_;
  qtui::ProgramViews views_{program(), chart_, picture_};
};

TEST_F(ResultPanelViewTest, EachTestEndsLargeInTheColourOfItsVerdict) {
  program().setup.MaximumFlow.SetText("10");  // the simulator's full scale flow
  ASSERT_TRUE(Main().findChild<QFrame*>("ResultPanel"));
  EXPECT_TRUE(Panel().isVisible());
  EXPECT_EQ(Verdict().text(), "NO TEST YET");
  program().mainForm.Stop_Command.Click();
  ASSERT_TRUE(port_.PortOpen()) << program().mainForm.Notice.Text();

  struct Case {
    int readFlow;
    char completion;
    const char* verdict;
    core::Rgb colour;
  };
  const Case cases[] = {
      {490, 'N', "PASS", app::ResultPanel::kPass},
      {490, 'A', "ABORTED", app::ResultPanel::kAmber},
      {1500, 'N', "ABOVE LEAK LIMIT", app::ResultPanel::kFail},
  };
  int saved = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verdict);
    RunTest(c.readFlow, c.completion);
    EXPECT_EQ(Verdict().text().toStdString(), c.verdict);
    EXPECT_EQ(Panel().palette().color(QPalette::Window), qtui::ToQColor(c.colour));
    auto* file = Panel().findChild<QLabel*>("ResultFile");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->toolTip().toStdString(),
              "Saved to " + rig_.Leak().string() + "/1208A1." + std::to_string(++saved));
  }
  // Large and bold, and never cut; on a wide station screen large enough to read from 3 m.
  EXPECT_GE(Verdict().font().pixelSize(), 40);
  EXPECT_TRUE(Verdict().font().bold());
  EXPECT_TRUE(VerdictWhole());
  Main().resize(1900, Main().height());
  ASSERT_TRUE(qt_test::WaitFor([&] { return Verdict().font().pixelSize() >= 80; }, 2000))
      << Verdict().font().pixelSize();
  EXPECT_TRUE(VerdictWhole());
  // Large letters never keep the window from going back to its least size.
  QSize least = Main().minimumSizeHint();
  Main().resize(200, 200);
  ASSERT_TRUE(qt_test::WaitFor([&] { return Verdict().font().pixelSize() == 40; }, 2000));
  EXPECT_EQ(Main().size(), least);
  EXPECT_TRUE(VerdictWhole());
  // The panel lies under the chart, inside the window.
  auto* chart = Main().findChild<QWidget*>("LeftRightScreen");
  ASSERT_TRUE(chart);
  EXPECT_GE(Panel().mapTo(&Main(), QPoint(0, 0)).y(),
            chart->mapTo(&Main(), QPoint(0, chart->height())).y());

  auto* item = Main().findChild<QAction*>("ResultPanelItem");
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->isCheckable() && item->isChecked());
  item->trigger();
  EXPECT_FALSE(Panel().isVisible());
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  EXPECT_TRUE(Panel().isVisible());
}

TEST_F(ResultPanelViewTest, AFirstRunNamesTheDeviceAndWhereToAssignAnother) {
  // Nothing from the assigned device: the link line and the condition list say where to look.
  program().mainForm.Stop_Command.Click();
  ASSERT_TRUE(port_.PortOpen());
  rig_.clock.Advance(7);
  program().RefreshLinkStatistics();
  EXPECT_EQ(program().mainForm.LinkStatus.Text(),
            "No data from Comm Port 1 for 7 s (" + line_.Path() + "): " + kWhereToAssign);
  auto* rows = Main().findChild<QTreeWidget*>("ConditionRows");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->topLevelItemCount(), 1);
  EXPECT_EQ(rows->topLevelItem(0)->text(2).toStdString(),
            "No data from Comm Port 1 (" + line_.Path() + "): " + kWhereToAssign);
  program().mainForm.Stop_Command.Click();

  // A device that does not exist says so at Start Plotting, with the same pointer.
  program().PortDeviceAssignments().Assign(1, "/dev/ttyKM-not-here");
  program().mainForm.Stop_Command.Click();
  EXPECT_FALSE(port_.PortOpen());
  EXPECT_EQ(program().mainForm.Notice.Text(),
            "Comm Port 1 (/dev/ttyKM-not-here) does not exist: " + kWhereToAssign);
}

}  // namespace
