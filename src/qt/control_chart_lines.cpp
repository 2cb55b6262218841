/*
 * Turns a control chart's points and statistics into what the chart draws, in chart coordinates,
 * and thins screen places down to what device pixels can show. LinesOf and RangeLinesOf fill a
 * ControlChartLines in a fixed order: the data, then its split into within, beyond and flagged,
 * then the x range, then a y range holding data and levels, and only then the horizontal lines.
 * The lines come last because Across spans xMin to xMax, which must already be set. ColumnCorners
 * and DistinctMarkers work on places already on screen.
 */
#include "qt/control_chart_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qtui {
namespace {

// One test alone still gets an hour of time axis around it.
constexpr double kLonePointMs = 30 * 60 * 1000.0;
// The fraction of the span added on each side of both ranges: tests spread over 10 hours get 30
// minutes before and after.
constexpr double kMargin = 0.05;

// Two points at the current xMin and xMax, or none when the chart has no such line.
QList<QPointF> Across(const ControlChartLines& lines, std::optional<double> level) {
  if (!level) return {};
  return {QPointF(lines.xMin, *level), QPointF(lines.xMax, *level)};
}

// Takes the front and back points as the earliest and latest, so it relies on the points being in
// time order.
void SetXRange(const history::ControlChart& chart, ControlChartLines& lines) {
  // With no points, xMin keeps its value (0 in a new ControlChartLines) and the axis spans one
  // hour from there.
  if (chart.points.empty()) {
    lines.xMax = lines.xMin + 2 * kLonePointMs;
    return;
  }
  double first = static_cast<double>(chart.points.front().testedAtMs);
  double last = static_cast<double>(chart.points.back().testedAtMs);
  // A single test, or tests all at one time, get half an hour on each side; otherwise each side
  // gets 5% of the span.
  double pad = last > first ? (last - first) * kMargin : kLonePointMs;
  lines.xMin = first - pad;
  lines.xMax = last + pad;
}

// A range that holds the data and every line, with a margin.
void SetYRange(ControlChartLines& lines, std::vector<double> levels) {
  // Both callers pass at least one level, so low and high point at a value even when there is no
  // data.
  for (const QPointF& point : lines.data) levels.push_back(point.y());
  auto [low, high] = std::minmax_element(levels.begin(), levels.end());
  double span = *high - *low;
  // Equal values still get a band around them.
  double pad = span > 0 ? span * kMargin : std::max(1.0, std::abs(*high) * 0.1);
  lines.yMin = *low - pad;
  lines.yMax = *high + pad;
}

// Splits the points by `beyond` and `flagged` (per point, either may be short or empty).
void SortPoints(const std::vector<bool>& beyond, const std::vector<bool>& flagged,
                ControlChartLines& lines) {
  // Entries missing from a short vector count as false. Each point goes to exactly one of within
  // or beyond, and also to flagged when a run rule fires on it.
  for (qsizetype i = 0; i < lines.data.size(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    const bool isBeyond = at < beyond.size() && beyond[at];
    const bool isFlagged = at < flagged.size() && flagged[at];
    lines.isBeyond.push_back(isBeyond);
    lines.isFlagged.push_back(isFlagged);
    (isBeyond ? lines.beyond : lines.within) << lines.data[i];
    if (isFlagged) lines.flagged << lines.data[i];
  }
}

}  // namespace

ControlChartLines LinesOf(const history::ControlChart& chart,
                          const history::ChartQuality& quality) {
  ControlChartLines lines;
  for (const history::ChartPoint& point : chart.points) {
    lines.data << QPointF(static_cast<double>(point.testedAtMs), point.value);
  }
  SortPoints(quality.beyond, quality.flagged, lines);
  // A groupOf without one entry per point is dropped, so the chart is drawn unsplit.
  if (quality.groupOf.size() == chart.points.size()) lines.groupOf = quality.groupOf;
  SetXRange(chart, lines);
  // The centre is always a level; upper, lower and leak are levels only when present.
  std::vector<double> levels{quality.centre};
  for (auto level : {quality.upper, quality.lower, chart.leakLimit}) {
    if (level) levels.push_back(*level);
  }
  SetYRange(lines, levels);
  // With no points the centre line is left out, but any limits still span the empty hour.
  if (!chart.points.empty()) lines.centre = Across(lines, quality.centre);
  lines.upper = Across(lines, quality.upper);
  lines.lower = Across(lines, quality.lower);
  lines.leak = Across(lines, chart.leakLimit);
  return lines;
}

ControlChartLines RangeLinesOf(const history::ControlChart& chart,
                               const history::ChartQuality& quality) {
  ControlChartLines lines;
  // Range i lies between tests i and i+1 and sits at the later test's time. Five points and four
  // ranges put the ranges at points 1 to 4. The loop stops at whichever runs out first.
  for (std::size_t i = 0; i < quality.movingRanges.size() && i + 1 < chart.points.size(); ++i) {
    lines.data << QPointF(static_cast<double>(chart.points[i + 1].testedAtMs),
                          quality.movingRanges[i]);
  }
  SortPoints(quality.rangeBeyond, {}, lines);
  SetXRange(chart, lines);
  // Level 0 keeps the bottom at or below zero before yMin is forced to 0; the top keeps its
  // margin.
  std::vector<double> levels{0};
  if (quality.movingRangeUpper) levels.push_back(*quality.movingRangeUpper);
  SetYRange(lines, levels);
  lines.yMin = 0;  // a range is never negative
  lines.centre = Across(lines, quality.averageMovingRange);
  lines.upper = Across(lines, quality.movingRangeUpper);
  return lines;
}

// Takes each run of consecutive places that share a device pixel column. It keeps the run's first
// place, then the places with the smallest and largest y in the order they came, then the last
// place, and skips any index already emitted. For a run of places 0 to 4 with the largest y at 1
// and the smallest at 3, it emits 0, 1, 3 and 4. A run of one place gives one corner.
QPolygonF ColumnCorners(const QPolygonF& places, double pixelRatio) {
  QPolygonF corners;
  qsizetype first = 0;
  while (first < places.size()) {
    const double column = std::floor(places[first].x() * pixelRatio);
    qsizetype low = first, high = first, last = first;
    // Only consecutive places join a run, so a later return to the same column starts a new run.
    while (last + 1 < places.size() && std::floor(places[last + 1].x() * pixelRatio) == column) {
      ++last;
      if (places[last].y() < places[low].y()) low = last;
      if (places[last].y() > places[high].y()) high = last;
    }
    qsizetype previous = first;
    corners << places[first];
    for (qsizetype corner : {std::min(low, high), std::max(low, high), last}) {
      if (corner != previous) corners << places[corner];
      previous = corner;
    }
    first = last + 1;
  }
  return corners;
}

MarkerPlaces DistinctMarkers(const QPolygonF& places, const std::vector<bool>& isBeyond,
                             double pixelRatio) {
  // A byte per device pixel of the places' bounds, a bit per colour: far quicker than a hash
  // set over tens of thousands of tests. Bounds too large for it (places far off the plot)
  // keep every marker.
  constexpr double kMostPixels = 64.0 * 1024 * 1024;
  MarkerPlaces markers;
  const QRectF bounds = places.boundingRect();
  const double left = std::floor(bounds.left() * pixelRatio);
  const double top = std::floor(bounds.top() * pixelRatio);
  const double width = std::floor(bounds.right() * pixelRatio) - left + 1;
  const double height = std::floor(bounds.bottom() * pixelRatio) - top + 1;
  // The buffer is indexed by row * width + column relative to the floored bounds. At a pixel ratio
  // of 2 with x from 10 to 20, left is 20 and the width is 21 columns. Bit 1 marks within and bit
  // 2 marks beyond, so the two colours can share a pixel.
  const bool distinct = width * height <= kMostPixels;
  std::vector<std::uint8_t> taken(distinct ? static_cast<std::size_t>(width * height) : 0);
  for (qsizetype i = 0; i < places.size(); ++i) {
    // Places past the end of isBeyond count as within.
    const bool beyond = static_cast<std::size_t>(i) < isBeyond.size() && isBeyond[i];
    if (distinct) {
      const auto column = static_cast<std::size_t>(std::floor(places[i].x() * pixelRatio) - left);
      const auto row = static_cast<std::size_t>(std::floor(places[i].y() * pixelRatio) - top);
      std::uint8_t& pixel = taken[row * static_cast<std::size_t>(width) + column];
      const std::uint8_t bit = beyond ? 2 : 1;
      if (pixel & bit) continue;
      pixel |= bit;
    }
    (beyond ? markers.beyond : markers.within) << places[i];
  }
  return markers;
}

}  // namespace qtui
