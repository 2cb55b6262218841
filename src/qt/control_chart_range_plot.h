#pragma once

#include <QtCharts/QChartView>

#include "history/control_chart_window.h"

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

namespace qtui {

class ControlChartPoints;

// The moving-range chart under a control chart: each test's range from the one before, at the
// same x position as the test above it (its plot area kept under the individuals chart's),
// with the average range and its upper limit; a range above the limit is red. Redrawn with
// the window's chart.
class ControlChartRangePlot : public QChartView {
  Q_OBJECT

 public:
  ControlChartRangePlot(history::ControlChartWindow& model, QChartView& individuals,
                        QWidget* parent);

  const ControlChartPoints& Points() const { return *points_; }

 private:
  QLineSeries* AddLine(const char* name, const QPen& pen);
  void Redraw();
  // The plot area under the individuals chart's, from left to right.
  void Align();

  history::ControlChartWindow& model_;
  QChartView& individuals_;
  QDateTimeAxis* time_;
  QValueAxis* range_;
  QLineSeries* centre_;
  QLineSeries* upper_;
  ControlChartPoints* points_;
};

}  // namespace qtui
