// The Control Chart window's view over its model: the chart holds the model's points and
// lines, points beyond a limit are the red ones, a click on a point reaches the model with its
// index, hovering names the test file, the picture is written as PNG and PDF with its heading,
// filters and whole legend, and a chart of many tests draws each pixel's corner and marker once.
#include "qt/control_chart_view.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtTest/QTest>
#include <memory>

#include "history/control_chart_statistics.h"
#include "qt/control_chart_lines.h"
#include "qt/control_chart_plot.h"
#include "qt/control_chart_points.h"
#include "qt/control_chart_range_plot.h"
#include "qt_test_support.h"

namespace {

constexpr std::int64_t kStartMs = 1070898312000;  // 2003-12-08

// Ten tests a day apart: a spike beyond the upper control limit (8.63) and three at 4 above a
// leak limit of 3.5 but within the control limits.
history::ControlChart TenTests() {
  std::vector<history::ChartPoint> points;
  const double values[] = {3, 3, 4, 3, 4, 3, 4, 3, 3, 12};
  for (int i = 0; i < 10; ++i) {
    points.push_back(
        {kStartMs + i * 86400000LL, values[i], "/leak/1208A1." + std::to_string(i), ""});
  }
  return history::BuildControlChart(12, points, 3.5);
}

std::vector<double> Ys(const QList<QPointF>& points) {
  std::vector<double> ys;
  for (const QPointF& p : points) ys.push_back(p.y());
  return ys;
}
std::vector<double> Ys(const QXYSeries& series) { return Ys(series.points()); }

class ControlChartViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qt_test::EnsureApplication(); }

  ControlChartViewTest() {
    model_.SetChart(TenTests());
    model_.OnPointClick([this](int index) { clicked_.push_back(index); });
    window_.reset(qtui::BuildControlChartView(model_));
    window_->show();
  }

  qtui::ControlChartPlot& Plot() { return *window_->findChild<qtui::ControlChartPlot*>("Chart"); }
  const qtui::ControlChartLines& Drawn() { return Plot().Points().Lines(); }
  // Where the view shows a chart value.
  QPoint OnScreen(QPointF value) {
    QPointF inChart = Plot().chart()->mapToPosition(value, &Series<QLineSeries>("Centre"));
    return Plot().mapFromScene(Plot().chart()->mapToScene(inChart));
  }
  template <typename S>
  S& Series(const char* name) {
    auto* series = Plot().chart()->findChild<S*>(name);
    EXPECT_NE(series, nullptr) << name;
    return *series;
  }

  history::ControlChartWindow model_;
  std::vector<int> clicked_;
  std::unique_ptr<QWidget> window_;
};

TEST_F(ControlChartViewTest, TheChartHoldsTheModelsPointsAndLines) {
  const history::ControlChart& chart = model_.Chart();
  ASSERT_EQ(Drawn().data.size(), 10);
  EXPECT_EQ(Drawn().data.at(9), QPointF(kStartMs + 9 * 86400000.0, 12));
  EXPECT_EQ(Ys(Drawn().within), (std::vector<double>{3, 3, 3, 3, 3, 3}));
  EXPECT_EQ(Ys(Drawn().beyond), (std::vector<double>{4, 4, 4, 12}));
  EXPECT_EQ(Series<QScatterSeries>("BeyondPoints").color(), QColor(220, 0, 0));
  EXPECT_TRUE(Series<QScatterSeries>("BeyondPoints").isVisible()) << "named in the legend";
  EXPECT_EQ(Ys(Series<QLineSeries>("Centre")), std::vector<double>(2, chart.centre));
  EXPECT_EQ(Ys(Series<QLineSeries>("UpperLimit")), std::vector<double>(2, *chart.upperLimit));
  EXPECT_EQ(Ys(Series<QLineSeries>("LowerLimit")), std::vector<double>(2, *chart.lowerLimit));
  EXPECT_EQ(Ys(Series<QLineSeries>("LeakLimit")), std::vector<double>(2, 3.5));
  EXPECT_EQ(Series<QLineSeries>("UpperLimit").pen().style(), Qt::DashLine);
  auto axes = Plot().chart()->axes(Qt::Vertical);
  ASSERT_EQ(axes.size(), 1);
  EXPECT_EQ(axes.front()->titleText(), "Read-phase highest flow");
  auto* flow = static_cast<QValueAxis*>(axes.front());
  EXPECT_LT(flow->min(), *chart.lowerLimit);
  EXPECT_GT(flow->max(), 12);

  // The spike is drawn in red where the chart places it.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  QImage picture = Plot().grab().toImage();
  QColor spike = picture.pixelColor(OnScreen(Drawn().data.at(9)) * picture.devicePixelRatio());
  EXPECT_GT(spike.red(), 150) << spike.name().toStdString();
  EXPECT_LT(spike.green(), 80) << spike.name().toStdString();

  // One test: its point and centre, no control limits.
  model_.SetChart(history::BuildControlChart(12, {{kStartMs, 5, "/leak/a", ""}}, std::nullopt));
  EXPECT_EQ(Drawn().data.size(), 1);
  EXPECT_EQ(Drawn().within.size(), 1);
  EXPECT_EQ(Drawn().beyond.size(), 0);
  EXPECT_FALSE(Series<QScatterSeries>("BeyondPoints").isVisible());
  EXPECT_EQ(Series<QLineSeries>("UpperLimit").count(), 0);
  EXPECT_FALSE(Series<QLineSeries>("LeakLimit").isVisible());
}

TEST_F(ControlChartViewTest, ClickingAPointReachesTheModelWithItsIndex) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  for (int index : {9, 3}) {
    QTest::mouseClick(Plot().viewport(), Qt::LeftButton, {}, OnScreen(Drawn().data.at(index)));
  }
  EXPECT_EQ(clicked_, (std::vector<int>{9, 3}));
  // Between two tests a day apart there is none to click.
  QPointF between = (Drawn().data.at(4) + Drawn().data.at(5)) / 2;
  QTest::mouseClick(Plot().viewport(), Qt::LeftButton, {}, OnScreen(between));
  EXPECT_EQ(clicked_.size(), 2u);

  QTest::mouseMove(Plot().viewport(), OnScreen(Drawn().data.at(1)));
  EXPECT_EQ(QToolTip::text(), "/leak/1208A1.1");
}

// Tens of thousands of tests on a few hundred pixels: each device pixel column keeps the
// corners that shape the line (first, lowest, highest, last, in order), each pixel one marker
// of each colour.
TEST(ControlChartLines, APixelColumnKeepsItsShapingCornersAndAPixelOneMarkerOfAColour) {
  const QPolygonF places{{0.1, 5}, {0.2, 6}, {0.5, 1}, {0.7, 9}, {0.8, 7}, {0.9, 4}, {1.2, 3}};
  EXPECT_EQ(qtui::ColumnCorners(places, 1),
            (QPolygonF{{0.1, 5}, {0.5, 1}, {0.7, 9}, {0.9, 4}, {1.2, 3}}));
  EXPECT_EQ(qtui::ColumnCorners(places, 10), places) << "every place in a column of its own";
  EXPECT_EQ(qtui::ColumnCorners(QPolygonF{{0.1, 5}, {0.4, 5}}, 1), (QPolygonF{{0.1, 5}, {0.4, 5}}));

  const QPolygonF markers{{0.2, 0.2}, {0.6, 0.7}, {0.6, 0.7}, {1.5, 0.2}};
  qtui::MarkerPlaces drawn = qtui::DistinctMarkers(markers, {false, false, true, false}, 1);
  EXPECT_EQ(drawn.within, (QPolygonF{{0.2, 0.2}, {1.5, 0.2}}));
  EXPECT_EQ(drawn.beyond, (QPolygonF{{0.6, 0.7}}));
  EXPECT_EQ(qtui::DistinctMarkers(markers, {}, 2).within.size(), 3) << "finer pixels";
}

// A word of a PDF's first page and where it stands, in points from the top left.
struct PdfWord {
  QString text;
  QRectF box;
};

// The words of a PDF's first page as a reader finds them (pdftotext), ligatures ("ﬂ") as the
// letters they stand for; empty when pdftotext is not installed.
std::vector<PdfWord> PdfWords(const QString& path) {
  QProcess pdftotext;
  pdftotext.start("pdftotext", {"-bbox", "-l", "1", path, "-"});
  if (!pdftotext.waitForFinished(10000)) return {};
  QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
  static const QRegularExpression kWord(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  for (const QRegularExpressionMatch& m : kWord.globalMatch(html)) {
    QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    words.push_back({m.captured(5).normalized(QString::NormalizationForm_KC), box});
  }
  return words;
}

// The page's words as one line of text, in the order a reader finds them.
QString TextOf(const std::vector<PdfWord>& words) {
  QString text;
  for (const PdfWord& word : words) text += (text.isEmpty() ? "" : " ") + word.text;
  return text;
}

// The PDF's first page as it shows, one pixel a point (pdftoppm).
QImage PdfPage(const QString& path) {
  QString stem = path + "-page";
  QProcess::execute("pdftoppm", {"-png", "-r", "72", "-singlefile", "-f", "1", path, stem});
  return QImage(stem + ".png");
}

// Whether anything is drawn darker than the page under `box`.
bool Inked(const QImage& page, const QRectF& box) {
  QRect pixels = box.toAlignedRect().intersected(page.rect());
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      if (page.pixelColor(x, y).lightness() < 160) return true;
    }
  }
  return false;
}

// A saved picture says what it shows: the heading, the statistics and the filters above the
// chart, and every line and kind of point named in the legend (the line names once more than
// the statistics name them), every word of it visible where it stands.
TEST_F(ControlChartViewTest, APictureCarriesItsHeadingFiltersAndWholeLegend) {
  model_.Caption.SetCaption("Part #12: 10 tests, read-phase highest flow");
  model_.Limits.SetCaption("Centre 4.2  UCL 8.63  LCL -0.23  Leak limit 3.5");
  model_.Filters.SetCaption("Filters: tested 2003-12-01 to 2003-12-31, series A1");
  QTemporaryDir folder;
  QString pdf = folder.path() + "/chart.pdf";
  ASSERT_EQ(model_.PictureRenderer()(pdf.toStdString(), "pdf"), "");
  std::vector<PdfWord> words = PdfWords(pdf);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  QString text = TextOf(words);
  for (const char* heading : {"Part #12: 10 tests, read-phase highest flow",
                              "Filters: tested 2003-12-01 to 2003-12-31, series A1"}) {
    EXPECT_TRUE(text.contains(heading)) << heading << " in " << text.toStdString();
  }
  for (const char* entry : {"Centre", "UCL", "LCL", "Leak limit"}) {
    EXPECT_EQ(text.count(entry), 2) << entry << " in " << text.toStdString();
  }
  for (const char* entry : {"Within limits", "Beyond a limit"}) {
    EXPECT_EQ(text.count(entry), 1) << entry << " in " << text.toStdString();
  }
  QImage page = PdfPage(pdf);
  ASSERT_FALSE(page.isNull());
  for (const PdfWord& word : words) {
    EXPECT_TRUE(Inked(page, word.box)) << word.text.toStdString() << " is not to be seen";
  }

  // The PNG is the same picture: captions over the charts and the yield beside them.
  QString png = folder.path() + "/chart.png";
  ASSERT_EQ(model_.PictureRenderer()(png.toStdString(), "png"), "");
  QImage image(png);
  const QWidget* picture = window_->findChild<QWidget*>("Picture");
  EXPECT_EQ(image.size(), picture->size() * image.devicePixelRatio());
  EXPECT_GT(image.height(), Plot().height() + 3 * window_->fontMetrics().height());
}

TEST_F(ControlChartViewTest, RendererWritesPngAndPdfOrSaysWhyNot) {
  QTemporaryDir folder;
  const auto& render = model_.PictureRenderer();
  ASSERT_TRUE(render);
  std::string png = (folder.path() + "/chart.png").toStdString();
  std::string pdf = (folder.path() + "/chart.pdf").toStdString();
  EXPECT_EQ(render(png, "png"), "");
  EXPECT_EQ(render(pdf, "pdf"), "");
  QFile pngFile(QString::fromStdString(png));
  ASSERT_TRUE(pngFile.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pngFile.read(8).startsWith("\x89PNG"));
  QFile pdfFile(QString::fromStdString(pdf));
  ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdfFile.read(4).startsWith("%PDF"));
  EXPECT_GT(pdfFile.size(), 1000);

  std::string missing = (folder.path() + "/no such folder/chart.png").toStdString();
  EXPECT_NE(render(missing, "png"), "");
  EXPECT_NE(render(missing, "pdf"), "");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));

  window_.reset();
  EXPECT_NE(render(png, "png"), "") << "a closed view cannot draw";
}

// The ten tests' run rules: the eight below the centre end at the eighth and the ninth, the
// spike is beyond 3 sigma. The moving-range chart holds the nine ranges at the later test's
// time, under the same x positions, and the rule's ring is drawn where its point is.
TEST_F(ControlChartViewTest, RangesLieUnderTheirTestsAndARuleRingsItsPoint) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  auto& ranges = *window_->findChild<qtui::ControlChartRangePlot*>("MovingRangeChart");
  const qtui::ControlChartLines& drawn = ranges.Points().Lines();
  EXPECT_EQ(Ys(drawn.data), (std::vector<double>{0, 1, 1, 1, 1, 1, 1, 0, 9}));
  EXPECT_EQ(Ys(drawn.beyond), (std::vector<double>{9})) << "above 3.267 x 15/9 = 5.445";
  auto* rangeCentre = ranges.chart()->findChild<QLineSeries*>("RangeCentre");
  ASSERT_NE(rangeCentre, nullptr);
  EXPECT_DOUBLE_EQ(Ys(*rangeCentre).front(), 15.0 / 9);
  for (int test : {1, 5, 9}) {
    const QPointF above = Drawn().data.at(test);
    const QPointF below = drawn.data.at(test - 1);
    EXPECT_EQ(below.x(), above.x());
    const double aboveX = Plot().chart()->mapToPosition(above, &Series<QLineSeries>("Centre")).x();
    const double belowX = ranges.chart()->mapToPosition(below, rangeCentre).x();
    EXPECT_NEAR(belowX, aboveX, 1.0) << "test " << test;
  }

  EXPECT_EQ(Ys(Drawn().flagged), (std::vector<double>{3, 3, 12}));
  EXPECT_TRUE(Series<QScatterSeries>("FlaggedPoints").isVisible()) << "named in the legend";
  // Black ring pixels around a flagged test, none around one no rule flags.
  const QImage picture = Plot().grab().toImage();
  auto blackAround = [&](int test) {
    const QPoint centre = OnScreen(Drawn().data.at(test)) * picture.devicePixelRatio();
    int black = 0;
    for (int dy = -12; dy <= 12; ++dy) {
      for (int dx = -12; dx <= 12; ++dx) {
        const QColor c = picture.pixelColor(centre + QPoint(dx, dy));
        black += std::max({c.red(), c.green(), c.blue()}) < 70;
      }
    }
    return black;
  };
  EXPECT_GT(blackAround(9), 20);
  EXPECT_GT(blackAround(8), 20);
  EXPECT_EQ(blackAround(2), 0);

  // Split by station: a legend entry and a colour per station, no "Within limits".
  history::ControlChart two = TenTests();
  for (std::size_t i = 5; i < two.points.size(); ++i) two.points[i].station = "LINE2";
  model_.SetChart(two);
  history::ChartQualityChoice byStation;
  byStation.split = history::QualitySplit::kStation;
  model_.SetChoice(byStation);
  QStringList legend;
  for (QAbstractSeries* series : Plot().chart()->series()) {
    if (series->objectName() == "GroupPoints" && series->isVisible()) legend << series->name();
  }
  EXPECT_EQ(legend, (QStringList{"Station LINE2", "this station"}));
  EXPECT_FALSE(Series<QScatterSeries>("Points").isVisible());
  EXPECT_EQ(Drawn().groupOf, (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
}

// The saved picture carries the statistics the window shows: Cpk, the run rules, the yield and
// the moving-range chart.
TEST_F(ControlChartViewTest, APictureCarriesCpkRunRulesYieldAndTheMovingRangeChart) {
  history::ControlChartStatistics statistics(model_);
  statistics.Show();
  QTemporaryDir folder;
  QString pdf = folder.path() + "/chart.pdf";
  ASSERT_EQ(model_.PictureRenderer()(pdf.toStdString(), "pdf"), "");
  std::vector<PdfWord> words = PdfWords(pdf);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  QString text = TextOf(words);
  // (3.5 - 4.2) / (3 x 15/9 / 1.128): the tests lie above their leak limit on average.
  for (const char* said :
       {"Cpk -0.16 (10 tests)", "Run rules: one point beyond 3 sigma (1 point); eight in a row",
        "Run rule fired", "Moving range", "Yield per day", "2003-12-08: 1 of 1 good, 100.0 %"}) {
    EXPECT_TRUE(text.contains(said)) << said << " in " << text.toStdString();
  }
}

}  // namespace
