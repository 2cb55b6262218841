#include "qt/control_chart_range_plot.h"

#include <QDateTime>
#include <QPointer>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "qt/control_chart_lines.h"
#include "qt/control_chart_plot.h"
#include "qt/control_chart_points.h"

namespace qtui {
namespace {

// Over the grid and axes (3), under the centre line and the limit (4), as on the chart above.
constexpr qreal kPointsUnderTheLines = 3.5;

}  // namespace

ControlChartRangePlot::ControlChartRangePlot(history::ControlChartWindow& model,
                                             QChartView& individuals, QWidget* parent)
    : QChartView(new QChart, parent), model_(model), individuals_(individuals) {
  setRenderHint(QPainter::Antialiasing);
  UseTheRoom(*chart());
  chart()->legend()->hide();
  time_ = new QDateTimeAxis(this);
  time_->setLabelsVisible(false);
  range_ = new QValueAxis(this);
  range_->setTitleText("Moving range");
  // Plain, so that the title stands whole beside a short plot.
  QFont plain = range_->titleFont();
  plain.setBold(false);
  range_->setTitleFont(plain);
  chart()->addAxis(time_, Qt::AlignBottom);
  chart()->addAxis(range_, Qt::AlignLeft);
  centre_ = AddLine("RangeCentre", ChartLinePen(ControlChartPlot::kCentreColour));
  upper_ = AddLine("RangeUpperLimit", ChartLinePen(ControlChartPlot::kLimitColour, Qt::DashLine));
  points_ = new ControlChartPoints(*chart(), *centre_);
  points_->setObjectName("RangeLayer");
  points_->setParentItem(chart());
  points_->setZValue(kPointsUnderTheLines);
  connect(individuals_.chart(), &QChart::plotAreaChanged, this, [this] { Align(); });
  connect(chart(), &QChart::plotAreaChanged, this, [this] { Align(); });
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
  // Three ticks, 0 to the top: a short chart has no room for more labels.
  range_->setRange(lines.yMin, lines.yMax);
  range_->applyNiceNumbers();
  range_->setTickCount(3);
  points_->SetLines(std::move(lines));
}

// Through the margins, so that the chart still lays out its axes itself; a step of a pixel
// or more, so that the layout this sets off settles at once.
void ControlChartRangePlot::Align() {
  const QRectF above = individuals_.chart()->plotArea();
  const QRectF own = chart()->plotArea();
  QMargins margins = chart()->margins();
  const int left = std::max(0, margins.left() + qRound(above.left() - own.left()));
  const int right = std::max(0, margins.right() + qRound(own.right() - above.right()));
  if (left == margins.left() && right == margins.right()) return;
  margins.setLeft(left);
  margins.setRight(right);
  chart()->setMargins(margins);
}

}  // namespace qtui
