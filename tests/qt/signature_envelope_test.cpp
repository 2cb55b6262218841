// The signature envelope on the real Qt chart: made from ten of the simulator's tests as the
// program saved them, shown under the next test's trace as its phases begin, never drawn into
// the chart's own image; a blocked fill leaves it and the result panel says so at once.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/configuration.h"
#include "doubles/scripted_serial_port.h"
#include "history/signature_curve.h"
#include "history/signature_error.h"
#include "history/signature_text.h"
#include "history/test_history.h"
#include "history/test_index.h"
#include "qt/envelope_underlay.h"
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

using qtui::EnvelopeUnderlay;
using trend::GridPicture;

// Drops a core colour's alpha by rebuilding it with qRgb, so it can be compared with pixels read
// from a QImage.
QRgb Opaque(core::Rgb colour) {
  return qRgb(core::RedOf(colour), core::GreenOf(colour), core::BlueOf(colour));
}

// True when the pixel is the chart's background, grid-line or border colour. Only the low 24 bits
// are compared, so the alpha byte on either side plays no part. Only these pixels may take the
// underlay's blend.
bool IsBackground(QRgb pixel) {
  for (core::Rgb colour :
       {GridPicture::kBackground, GridPicture::kGridLine, GridPicture::kBorder}) {
    if ((pixel & 0xffffffu) == (Opaque(colour) & 0xffffffu)) return true;
  }
  return false;
}

// How the shown chart differs from the chart's own image of the same size.
struct Comparison {
  int banded = 0;       // background pixels shown under the band
  int traceInBand = 0;  // drawn pixels with the band right above or below them
  int changed = 0;      // drawn pixels shown in another colour, or background shown wrongly
};

// Each pixel of `own` falls into one case. A background pixel shown as its Blend is banded. A
// background pixel shown as anything other than itself is changed. A drawn pixel shown differently
// is changed. A drawn pixel that kept its colour counts as traceInBand when the pixel above or
// below it is banded. `shown` is read at own's coordinates, so it must be at least as large.
Comparison Compare(const QImage& shown, const QImage& own) {
  Comparison c;
  // Only y is bounds-checked, because callers pass y - 1 and y + 1 with x already in range. The
  // first and last rows therefore never read outside the image.
  auto banded = [&](int x, int y) {
    return y >= 0 && y < own.height() && IsBackground(own.pixel(x, y)) &&
           shown.pixel(x, y) == EnvelopeUnderlay::Blend(own.pixel(x, y));
  };
  for (int y = 0; y < own.height(); ++y) {
    for (int x = 0; x < own.width(); ++x) {
      const QRgb mine = own.pixel(x, y), seen = shown.pixel(x, y);
      if (IsBackground(mine)) {
        if (seen == EnvelopeUnderlay::Blend(mine))
          ++c.banded;
        else if (seen != mine)
          ++c.changed;
      } else if (seen != mine) {
        ++c.changed;
      } else if (banded(x, y - 1) || banded(x, y + 1)) {
        ++c.traceInBand;
      }
    }
  }
  return c;
}

class SignatureEnvelopeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qt_test::EnsureApplication(); }

  // views_ is declared after rig_, so the program exists when the views are built over it.
  // Clicking Stop_Command starts plotting, so every test begins with the port open and the chart
  // plotting.
  SignatureEnvelopeTest() : views_(program(), chart_, picture_) {
    program().Form_Load();
    program().mainForm.Show();
    // The chart must be on screen before any grab can show it.
    qt_test::WaitFor([this] { return Chart().isVisible(); });
    program().mainForm.Stop_Command.Click();
  }

  app::Program& program() { return *rig_.program; }
  QWidget& Chart() { return *views_.MainWindow()->findChild<QWidget*>("LeftRightScreen"); }
  const std::string& Reason() { return program().mainForm.ResultReason.Text(); }

  // The instrument's packets until `stop` says enough, given the packet and the one before.
  template <typename Stop>
  void Run(sim::TestCycle& cycle, Stop stop) {
    // A blank start means the first packet can never count as an R-to-Y step.
    char previous = ' ';
    // The 20000-packet cap turns a stop that never holds into a failure instead of an endless
    // loop. AfterEvents runs before `stop`, so on return the program has already handled the last
    // packet.
    for (int sent = 0; sent < 20000; ++sent) {
      sim::PacketFields packet = cycle.Next();
      port_.Deliver(sim::FormatPacket(packet) + sim::kTerminator);
      program().AfterEvents();
      if (stop(previous, packet.testStatus)) return;
      previous = packet.testStatus;
    }
    FAIL() << "the simulator's test never got there";
  }
  void RunTests(sim::TestCycle& cycle, int tests) {
    int finished = 0;
    // A test counts as finished only on a packet going from 'R' to 'Y'. Short-circuiting keeps
    // ++finished from running otherwise. With tests = 11 it returns on the eleventh such step.
    Run(cycle, [&](char previous, char now) {
      return previous == 'R' && now == 'Y' && ++finished == tests;
    });
  }
  // Into the read phase of the next test, `points` packets deep.
  void RunIntoRead(sim::TestCycle& cycle, int points) {
    int read = 0;
    // Counts every 'R' packet delivered in this run and returns on the points-th one.
    Run(cycle, [&](char, char now) { return now == 'R' && ++read == points; });
  }

  // A reference from the tests saved in the leak folder.
  history::SignatureReference ReferenceOfSavedTests() {
    std::vector<history::SignatureCurve> curves;
    // Reads every file in the rig's leak folder as text. Files that CurveOfText rejects with
    // SignatureError are skipped.
    for (const auto& entry : std::filesystem::directory_iterator(rig_.Leak())) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      try {
        curves.push_back(history::CurveOfText(entry.path().filename().string(), text.str()));
      } catch (const history::SignatureError&) {
        // not a test data file
      }
    }
    // Fewer than ten usable curves is reported, but a reference is still made from what was found.
    EXPECT_GE(curves.size(), 10u);
    return history::SignatureReference::Make(curves, 0);
  }
  void HoldReferenceOfSavedTests() {
    program().LiveSignatureCheck().Held().Hold(ReferenceOfSavedTests());
  }

  QImage Shown() {
    // The 60 ms spin lets queued repaints reach the widget before the grab. Converting to RGB32
    // gives the same format as the own image it is compared with.
    qt_test::Spin(60);
    return Chart().grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  doubles::ScriptedSerialPort port_;
  qtui::RasterSurface chart_;
  qtui::PictureSurface picture_;
  // The rig runs on the scripted port and the raster chart surface, and starts with the
  // configuration file given here.
  support::ProgramRig rig_{
      {.port = &port_,
       .chart = &chart_,
       .startFiles = {{app::Configuration::kFileName, "3,10,8,1,1\r\n14,0,8,9,10,11,12,13\r\n"}}}};
  qtui::ProgramViews views_;
  sim::TestCycle good_{sim::CycleSettings{}, sim::kLinePacketSeconds, 7};
};

TEST_F(SignatureEnvelopeTest, AGoodTestRunsInsideItsPaleBandWithItsColoursAsDrawn) {
  RunTests(good_, 11);  // the first is under way when plotting starts
  HoldReferenceOfSavedTests();
  RunIntoRead(good_, 20);
  EXPECT_EQ(program().mainForm.Envelope.Bands().size(), 4u) << "zero time, fill, stab, read";
  EXPECT_NE(Reason().find("Within signature so far"), std::string::npos) << Reason();

  // Compares the grab with the chart surface's own image of the same test.
  Comparison c = Compare(Shown(), chart_.Image().convertToFormat(QImage::Format_RGB32));
  EXPECT_GT(c.banded, 3000) << "the band where no trace is";
  EXPECT_GT(c.traceInBand, 100) << "the trace runs through the band";
  EXPECT_EQ(c.changed, 0) << "every drawn pixel keeps its colour";
  // Checks every pixel of the own image: the band's blend over white must never appear there.
  for (int y = 0; y < chart_.Image().height(); ++y) {
    for (int x = 0; x < chart_.Image().width(); ++x) {
      ASSERT_NE(chart_.Image().pixel(x, y), EnvelopeUnderlay::Blend(qRgb(255, 255, 255)))
          << "the band is never drawn into the chart's own image";
    }
  }

  views_.MainWindow()->resize(1600, 1000);
  QImage larger = Shown();
  // The check below scales the 3000 threshold by width / 771, so the grab must be wider than 771
  // for it to show growth.
  ASSERT_GT(larger.width(), 771);
  int banded = 0;
  for (int y = 0; y < larger.height(); ++y) {
    for (int x = 0; x < larger.width(); ++x)
      banded += larger.pixel(x, y) == EnvelopeUnderlay::Blend(qRgb(255, 255, 255));
  }
  // For example, a 1542-pixel-wide grab needs more than 6000 band pixels.
  EXPECT_GT(banded, 3000 * larger.width() / 771) << "the band grows with the chart";
}

TEST_F(SignatureEnvelopeTest, ABlockedFillLeavesTheBandAndThePanelSaysWhereAtOnce) {
  RunTests(good_, 11);  // the first is under way when plotting starts
  HoldReferenceOfSavedTests();
  RunTests(good_, 1);
  sim::CycleSettings blocked;
  blocked.bad.kind = sim::BadKind::kBlockedFill;
  // A second simulator cycle whose test blocks during fill.
  sim::TestCycle bad(blocked, sim::kLinePacketSeconds, 8);
  int fill = 0;
  // Stops at the tenth fill packet, so the verdict must already show while the test is still
  // running.
  Run(bad, [&](char, char now) { return now == 'F' && ++fill == 10; });
  // The fill message must start right after the first ". ", making it the second sentence. If
  // neither text is found, npos + 2 wraps to 1 and the check fails.
  EXPECT_EQ(Reason().find("Outside signature: fill at"), Reason().find(". ") + 2) << Reason();
  EXPECT_EQ(program().mainForm.ResultVerdict.BackColour(), app::ResultPanel::kAmber);
  // Even on a failing test, every drawn pixel keeps its colour.
  EXPECT_EQ(Compare(Shown(), chart_.Image().convertToFormat(QImage::Format_RGB32)).changed, 0);
}

TEST_F(SignatureEnvelopeTest, AReferenceKeptInTheStationsIndexHoldsFromTheNextTestOn) {
  RunTests(good_, 11);
  const std::string data = (rig_.Home() / "data").string();
  std::filesystem::create_directories(data);
  {
    // The braces destroy the index before the program is pointed at the same folder.
    history::TestIndex index(data + "/" + history::TestHistory::kDatabaseName);
    ASSERT_TRUE(index.KeepReference({12, 0, history::SignatureText(ReferenceOfSavedTests())}));
  }
  program().UseHistoryFolder(data);
  RunIntoRead(good_, 5);
  // A reference placed in the index does not show during the test already under way.
  EXPECT_TRUE(program().mainForm.Envelope.Bands().empty()) << "read again once a test ends";
  RunTests(good_, 1);
  // Pumps the program's background work, at most 100 steps, so that reading the index completes
  // before the next test's read phase.
  for (int step = 0; step < 100 && program().HasBackgroundWork(); ++step)
    program().BackgroundStep();
  RunIntoRead(good_, 5);
  EXPECT_EQ(program().mainForm.Envelope.Bands().size(), 4u);
  EXPECT_NE(Reason().find("Within signature so far"), std::string::npos) << Reason();
}

TEST_F(SignatureEnvelopeTest, APartWithoutAReferenceShowsTheChartAsDrawn) {
  RunTests(good_, 1);
  RunIntoRead(good_, 20);
  EXPECT_TRUE(program().mainForm.Envelope.Bands().empty());
  EXPECT_EQ(Reason().find("signature"), std::string::npos) << Reason();
  // With no reference held, the grab must equal the own image pixel for pixel.
  EXPECT_EQ(Shown(), chart_.Image().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
