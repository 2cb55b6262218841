// The live chart at other sizes than its designed one: the surface keeps what it drew since
// its last clear, and the layer draws the grid and that record again at its own size, with
// crisp lines of one pixel or proportionally thicker, keeping up entry by entry.
#include "qt/chart_layer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <vector>

#include "qt/raster_surface.h"
#include "qt_test_support.h"
#include "trend/grid_picture.h"

namespace {

using trend::GridPicture;

QRgb ToQRgb(core::Rgb c) { return qRgb(core::RedOf(c), core::GreenOf(c), core::BlueOf(c)); }

const core::Rgb kRed = core::MakeRgb(255, 0, 0);
const core::Rgb kBlue = core::MakeRgb(0, 0, 255);
// Where the chart value 490, the 0 % line of the scale 1775 to 233, lies on the grid.
const float kZeroLine = 457.0f * (1775 - 490) / (1775 - 233);

class ChartLayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qt_test::EnsureApplication(); }

  ChartLayerTest() {
    surface_.Scale(0, 1775, 770, 233);
    surface_.SetForeColor(kRed);
  }

  void ResizeTo(QSize size) { layer_.Resize(size, surface_.Record(), surface_.Image()); }
  QRect CatchUp() {
    return layer_.CatchUp(surface_.Record(), surface_.Image(), surface_.TakeDirtyRect());
  }
  QRgb At(QPoint p) const { return layer_.Image().pixel(p); }
  // Whether `colour` is at `p` or a pixel next to it, as a stepped line may have it.
  bool Near(QPoint p, QRgb colour) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (At(p + QPoint(dx, dy)) == colour) return true;
    return false;
  }
  // The colours across a horizontal line at `x`, from row `top` for `rows` rows.
  std::vector<QRgb> Column(int x, int top, int rows) const {
    std::vector<QRgb> out;
    for (int y = top; y < top + rows; ++y) out.push_back(At({x, y}));
    return out;
  }

  qtui::RasterSurface surface_;
  qtui::ChartLayer layer_;
};

TEST_F(ChartLayerTest, GridLinesStayOnTheirPositionsAtThePensWidthAndTheBorderReachesTheEdges) {
  struct Case {
    QSize size;
    int pen;
  };
  for (Case c : {Case{{771, 458}, 1}, Case{{1542, 916}, 2}, Case{{1850, 900}, 2},
                 Case{{3700, 2000}, 4}, Case{{1100, 470}, 1}}) {
    SCOPED_TRACE(c.size.width());
    ResizeTo(c.size);
    ASSERT_EQ(layer_.Image().size(), c.size);
    EXPECT_EQ(layer_.PenWidth(), c.pen);
    const QRgb white = ToQRgb(GridPicture::kBackground), grid = ToQRgb(GridPicture::kGridLine),
               border = ToQRgb(GridPicture::kBorder);
    int y = layer_.ToPixel(0, 200.5f).y();  // between two grid rows
    for (int column : {9, 19, 389, 759}) {
      int x = layer_.ToPixel(static_cast<float>(column), 0).x();
      int left = x - (c.pen - 1) / 2;
      EXPECT_EQ(At({left - 1, y}), white) << column;
      for (int i = 0; i < c.pen; ++i) EXPECT_EQ(At({left + i, y}), grid) << column;
      EXPECT_EQ(At({left + c.pen, y}), white) << column;
    }
    int row380 = layer_.ToPixel(100.5f, kZeroLine).y() - (c.pen - 1) / 2;
    int x = layer_.ToPixel(104.5f, 0).x();
    EXPECT_EQ(Column(x, row380 - 1, c.pen + 2).front(), white);
    EXPECT_EQ(Column(x, row380 - 1, c.pen + 2).back(), white);
    EXPECT_EQ(At({x, row380}), grid);
    const int w = c.size.width(), h = c.size.height();
    for (QPoint p :
         {QPoint(0, h / 2), QPoint(1, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1)})
      EXPECT_EQ(At(p), border) << p.x() << "," << p.y();
  }
}

TEST_F(ChartLayerTest, WhatWasDrawnIsDrawnAgainAtEverySizeOnTheSamePlacesOfTheGrid) {
  surface_.Line(100, 490, 200, 490);          // along the 0 % line
  surface_.Line(300, 233, 400, 1775, kBlue);  // corner to corner of a stretch
  for (QSize size : {QSize(1542, 916), QSize(1900, 950), QSize(3840, 2000)}) {
    SCOPED_TRACE(size.width());
    ResizeTo(size);
    for (float u : {100.f, 150.f, 200.f})
      EXPECT_EQ(At(layer_.ToPixel(u, kZeroLine)), qRgb(255, 0, 0));
    EXPECT_EQ(At(layer_.ToPixel(98, kZeroLine)), ToQRgb(GridPicture::kGridLine))
        << "the line starts where it was told to";
    EXPECT_EQ(At(layer_.ToPixel(300, 457)), qRgb(0, 0, 255));
    EXPECT_EQ(At(layer_.ToPixel(400, 0)), qRgb(0, 0, 255));
    for (float t : {0.25f, 0.5f, 0.75f}) {
      EXPECT_TRUE(Near(layer_.ToPixel(300 + 100 * t, 457 * (1 - t)), qRgb(0, 0, 255))) << t;
    }
    // Crisp: across the line exactly the pen's width of its colour, on the 0 % grid line.
    QPoint on = layer_.ToPixel(150, kZeroLine);
    int top = on.y() - (layer_.PenWidth() - 1) / 2;
    std::vector<QRgb> across = Column(on.x(), top - 1, layer_.PenWidth() + 2);
    EXPECT_EQ(std::set<QRgb>(across.begin() + 1, across.end() - 1),
              std::set<QRgb>{qRgb(255, 0, 0)});
    EXPECT_EQ(across.front(), qRgb(255, 255, 255));
    EXPECT_EQ(across.back(), qRgb(255, 255, 255));
  }
}

TEST_F(ChartLayerTest, KeepsUpEntryByEntryAndStartsAgainAfterAClear) {
  ResizeTo({1542, 916});
  CatchUp();
  surface_.Line(100, 490, 101, 500);
  QRect changed = CatchUp();
  EXPECT_TRUE(changed.contains(layer_.ToPixel(100, kZeroLine)));
  EXPECT_LT(changed.width(), 10) << "one segment, not the whole chart";
  EXPECT_TRUE(CatchUp().isEmpty());

  surface_.Cls();
  EXPECT_EQ(CatchUp(), layer_.Image().rect());
  EXPECT_EQ(At(layer_.ToPixel(100, kZeroLine)), ToQRgb(GridPicture::kGridLine));
}

TEST_F(ChartLayerTest, TheLeakLimitLineDrawnAtEverySegmentIsKeptOnceAndStaysOnTop) {
  const core::Rgb green = core::MakeRgb(0, 255, 0);
  for (int x = 1; x < 700; ++x) {
    surface_.Line(static_cast<float>(x), 1000, static_cast<float>(x - 1), 1000);  // the trace
    surface_.Line(0, 1000, 770, 1000, green);                                     // leak limit
  }
  std::size_t live = 0;
  for (const auto& entry : surface_.Record().Entries()) live += entry.live;
  EXPECT_EQ(live, 700u);
  ResizeTo({1542, 916});
  EXPECT_EQ(At(layer_.ToPixel(300, 457.0f * (1775 - 1000) / (1775 - 233))), qRgb(0, 255, 0));
}

TEST_F(ChartLayerTest, PastTheRecordsCapacityTheDesignedPixelsStandInScaled) {
  ResizeTo({1542, 916});
  CatchUp();
  // A chart plotted continuously without clearing, sweep after sweep.
  for (std::size_t i = 0; i <= qtui::ChartRecord::kCapacity; ++i) {
    auto x = static_cast<float>(i % 770);
    surface_.Line(x, 500 + static_cast<float>(i / 770), x + 1, 600);
  }
  ASSERT_TRUE(surface_.Record().Overflowed());
  EXPECT_EQ(CatchUp(), layer_.Image().rect());
  surface_.Line(10, 1700, 10, 1700, kBlue);  // after the record is full
  EXPECT_FALSE(CatchUp().isEmpty());
  QPoint p = layer_.ToPixel(10, 457.0f * (1775 - 1700) / (1775 - 233));
  EXPECT_GT(qBlue(At(p)), qRed(At(p))) << "still shown, if softer";

  surface_.Cls();
  EXPECT_FALSE(surface_.Record().Overflowed());
  CatchUp();
  EXPECT_EQ(At(p), ToQRgb(GridPicture::kBackground));
}

}  // namespace
