#include "qt/control_chart_range_plot.h"

#include <QDateTime>
#include <QPointer>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "qt/control_chart_lines.h"
#include "qt/control_chart_points.h"

namespace qtui {
namespace {

// Over the grid and axes (3), under the centre line and the limit (4), as on the chart above.
constexpr qreal kPointsUnderTheLines = 3.5;
// Room above and below the plot area: the time axis is read on the chart above.
constexpr int kTopMargin = 8;
constexpr int kBottomMargin = 12;

QPen LinePen(const QColor& colour, Qt::PenStyle style) {
  QPen pen(colour, 2, style);
  pen.setCosmetic(true);
  return pen;
}

}  // namespace

ControlChartRangePlot::ControlChartRangePlot(history::ControlChartWindow& model,
                                             QChartView& individuals, QWidget* parent)
    : QChartView(new QChart, parent), model_(model), individuals_(individuals) {
  setRenderHint(QPainter::Antialiasing);
  chart()->legend()->hide();
  time_ = new QDateTimeAxis(this);
  time_->setLabelsVisible(false);
  range_ = new QValueAxis(this);
  range_->setTitleText("Moving range");
  chart()->addAxis(time_, Qt::AlignBottom);
  chart()->addAxis(range_, Qt::AlignLeft);
  centre_ = AddLine("RangeCentre", LinePen(QColor(0, 128, 0), Qt::SolidLine));
  upper_ = AddLine("RangeUpperLimit", LinePen(QColor(230, 120, 0), Qt::DashLine));
  points_ = new ControlChartPoints(*chart(), *centre_);
  points_->setObjectName("RangeLayer");
  points_->setParentItem(chart());
  points_->setZValue(kPointsUnderTheLines);
  connect(individuals_.chart(), &QChart::plotAreaChanged, this, [this] { Align(); });
  QPointer<ControlChartRangePlot> alive(this);
  model_.ObserveChart([alive] {
    if (alive) alive->Redraw();
  });
  Redraw();
}

QLineSeries* ControlChartRangePlot::AddLine(const char* name, const QPen& pen) {
  auto* series = new QLineSeries(this);
  series->setObjectName(name);
  series->setPen(pen);
  chart()->addSeries(series);
  series->attachAxis(time_);
  series->attachAxis(range_);
  return series;
}

void ControlChartRangePlot::Redraw() {
  ControlChartLines lines = RangeLinesOf(model_.Chart(), model_.Quality());
  centre_->replace(lines.centre);
  upper_->replace(lines.upper);
  time_->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(lines.xMin)),
                  QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(lines.xMax)));
  range_->setRange(lines.yMin, lines.yMax);
  range_->applyNiceNumbers();
  points_->SetLines(std::move(lines));
}

void ControlChartRangePlot::resizeEvent(QResizeEvent* event) {
  QChartView::resizeEvent(event);
  Align();
}

void ControlChartRangePlot::Align() {
  const QRectF above = individuals_.chart()->plotArea();
  const double height = std::max(1, this->height() - kTopMargin - kBottomMargin);
  chart()->setPlotArea(QRectF(above.left(), kTopMargin, above.width(), height));
}

}  // namespace qtui
