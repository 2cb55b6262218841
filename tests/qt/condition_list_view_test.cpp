// The main window's standing conditions on the real widgets: the list comes when a condition
// is raised, is acknowledged and goes when the condition clears, the window fitting a 1024 x
// 768 screen throughout; and long texts lose their middle, never their start.
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <string>

#include "session/packet_builder.h"
#include "views_fixture.h"

namespace {

using qt_test::ViewsTest;

// The fixture inherits Main(), program(), rig_ and port_ from ViewsTest, and shows the main form
// before each test so that visibility and window geometry can be read.
class ConditionListViewTest : public ViewsTest {
 protected:
  ConditionListViewTest() {
    program().mainForm.Show();
    // Handles the pending show events, so the first visibility check sees the window as shown.
    QCoreApplication::processEvents();
  }

  QWidget& List() { return *Main().findChild<QWidget*>("Conditions"); }
  QTreeWidget& Rows() { return *Main().findChild<QTreeWidget*>("ConditionRows"); }
  QPushButton& Button(const char* name) { return *Main().findChild<QPushButton*>(name); }
  // The window has taken the size its contents ask for.
  int SettledHeight() {
    // Handles pending layout and resize events first, so the height is the one the window settled
    // on after the list appeared or went.
    QCoreApplication::processEvents();
    // The frame geometry includes the window frame, so the whole window is measured against the
    // screen.
    return Main().frameGeometry().height();
  }
};

TEST_F(ConditionListViewTest, ASilentLinkIsListedAcknowledgedAndGoneWhenDataFlows) {
  // Asserted before List() dereferences its lookup, so a missing widget fails the test instead of
  // crashing it.
  ASSERT_TRUE(Main().findChild<QWidget*>("Conditions"));
  EXPECT_FALSE(List().isVisible());
  int emptyHeight = SettledHeight();

  program().mainForm.Stop_Command.Click();
  // Advancing the rig's clock by four seconds and refreshing the statistics raises the silent-link
  // warning without waiting in real time. The expected 12:00:04 PM is the clock's time after that
  // advance.
  rig_.clock.Advance(4);
  program().RefreshLinkStatistics();
  ASSERT_TRUE(List().isVisible());
  ASSERT_EQ(Rows().topLevelItemCount(), 1);
  QTreeWidgetItem* row = Rows().topLevelItem(0);
  EXPECT_EQ(row->text(0), "12:00:04 PM");
  EXPECT_EQ(row->text(1), "Warning");
  EXPECT_EQ(row->text(2),
            "No data from Comm Port 1 (scripted1): assign the instrument's device under Serial "
            "Comm Setup > Port Devices...");
  EXPECT_TRUE(row->font(2).bold());
  // An unacknowledged row's text must stand out from the palette's ordinary text colour.
  EXPECT_NE(row->foreground(2).color(), Rows().palette().color(QPalette::Text));
  EXPECT_GT(SettledHeight(), emptyHeight);
  QRect client = Main().centralWidget()->rect();
  // The list's geometry is relative to its parent, so it is moved by the parent's position before
  // it is checked against the central widget's rect.
  EXPECT_TRUE(client.contains(List().geometry().translated(List().parentWidget()->pos())));
  EXPECT_LE(Main().frameGeometry().height(), 768);
  // The rows stand whole above their buttons.
  EXPECT_LE(Rows().geometry().bottom(), Button("AcknowledgeCondition").geometry().top());

  // Selected as the only one: acknowledged with the button, it stays listed, plain.
  EXPECT_TRUE(row->isSelected());
  QTest::mouseClick(&Button("AcknowledgeCondition"), Qt::LeftButton);
  ASSERT_EQ(Rows().topLevelItemCount(), 1);
  row = Rows().topLevelItem(0);
  EXPECT_FALSE(row->font(2).bold());
  EXPECT_EQ(row->foreground(2).style(), Qt::NoBrush);
  // With the only condition acknowledged, neither acknowledge button has anything left to act on.
  EXPECT_FALSE(Button("AcknowledgeCondition").isEnabled());
  EXPECT_FALSE(Button("AcknowledgeAllConditions").isEnabled());

  session::PacketBuilder packets;
  // A built packet arriving at the port counts as data flowing, which clears the condition. The
  // window must then return to exactly its empty height.
  port_.Deliver(packets.Build({}));
  EXPECT_FALSE(List().isVisible());
  EXPECT_EQ(SettledHeight(), emptyHeight);
}

TEST_F(ConditionListViewTest, AlarmsComeFirstInRedWithTheirActionsAndTheListScrollsBeyondFour) {
  core::ConditionList& conditions = program().mainForm.Conditions;
  int retried = 0;
  // Six warnings are raised before the alarm, yet the alarm is expected at row 0, so rows are
  // ordered by severity rather than by when they were raised.
  for (int i = 0; i < 6; ++i) {
    conditions.Raise("w" + std::to_string(i), core::Severity::Warning,
                     "warning " + std::to_string(i));
  }
  // The folder path adds an "Open Folder" action at index 0, which pushes the given "Retry Now" to
  // index 1.
  conditions.Raise("memory", core::Severity::Alarm, "3 tests waiting in memory",
                   {{"Retry Now", [&retried] { ++retried; }}}, rig_.Root().string());
  ASSERT_EQ(Rows().topLevelItemCount(), 7);
  QTreeWidgetItem* alarm = Rows().topLevelItem(0);
  EXPECT_EQ(alarm->text(2), "3 tests waiting in memory");
  EXPECT_EQ(alarm->foreground(2).color().name(), "#b00000");
  // At most four rows in sight, whole above their buttons: the window still fits the screen.
  EXPECT_LT(Rows().height(), 5 * Rows().sizeHintForRow(0));
  EXPECT_LE(Rows().geometry().bottom(), Button("AcknowledgeCondition").geometry().top());
  EXPECT_LE(SettledHeight(), 768);
  EXPECT_LE(Main().frameGeometry().width(), 1024);

  // The selected condition's own actions, after opening its folder; Acknowledge All quiets all.
  Rows().setCurrentItem(alarm);
  ASSERT_TRUE(Main().findChild<QPushButton*>("ConditionAction(1)"));
  EXPECT_EQ(Button("ConditionAction(0)").text(), "Open Folder");
  QTest::mouseClick(&Button("ConditionAction(1)"), Qt::LeftButton);
  EXPECT_EQ(retried, 1);
  QTest::mouseClick(&Button("AcknowledgeAllConditions"), Qt::LeftButton);
  // Acknowledge All lowers only the unacknowledged count; every row stays listed.
  EXPECT_EQ(conditions.Unacknowledged(), 0);
  EXPECT_EQ(Rows().topLevelItemCount(), 7);
}

TEST_F(ConditionListViewTest, LongTextsLoseTheirMiddleAndShowWholeInTheirToolTips) {
  // Each text must be longer than its widget's room, which the loop asserts, so that a wider
  // layout shows up as a failure rather than a check that passes without testing anything.
  const std::string whole =
      "Plant database unreachable: connection to server at \"plant-db.example.com\" "
      "(10.20.30.40), port 5432 failed: Connection refused; 12 tests queued.";
  program().mainForm.Notice.SetText(whole);
  program().mainForm.LinkStatus.SetText(
      "No data from Comm Port 1 for 12345 s, and a good deal more said about it at its end");
  program().mainForm.Conditions.Raise("plant", core::Severity::Warning, whole);
  const std::string graphing =
      "Graphing File /srv/plant-share/hall 2/line 3/leak tests kept for the customer audit/"
      "a rather long folder of the plant share/tests of 2026/December/week 50/1211A1.10";
  program().mainForm.PlotFooter.SetText(graphing);
  QCoreApplication::processEvents();

  auto* notice = Main().findChild<QLineEdit*>("Notice");
  auto* footer = Main().findChild<QLineEdit*>("PlotFooter");
  auto* link = Main().findChild<QLabel*>("LinkStatus");
  ASSERT_TRUE(notice && link && footer);
  for (QWidget* widget : {static_cast<QWidget*>(notice), static_cast<QWidget*>(footer),
                          static_cast<QWidget*>(link)}) {
    SCOPED_TRACE(widget->objectName().toStdString());
    auto* line = qobject_cast<QLineEdit*>(widget);
    // For the QLabel the cast yields null, so its shown text is read through link.
    QString shown = line ? line->text() : link->text();
    std::string model = widget == notice   ? whole
                        : widget == footer ? graphing
                                           : program().mainForm.LinkStatus.Text();
    EXPECT_EQ(widget->toolTip().toStdString(), model);
    ASSERT_NE(shown.toStdString(), model) << "the test wants a text longer than its room";
    // U+2026 is the ellipsis that marks the cut.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    // The first ten and last eight characters survive, so only the middle is elided.
    EXPECT_EQ(shown.left(10).toStdString(), model.substr(0, 10));
    EXPECT_EQ(shown.right(8).toStdString(), model.substr(model.size() - 8));
    EXPECT_LE(widget->fontMetrics().horizontalAdvance(shown), widget->width());
  }
  // A text that fits stands whole, however it grew.
  for (const char* fits : {"No data from Comm Port 1 for 9 s", "No data from Comm Port 1 for 10 s"}) {
    program().mainForm.LinkStatus.SetText(fits);
    QCoreApplication::processEvents();
    EXPECT_EQ(link->text().toStdString(), fits);
  }
  // The condition rows also elide in the middle, and column 2's tooltip keeps the whole text.
  EXPECT_EQ(Rows().textElideMode(), Qt::ElideMiddle);
  EXPECT_EQ(Rows().topLevelItem(0)->toolTip(2).toStdString(), whole);
}

}  // namespace
