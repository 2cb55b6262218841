// The main window's chart at the size the operator gives the window: eight tests overlaid by
// automatic retriggering survive every resize, each trace where it was at the new scale.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QPaintEvent>
#include <algorithm>
#include <map>
#include <set>

#include "app/configuration.h"
#include "doubles/scripted_serial_port.h"
#include "qt/picture_surface.h"
#include "qt/program_views.h"
#include "qt/raster_surface.h"
#include "qt_test_support.h"
#include "sim/packet.h"
#include "sim/sim_options.h"
#include "sim/test_cycle.h"
#include "support/program_rig.h"
#include "trend/grid_picture.h"

namespace {

using trend::GridPicture;

class ChartResizeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qt_test::EnsureApplication(); }

  ChartResizeTest() : views_(program(), chart_, picture_) {
    program().Form_Load();
    program().mainForm.Show();
    qt_test::WaitFor([this] { return Chart().isVisible(); });
  }

  app::Program& program() { return *rig_.program; }
  QMainWindow& Main() { return *views_.MainWindow(); }
  QWidget& Chart() { return *Main().findChild<QWidget*>("LeftRightScreen"); }

  // The instrument runs `tests` whole tests; the program plots them in automatic retriggering.
  void RunTests(int tests) {
    program().mainForm.Stop_Command.Click();
    sim::TestCycle cycle(sim::CycleSettings{}, sim::kLinePacketSeconds, 7);
    char previous = 'Y';
    for (int finished = 0; finished < tests;) {
      sim::PacketFields packet = cycle.Next();
      port_.Deliver(sim::FormatPacket(packet) + sim::kTerminator);
      program().AfterEvents();
      if (previous == 'R' && packet.testStatus == 'Y') ++finished;
      previous = packet.testStatus;
    }
  }

  // The chart as shown, once the frame timer has caught up with everything drawn.
  QImage Shown() {
    qt_test::Spin(60);
    return Chart().grab().toImage();
  }

  // Points of the last test's trace as the chart memory holds them, at grid pixels (column,
  // unrounded row), before its read phase (where the compensated trace lies close over it),
  // where the designed raster shows them in the trace's colour (the one most of them have):
  // elsewhere a later line lies over it.
  struct Sample {
    float column, row;
    QRgb colour;
  };
  std::vector<Sample> Samples() {
    const auto& memory = program().chartMemory;
    const auto& frame = program().chartFrame;
    const QRgb grid = qRgb(231, 227, 231), white = qRgb(255, 255, 255);
    std::vector<Sample> samples;
    for (int i = 0; i < memory.ChartCount; i += 2) {
      auto at = static_cast<std::size_t>(i);
      if (memory.ChartStatus[at] == "R") continue;
      float row = 457.0f * static_cast<float>(memory.ChartY[at] - frame.ChartYTop) /
                  static_cast<float>(frame.ChartYBottom - frame.ChartYTop);
      if (row < 0 || row > 457) continue;
      QRgb colour = chart_.Image().pixel(memory.ChartX[at], static_cast<int>(row + 1e-4f));
      if (colour != grid && colour != white)
        samples.push_back({static_cast<float>(memory.ChartX[at]), row, colour});
    }
    std::map<QRgb, int> counts;
    for (const Sample& s : samples) ++counts[s.colour];
    QRgb trace = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                   return a.second < b.second;
                 })->first;
    std::erase_if(samples, [trace](const Sample& s) { return s.colour != trace; });
    return samples;
  }

  doubles::ScriptedSerialPort port_;
  qtui::RasterSurface chart_;
  qtui::PictureSurface picture_;
  support::ProgramRig rig_{
      {.port = &port_,
       .chart = &chart_,
       .startFiles = {{app::Configuration::kFileName, "3,10,8,1,1\r\n14,0,8,9,10,11,12,13\r\n"}}}};
  qtui::ProgramViews views_;
};

// Whether `colour` lies on `p` or a pixel next to it.
bool Near(const QImage& image, QPoint p, QRgb colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (image.valid(p + QPoint(dx, dy)) && image.pixel(p + QPoint(dx, dy)) == colour) return true;
  return false;
}

std::set<QRgb> Colours(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  return colours;
}

TEST_F(ChartResizeTest, EightOverlaidTestsSurviveEveryResizeAtTheNewScale) {
  RunTests(8);
  std::vector<Sample> samples = Samples();
  ASSERT_GT(samples.size(), 50u) << "the last test, as the chart memory holds it";
  std::set<QRgb> traces = Colours(chart_.Image());
  traces.erase(qRgb(255, 255, 255));
  for (core::Rgb band : {GridPicture::kGridLine, GridPicture::kBorder})
    traces.erase(qRgb(core::RedOf(band), core::GreenOf(band), core::BlueOf(band)));
  EXPECT_GE(traces.size(), 8u) << "eight tests in their own colours";

  for (QSize window : {QSize(1600, 1000), QSize(1024, 700), QSize(1920, 1040)}) {
    Main().resize(window);
    QImage shown = Shown();
    SCOPED_TRACE(shown.width());
    ASSERT_GT(shown.width(), 771);
    std::set<QRgb> colours = Colours(shown);
    for (QRgb trace : traces) EXPECT_TRUE(colours.contains(trace)) << std::hex << trace;
    double sx = shown.width() / 771.0, sy = shown.height() / 458.0;
    int misplaced = 0;
    for (const Sample& s : samples) {
      QPoint p(static_cast<int>((s.column + 0.5) * sx), static_cast<int>((s.row + 0.5) * sy));
      misplaced += !Near(shown, p, s.colour);
    }
    EXPECT_EQ(misplaced, 0) << "of " << samples.size() << " points of the last test";
  }
}

TEST_F(ChartResizeTest, LivePointsDrawnAtALargerSizeRepaintOnlyTheirOwnArea) {
  RunTests(1);
  Main().resize(1600, 1000);
  Shown();
  struct PaintWatch : QObject {
    QRect last;
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) last = static_cast<QPaintEvent*>(event)->rect(), ++count;
      return false;
    }
  } paints;
  Chart().installEventFilter(&paints);
  float top = program().chartFrame.ChartYTop;
  chart_.Line(400, top, 401, top);  // a segment as live plotting draws it
  ASSERT_TRUE(qt_test::WaitFor([&] { return paints.count > 0; }));
  EXPECT_LT(paints.last.width(), Chart().width() / 10);
  Chart().removeEventFilter(&paints);
}

}  // namespace
