#pragma once

#include <QtCharts/QChartView>

#include "history/control_chart_window.h"

class QDateTimeAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace qtui {

class ControlChartPoints;

// A line of a control chart: two pixels wide at any scale.
QPen ChartLinePen(const QColor& colour, Qt::PenStyle style = Qt::SolidLine);
// A chart with little room around its plot area and square corners, so that a window cut to
// the space beside the main window still shows its axes legibly.
void UseTheRoom(QChart& chart);

// The chart of a control chart window: the tests' line in time order and their points (red
// where beyond a control limit or the leak limit, ringed where a run rule flags them; a line
// and a colour per group when split), drawn by a layer of their own, under the centre line,
// the dashed control limits in force and the leak limit. Redrawn whenever the window gets a
// new chart or statistics. Hovering a point names its test file; clicking it is the window's
// ClickPoint.
class ControlChartPlot : public QChartView {
  Q_OBJECT

 public:
  static const QColor kCentreColour;
  static const QColor kLimitColour;

  ControlChartPlot(history::ControlChartWindow& model, QWidget* parent);

  const ControlChartPoints& Points() const { return *points_; }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLineSeries* AddLine(const char* name, const QString& title, const QPen& pen);
  QScatterSeries* AddLegendEntry(const char* name, const QString& title, const QColor& colour);
  // One legend entry per group of the split, none unsplit.
  void ShowGroups();
  void Redraw();
  // The test under a point of the view, -1 for none.
  int TestAt(const QPointF& at);
  void ShowTestAt(int index);

  history::ControlChartWindow& model_;
  QDateTimeAxis* time_;
  QValueAxis* flow_;
  QScatterSeries* within_;
  QScatterSeries* beyond_;
  QScatterSeries* flagged_;
  QList<QScatterSeries*> groups_;
  QLineSeries* centre_;
  QLineSeries* upper_;
  QLineSeries* lower_;
  QLineSeries* leak_;
  ControlChartPoints* points_;
  int pressed_ = -1;
};

}  // namespace qtui
