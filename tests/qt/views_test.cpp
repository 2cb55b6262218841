// The window views over a program on test doubles: what the operator types reaches the model
// and its corrections show at once, windows are built on first use and follow their models,
// and the main window's menus, chart and button mirror the main window model.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPushButton>
#include <QtTest/QTest>

#include "views_fixture.h"

namespace {

using qt_test::ViewsTest;

// Counts the paint events of a widget and remembers the area of the last one.
class PaintWatch : public QObject {
 public:
  // Installs itself as the widget's event filter. Destroying the watch removes the filter.
  explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
  int count = 0;
  QRect last;

 protected:
  // Returns false so every paint still happens. The watch only counts and records.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++count;
      last = static_cast<QPaintEvent*>(event)->rect();
    }
    return false;
  }
};

// Typing is corrected at once to a range: 12000 shows as 9999 and -5 as 0, in both the box and the
// model.
TEST_F(ViewsTest, TypedFullScaleFlowIsCorrectedInTheBoxAtOnce) {
  Choose("KM4400SetUpItem");
  auto& flow = In<QLineEdit>(program().setup, "MaximumFlow");
  flow.selectAll();
  qt_test::Type(flow, "12000");
  EXPECT_EQ(flow.text(), "9999");
  EXPECT_EQ(program().setup.MaximumFlow.Text(), "9999");

  flow.selectAll();
  qt_test::Type(flow, "-5");
  EXPECT_EQ(flow.text(), "0");
}

// Key-by-key typing is kept as it is, even 700. Only when Return ends the editing is 700 raised to
// the lower limit shown.
TEST_F(ViewsTest, PaperLengthIsTypedKeyByKeyAndKeptInItsLimitsWhenTheEditingEnds) {
  Choose("Axis_Item");
  auto& paper = In<QLineEdit>(program().graphSetup, "HistPaperLength");
  paper.selectAll();
  QTest::keyClicks(&paper, "1000");
  EXPECT_EQ(paper.text(), "1000");
  EXPECT_EQ(program().graphSetup.HistPaperLength.Text(), "1000");

  paper.selectAll();
  QTest::keyClicks(&paper, "700");
  EXPECT_EQ(paper.text(), "700");
  QTest::keyClick(&paper, Qt::Key_Return);
  EXPECT_EQ(paper.text(), "770.905923344948");
  EXPECT_EQ(program().graphSetup.HistPaperLength.Text(), "770.905923344948");
}

// Typing into TestSeries leaves the MaximumFlow box and its model agreeing.
TEST_F(ViewsTest, TypingIntoABoxChangesItsModelAndNothingElse) {
  Choose("KM4400SetUpItem");
  auto& series = In<QLineEdit>(program().setup, "TestSeries");
  series.selectAll();
  qt_test::Type(series, "B7");
  EXPECT_EQ(program().setup.TestSeries.Text(), "B7");
  EXPECT_EQ(program().setup.MaximumFlow.Text(),
            In<QLineEdit>(program().setup, "MaximumFlow").text().toStdString());
}

// No view exists before first use. Values set on the model before then must show when the view is
// built. Later SetText calls show at once.
TEST_F(ViewsTest, SecondaryWindowsAreBuiltOnFirstUseAndShowTheLatestValues) {
  EXPECT_EQ(views_.ViewOf(program().status), nullptr);
  program().status.Text1.SetText("R");
  program().status.Text5.SetText("0490");

  Choose("KM4400Status");
  QWidget* view = views_.ViewOf(program().status);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->windowTitle(), "KM4400 Leak Detector Status");
  EXPECT_EQ(In<QLineEdit>(program().status, "Text1").text(), "R");
  EXPECT_EQ(In<QLineEdit>(program().status, "Text5").text(), "0490");

  program().status.Text1.SetText("C");
  EXPECT_EQ(In<QLineEdit>(program().status, "Text1").text(), "C");
}

// A title-bar close only hides the view and keeps the program running. Choosing the item again
// shows the same widget, not a new one.
TEST_F(ViewsTest, TitleBarCloseHidesTheWindowAndShowingAgainReusesIt) {
  Choose("Diagnostic");
  QWidget* view = views_.ViewOf(program().serialForm);
  ASSERT_NE(view, nullptr);
  view->close();
  EXPECT_FALSE(program().serialForm.Visible());
  EXPECT_FALSE(view->isVisible());
  EXPECT_FALSE(program().Ended());

  Choose("Diagnostic");
  EXPECT_EQ(views_.ViewOf(program().serialForm), view);
  EXPECT_TRUE(view->isVisible());
}

// The window's own Command1 button hides it by way of the model.
TEST_F(ViewsTest, CloseButtonHidesThroughTheModel) {
  Choose("Select_Color_Item");
  QWidget* view = views_.ViewOf(program().penColour);
  ASSERT_NE(view, nullptr);
  In<QPushButton>(program().penColour, "Command1").click();
  EXPECT_FALSE(program().penColour.Visible());
  EXPECT_FALSE(view->isVisible());
}

// Top-level menus must read in this order. Separators are listed as "-".
TEST_F(ViewsTest, MenuBarReadsInOrderWithSeparatorsAndCheckMarks) {
  QStringList bar;
  for (QAction* action : Main().menuBar()->actions()) bar << action->text();
  EXPECT_EQ(bar, QStringList({"&File", "&Trend Recorder", "&Serial Comm Setup", "&Windows",
                              "&Diagnostics", "&About"}));

  QMenu* file = Main().menuBar()->actions()[0]->menu();
  ASSERT_NE(file, nullptr);
  QStringList fileItems;
  for (QAction* action : file->actions()) fileItems << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(fileItems, QStringList({"&Open", "&Save Test Data", "&Graph File", "&Print File",
                                    "P&rint Preview", "Export Test as &CSV...", "-", "&Exit"}));

  QMenu* trend = Main().menuBar()->actions()[1]->menu();
  ASSERT_NE(trend, nullptr);
  QStringList items;
  for (QAction* action : trend->actions()) items << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(items, QStringList({"&Clear On Rollover", "-", "&Test Method Plotting", "-",
                                "&Plot Colour Selection", "-", "&Properties"}));

  // Display-mode actions are named with an index in parentheses. Index 2 starts checked.
  auto* automatic = Main().findChild<QAction*>("Trend_Screen_Item(2)");
  auto* continuous = Main().findChild<QAction*>("Trend_Screen_Item(0)");
  ASSERT_TRUE(automatic && continuous);
  EXPECT_TRUE(automatic->isChecked());
  EXPECT_FALSE(continuous->isChecked());

  continuous->trigger();
  EXPECT_TRUE(continuous->isChecked());
  EXPECT_FALSE(automatic->isChecked());
  // Choosing the checked mode again leaves it checked, though Qt would toggle it off.
  continuous->trigger();
  EXPECT_TRUE(continuous->isChecked());
}

// Green with "Start Plotting" while stopped. A click opens the port and turns the button red with
// "Stop Plotting".
TEST_F(ViewsTest, StartPlottingButtonShowsTheModelsCaptionAndColour) {
  auto* button = Main().findChild<QPushButton*>("Stop_Command");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Start Plotting");
  EXPECT_EQ(qt_test::Colour(*button), QColor(192, 255, 192));
  EXPECT_EQ(button->toolTip(), "When green, plotting has stopped, when red plotting has started");

  button->click();
  EXPECT_TRUE(port_.PortOpen());
  EXPECT_EQ(button->text(), "Stop Plotting");
  EXPECT_EQ(qt_test::Colour(*button), QColor(255, 192, 192));
}

TEST_F(ViewsTest, TheChartShowsWhatIsDrawnRepaintingOnlyTheChangedAreaOncePerFrame) {
  auto* view = Main().findChild<QWidget*>("LeftRightScreen");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(qt_test::WaitFor([&] { return view->isVisible(); }));
  // Lets start-up paints settle before the watch starts counting.
  qt_test::Spin(50);
  PaintWatch paints(*view);

  // A thousand identical lines in one burst must coalesce into exactly one small repaint. The test
  // expects the line's midpoint (110, 50) at pixel x 110 and half the view's height.
  chart_.Scale(0, 100, 770, 0);
  const core::Rgb red = core::MakeRgb(255, 0, 0);
  for (int i = 0; i < 1000; ++i) chart_.Line(100, 40, 120, 60, red);
  ASSERT_TRUE(qt_test::WaitFor([&] { return paints.count > 0; }));
  // Spins again so that any extra queued repaint would be counted.
  qt_test::Spin(50);
  EXPECT_EQ(paints.count, 1) << "a burst of drawing queued more than one repaint";
  EXPECT_LT(paints.last.width(), 60);
  EXPECT_LT(paints.last.height(), 120);
  EXPECT_TRUE(paints.last.contains(110, view->height() / 2));

  QImage shown = view->grab().toImage();
  EXPECT_EQ(shown.pixelColor(110, shown.height() / 2), QColor(255, 0, 0));
}

// The dialog is non-modal and accepts a typed path. OK hides it, assigns only port 1, and writes
// just that assignment to serialports.txt.
TEST_F(ViewsTest, PortDevicesDialogAssignsAnyPathAndKeepsIt) {
  Choose("PortDevices");
  qtui::PortDevicesDialog* dialog = views_.PortDevices();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal());
  auto* port1 = dialog->findChild<QComboBox*>("Port1Device");
  auto* port2 = dialog->findChild<QComboBox*>("Port2Device");
  ASSERT_TRUE(port1 && port2);
  EXPECT_EQ(port2->currentText().toStdString(), acquisition::PortDevices::DefaultDevice(2));

  port1->setEditText("/dev/pts/77");
  dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(program().PortDeviceAssignments().DeviceFor(1), "/dev/pts/77");
  EXPECT_FALSE(program().PortDeviceAssignments().IsAssigned(2));
  QFile kept(QString::fromStdString(rig_.StartFile("serialports.txt")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "1=/dev/pts/77\n");
}

// Closing the main window ends the program and writes testconfig.txt.
TEST_F(ViewsTest, ClosingTheMainWindowShutsTheProgramDownAndWritesTheSettings) {
  Main().close();
  EXPECT_TRUE(program().Ended());
  EXPECT_TRUE(QFile::exists(QString::fromStdString(rig_.StartFile("testconfig.txt"))));
}

}  // namespace
