#pragma once

#include <QGraphicsObject>
#include <QPixmap>
#include <QPolygonF>
#include <QtCharts/QChart>

#include "qt/control_chart_lines.h"

namespace qtui {

// The tests of a control chart drawn over its plot area: the line through them in time order
// and a marker for each (red where beyond a control limit or the leak limit, ringed where a run
// rule flags it); split into groups, each group has a line and markers of its colour. A part may
// have tens of thousands of tests, more than a chart series can hold as items of their own, so the
// layer draws them itself into a picture kept until the plot area, the axes or the tests
// change; a pixel column takes at most four corners of the line, a pixel one marker of a
// colour. It also says which test lies under a point of the plot, for hovering and clicking.
class ControlChartPoints : public QGraphicsObject {
  Q_OBJECT

 public:
  static constexpr double kMarkerSize = 9;
  static const QColor kWithinColour;
  static const QColor kBeyondColour;
  static const QColor kFlagColour;
  // The colour of a split's group; the first is the unsplit chart's own.
  static QColor GroupColour(int group);

  // `reference`: a series on the chart's axes, through which chart values are placed.
  ControlChartPoints(QChart& chart, QAbstractSeries& reference);

  // The chart's tests and their split, from LinesOf.
  void SetLines(ControlChartLines lines);
  const ControlChartLines& Lines() const { return lines_; }
  // The index of the test whose marker covers `scenePoint`, the nearest when several do; -1
  // when none does.
  int TestAt(const QPointF& scenePoint);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  // Where chart values land in the scene: x = x0 + t * dx, y = y0 + v * dy.
  struct Placing {
    double x0 = 0, dx = 0, y0 = 0, dy = 0;
    QRectF plot;
    int revision = 0;
    bool operator==(const Placing&) const = default;
  };
  Placing PlacingNow() const;
  // The tests' places in the scene, for the plot area and axes as they are now.
  const QPolygonF& Places();
  void Render(qreal pixelRatio);
  // The line and the markers within the limits of the points of a split's group.
  void DrawGroup(QPainter& painter, const QPolygonF& places, int group, qreal pixelRatio) const;

  QChart& chart_;
  QAbstractSeries& reference_;
  ControlChartLines lines_;
  int revision_ = 0;  // of the lines
  QPolygonF places_;
  Placing placesFor_;
  QPixmap picture_;
  Placing pictureFor_;
  qreal pictureRatio_ = 0;
};

}  // namespace qtui
