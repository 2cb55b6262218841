/*
 * Sets up a Qt Charts view of a control chart window. It has date and value axes, line series for
 * the centre, the control limits and the leak limit, and scatter series that only supply legend
 * entries. The tests themselves are drawn by a ControlChartPoints layer. Redraw runs at
 * construction and on each model chart notice: it computes the lines, rebuilds the group legend
 * entries, shows or hides each series, sets the axis ranges and finally hands the lines to the
 * layer. Mouse positions are mapped from the view to the scene and then to the chart item, and the
 * layer says which test lies there, for the tooltip or for ClickPoint.
 */
#include "qt/control_chart_plot.h"

#include <QCursor>
#include <QDateTime>
#include <QMouseEvent>
#include <QPointer>
#include <QToolTip>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include "qt/control_chart_lines.h"
#include "qt/control_chart_points.h"

namespace qtui {
namespace {

// Over the grid and axes (3), under the centre line and the limits (4): over thousands of
// tests the limits must still show.
constexpr qreal kPointsUnderTheLines = 3.5;

void Show(QXYSeries& series, const QList<QPointF>& points) {
  // Replaces all the points in one call.
  series.replace(points);
  // An absent line leaves the legend too.
  series.setVisible(!points.isEmpty());
}

}  // namespace

const QColor ControlChartPlot::kCentreColour(0, 128, 0);
const QColor ControlChartPlot::kLimitColour(230, 120, 0);

QPen ChartLinePen(const QColor& colour, Qt::PenStyle style) {
  QPen pen(colour, 2, style);
  pen.setCosmetic(true);
  return pen;
}

void UseTheRoom(QChart& chart) {
  constexpr int kMargin = 4;
  chart.setMargins(QMargins(kMargin, kMargin, kMargin, kMargin));
  chart.setBackgroundRoundness(0);
}

ControlChartPlot::ControlChartPlot(history::ControlChartWindow& model, QWidget* parent)
    : QChartView(new QChart, parent), model_(model) {
  setRenderHint(QPainter::Antialiasing);
  UseTheRoom(*chart());
  // Tracking on both the view and its viewport delivers move events with no button held, which
  // hover tooltips need.
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  chart()->legend()->setAlignment(Qt::AlignBottom);
  // The axes must exist and be on the chart before AddLine and AddLegendEntry, which attach each
  // series to them.
  time_ = new QDateTimeAxis(this);
  time_->setFormat("yyyy-MM-dd hh:mm");
  time_->setTitleText("Tested");
  flow_ = new QValueAxis(this);
  flow_->setTitleText("Read-phase highest flow");
  chart()->addAxis(time_, Qt::AlignBottom);
  chart()->addAxis(flow_, Qt::AlignLeft);
  centre_ = AddLine("Centre", "Centre", ChartLinePen(kCentreColour));
  upper_ = AddLine("UpperLimit", "UCL", ChartLinePen(kLimitColour, Qt::DashLine));
  lower_ = AddLine("LowerLimit", "LCL", ChartLinePen(kLimitColour, Qt::DashLine));
  leak_ = AddLine("LeakLimit", "Leak limit", ChartLinePen(QColor(150, 0, 170), Qt::DashDotLine));
  within_ = AddLegendEntry("Points", "Within limits", ControlChartPoints::kWithinColour);
  beyond_ = AddLegendEntry("BeyondPoints", "Beyond a limit", ControlChartPoints::kBeyondColour);
  flagged_ = AddLegendEntry("FlaggedPoints", "Run rule fired", ControlChartPoints::kFlagColour);
  // A transparent fill with a black border matches the ring the layer draws around a flagged
  // point.
  flagged_->setColor(Qt::transparent);
  flagged_->setBorderColor(ControlChartPoints::kFlagColour);
  // Centre_ is the reference series through which the layer maps values to positions. As a child
  // of the chart item, the layer sits in the chart's coordinates, and its z value places it
  // between the grid and the lines.
  points_ = new ControlChartPoints(*chart(), *centre_);
  points_->setObjectName("PointLayer");
  points_->setParentItem(chart());
  points_->setZValue(kPointsUnderTheLines);
  // Once the plot is destroyed, alive is null, so a later notice from the model does nothing.
  QPointer<ControlChartPlot> alive(this);
  model_.ObserveChart([alive] {
    if (alive) alive->Redraw();
  });
  Redraw();
}

QLineSeries* ControlChartPlot::AddLine(const char* name, const QString& title, const QPen& pen) {
  auto* series = new QLineSeries(this);
  series->setObjectName(name);
  series->setName(title);
  series->setPen(pen);
  chart()->addSeries(series);
  series->attachAxis(time_);
  series->attachAxis(flow_);
  return series;
}

// The points themselves are the layer's; these series only name their colours in the legend.
QScatterSeries* ControlChartPlot::AddLegendEntry(const char* name, const QString& title,
                                                 const QColor& colour) {
  auto* series = new QScatterSeries(this);
  series->setObjectName(name);
  series->setName(title);
  series->setMarkerSize(ControlChartPoints::kMarkerSize);
  series->setColor(colour);
  series->setBorderColor(colour.darker(130));
  chart()->addSeries(series);
  series->attachAxis(time_);
  series->attachAxis(flow_);
  return series;
}

// Removes and deletes the previous group entries first, so repeated redraws do not pile them up.
// Entry i takes GroupColour(i), the colour the layer uses for group i. Series names get "Series "
// (empty shows as "No series"); station names get "Station ", except "this station".
void ControlChartPlot::ShowGroups() {
  for (QScatterSeries* group : groups_) {
    chart()->removeSeries(group);
    delete group;
  }
  groups_.clear();
  const std::vector<std::string>& names = model_.Quality().groups;
  const bool bySeries = model_.Choice().split == history::QualitySplit::kSeries;
  for (std::size_t i = 0; i < names.size(); ++i) {
    QString name = QString::fromStdString(names[i]);
    if (bySeries) {
      name = name.isEmpty() ? "No series" : "Series " + name;
    } else if (name != "this station") {
      name = "Station " + name;
    }
    groups_ << AddLegendEntry("GroupPoints", name,
                              ControlChartPoints::GroupColour(static_cast<int>(i)));
  }
}

void ControlChartPlot::Redraw() {
  ControlChartLines lines = LinesOf(model_.Chart(), model_.Quality());
  ShowGroups();
  // When split, each group has its own entry, so the single within entry is hidden.
  within_->setVisible(groups_.isEmpty() && !lines.within.isEmpty());
  beyond_->setVisible(!lines.beyond.isEmpty());
  flagged_->setVisible(!lines.flagged.isEmpty());
  Show(*centre_, lines.centre);
  Show(*upper_, lines.upper);
  Show(*lower_, lines.lower);
  Show(*leak_, lines.leak);
  // The axis takes whole milliseconds, so the double range is truncated.
  time_->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(lines.xMin)),
                  QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(lines.xMax)));
  flow_->setRange(lines.yMin, lines.yMax);
  // Nice numbers can widen the range; the layer maps through the axes afterwards, so the points
  // follow the final range.
  flow_->applyNiceNumbers();
  points_->SetLines(std::move(lines));
}

// The layer's places are in chart item coordinates, hence the two mappings from the view.
int ControlChartPlot::TestAt(const QPointF& at) {
  return points_->TestAt(chart()->mapFromScene(mapToScene(at.toPoint())));
}

void ControlChartPlot::mouseMoveEvent(QMouseEvent* event) {
  ShowTestAt(TestAt(event->position()));
  QChartView::mouseMoveEvent(event);
}

void ControlChartPlot::mousePressEvent(QMouseEvent* event) {
  // Only a left press is remembered; any other button clears it to -1.
  pressed_ = event->button() == Qt::LeftButton ? TestAt(event->position()) : -1;
  QChartView::mousePressEvent(event);
}

// A click: pressed and released on the same test.
void ControlChartPlot::mouseReleaseEvent(QMouseEvent* event) {
  int released = event->button() == Qt::LeftButton ? TestAt(event->position()) : -1;
  // Clearing pressed_ means a release with no new press cannot count as a click. The base handler
  // runs before ClickPoint.
  int pressed = std::exchange(pressed_, -1);
  QChartView::mouseReleaseEvent(event);
  if (released >= 0 && released == pressed) model_.ClickPoint(released);
}

void ControlChartPlot::ShowTestAt(int index) {
  // An index outside the model's current points, including -1, hides the tooltip.
  if (index < 0 || index >= static_cast<int>(model_.Chart().points.size())) {
    QToolTip::hideText();
    return;
  }
  const history::ChartPoint& point = model_.Chart().points[static_cast<std::size_t>(index)];
  QString text = QString::fromStdString(point.path);
  // A station, when set, prefixes the text, as in "A: " followed by the path.
  if (!point.station.empty()) text = QString::fromStdString(point.station) + ": " + text;
  QToolTip::showText(QCursor::pos(), text, this);
}

}  // namespace qtui
