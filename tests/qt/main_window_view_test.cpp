// The main window's layout: flow labels that stand whole at the window's own font beside the
// chart at every full scale, a chart that fills the window, and a Tab chain over the operator's
// controls only.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

#include "trend/grid_picture.h"
#include "views_fixture.h"

namespace {

using qt_test::ViewsTest;

// Each of the four full scales is typed into the set-up window and closed with its command; the
// eleven flow labels and eight time labels are then checked against the chart's geometry.
TEST_F(ViewsTest, FlowLabelsStandWholeAtTheWindowsFontJustLeftOfTheChartAtEveryFullScale) {
  Choose("KM4400SetUpItem");
  const QWidget& client = *Main().centralWidget();
  for (const char* flow : {"12.5", "25", "9999", "0.3"}) {
    SCOPED_TRACE(flow);
    program().setup.MaximumFlow.SetText(flow);
    program().setup.CmdKM4400Setup.Click();  // Close writes the flow labels
    auto* chart = Main().findChild<QWidget*>("LeftRightScreen");
    ASSERT_NE(chart, nullptr);
    for (int i = 0; i <= 10; ++i) {
      auto* label = Main().findChild<QLabel*>(QString("Axis(%1)").arg(i));
      ASSERT_NE(label, nullptr);
      SCOPED_TRACE(label->text().toStdString());
      // The Qt label shows the same caption as the program's own Axis control, so the view only
      // mirrors the model.
      EXPECT_EQ(label->text().toStdString(),
                program().mainForm.Axis[static_cast<std::size_t>(i)]->Caption());
      QRect box = label->geometry();
      EXPECT_TRUE(client.rect().contains(box));
      EXPECT_GE(label->font().pointSizeF(), client.font().pointSizeF());
      // The label is wide enough for its text at its own font, so no caption is clipped at any
      // full scale.
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), box.width());
      EXPECT_TRUE(label->alignment() & Qt::AlignRight);
      EXPECT_LT(box.right(), chart->geometry().left());
      // Right-aligned and ending within six pixels left of the chart's left edge.
      EXPECT_GE(box.right(), chart->geometry().left() - 6);
      // Labels step up 38 pixels per index: Axis(0) is centred 380 pixels below the chart's top,
      // Axis(10) on its top edge, within one pixel.
      EXPECT_NEAR(box.center().y(), chart->geometry().top() + 380 - 38 * i, 1);
    }
    for (int i = 0; i <= 7; ++i) {
      auto* label = Main().findChild<QLabel*>(QString("TimeAxis(%1)").arg(i));
      ASSERT_NE(label, nullptr);
      // Time labels sit 100 pixels apart, so TimeAxis(7) is centred 700 pixels right of the
      // chart's left edge.
      EXPECT_NEAR(label->geometry().center().x(), chart->geometry().left() + 100 * i, 1) << i;
      EXPECT_GT(label->geometry().top(), chart->geometry().bottom());
    }
    EXPECT_TRUE(client.rect().contains(chart->geometry()));
  }
}

TEST_F(ViewsTest, TheChartTakesTheRoomTheWindowGivesWithItsLabelsGrowingOnTheirLines) {
  program().mainForm.Show();
  auto* chart = Main().findChild<QWidget*>("LeftRightScreen");
  auto* frame = Main().findChild<QWidget*>("Frame2");
  ASSERT_TRUE(chart && frame);
  ASSERT_TRUE(qt_test::WaitFor([&] { return chart->isVisible(); }));
  EXPECT_EQ(chart->size(), QSize(771, 458)) << "designed, at the window's first size";
  const QSize least = Main().size();
  const int frameHeight = frame->height();
  const QWidget& client = *Main().centralWidget();
  const qreal windowPoints = client.font().pointSizeF();
  // The red line is drawn at the designed size, so the final pixel comparison covers drawing made
  // before any resize.
  chart_.Scale(0, 100, 770, 0);
  chart_.Line(100, 40, 120, 60, core::MakeRgb(255, 0, 0));
  for (QSize window : {QSize(1600, 1000), QSize(1024, 700), QSize(1920, 1050)}) {
    SCOPED_TRACE(window.width());
    Main().resize(window);
    ASSERT_TRUE(qt_test::WaitFor([&] { return Main().size() == window; }));
    QRect c = chart->geometry();
    // Whatever the window width, the chart's right edge stays four pixels inside the client area.
    EXPECT_EQ(client.width() - 1 - c.right(), 4) << "the chart reaches across";
    EXPECT_EQ(frame->height(), frameHeight);
    EXPECT_EQ(frame->geometry().bottom(), client.height() - 3) << "the frame along the bottom";
    // The scale factors against the designed 771 x 458 chart; a chart 1542 wide gives sx = 2.
    double sx = c.width() / 771.0, sy = c.height() / 458.0;
    for (int i = 0; i <= 10; ++i) {
      auto* label = Main().findChild<QLabel*>(QString("Axis(%1)").arg(i));
      double line = trend::GridPicture::RowPosition(380 - 38 * i);
      // Each flow label follows its grid row scaled by sy, the added half pixel centring it on
      // that row, within two pixels.
      EXPECT_NEAR(label->geometry().center().y(), c.top() + (line + 0.5) * sy, 2) << i;
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
      EXPECT_LT(label->geometry().right(), c.left());
      EXPECT_GE(label->font().pointSizeF(), windowPoints);
      // Labels grow with the window but never beyond twice the window's font size.
      EXPECT_LE(label->font().pointSizeF(), 2 * windowPoints);
    }
    for (int i = 0; i <= 7; ++i) {
      auto* label = Main().findChild<QLabel*>(QString("TimeAxis(%1)").arg(i));
      // With sx = 2, TimeAxis(7) is centred at left + 700.5 * 2, that is left + 1401.
      EXPECT_NEAR(label->geometry().center().x(), c.left() + (100 * i + 0.5) * sx, 2) << i;
      EXPECT_GT(label->geometry().top(), c.bottom());
      EXPECT_LT(label->geometry().bottom(), frame->geometry().top());
    }
  }
  auto* top = Main().findChild<QLabel*>("Axis(10)");
  EXPECT_GT(top->font().pointSizeF(), windowPoints) << "larger on the large screen";
  // The blue line is drawn while the chart is large; it must still appear in the designed-size
  // pixels checked at the end.
  chart_.Line(300, 10, 500, 90, core::MakeRgb(0, 0, 255));  // drawn while large
  qt_test::Spin(50);
  // A size far below the first one; the wait below expects the chart to settle back at 771 x 458.
  Main().resize(200, 200);
  // Whatever it holds, the window goes back to where the chart is at its designed size.
  ASSERT_TRUE(qt_test::WaitFor([&] { return chart->size() == QSize(771, 458); }))
      << Main().width() << " x " << Main().height() << ", first " << least.width() << " x "
      << least.height();
  // Back at the designed size, the top label returns exactly to the window's font size.
  EXPECT_EQ(top->font().pointSizeF(), windowPoints);
  QImage shown = chart->grab().toImage();
  // The grabbed widget matches the surface's image in the widget's pixel format, both lines
  // included.
  EXPECT_EQ(shown, chart_.Image().convertToFormat(shown.format())) << "the designed pixels";
}

TEST_F(ViewsTest, TabGoesRoundTheOperatorsControlsPassingTheReadOnlyNoticeLineBy) {
  program().mainForm.Show();
  Main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
  auto* notice = Main().findChild<QLineEdit*>("Notice");
  ASSERT_NE(notice, nullptr);
  // The notice line is read-only, and the expected chain below never stops on it.
  EXPECT_TRUE(notice->isReadOnly());

  Main().findChild<QWidget*>("Text3")->setFocus();
  QStringList chain;
  // Nine steps visit eight controls and return to Text3, showing that the chain closes on itself.
  for (int i = 0; i < 9; ++i) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << i;
    chain << focus->objectName();
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  EXPECT_EQ(chain, QStringList({"Text3", "Command2", "Command4", "Stop_Command", "Text2",
                                "NumberSecPerDiv", "Reset_Command", "PlotFooter", "Text3"}));
}

}  // namespace
