#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <vector>

#include "history/control_chart.h"
#include "history/control_chart_quality.h"

namespace qtui {

// What the control chart draws, in chart coordinates (x: ms since the epoch, y: flow): the
// data in time order, the points split into those within every limit in force and those beyond
// a control limit or the leak limit, those a run rule flags, the group of each point when the
// chart is split, each horizontal line across the whole x range (empty when the chart has no
// such line), and the ranges that hold them all with a margin. The moving-range chart is drawn
// from the same kind of lines.
struct ControlChartLines {
  QList<QPointF> data;
  std::vector<bool> isBeyond;   // per point of `data`
  std::vector<bool> isFlagged;  // per point of `data`: a run rule flags it
  std::vector<int> groupOf;     // per point of `data` when split, else empty
  QList<QPointF> within;
  QList<QPointF> beyond;
  QList<QPointF> flagged;
  QList<QPointF> centre;
  QList<QPointF> upper;
  QList<QPointF> lower;
  QList<QPointF> leak;
  double xMin = 0;
  double xMax = 0;
  double yMin = 0;
  double yMax = 0;
};

// The individuals chart under the limits in force.
ControlChartLines LinesOf(const history::ControlChart& chart, const history::ChartQuality& quality);
// The moving-range chart on the same time axis: each range at the later of its two tests, its
// average as the centre and its upper limit as the upper line; ranges above it are beyond.
ControlChartLines RangeLinesOf(const history::ControlChart& chart,
                               const history::ChartQuality& quality);

// The line through `places` (in time order) as a screen of `pixelRatio` device pixels per
// unit shows it: of each device pixel column only the first, lowest, highest and last corner,
// in their order, which draws the same as every corner.
QPolygonF ColumnCorners(const QPolygonF& places, double pixelRatio);

// The places that get a marker: one per device pixel and colour, the first there.
struct MarkerPlaces {
  QPolygonF within;
  QPolygonF beyond;
};
MarkerPlaces DistinctMarkers(const QPolygonF& places, const std::vector<bool>& isBeyond,
                             double pixelRatio);

}  // namespace qtui
