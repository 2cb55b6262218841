/*
 * A graphics item over the chart's plot area that draws the tests' line and markers into a cached
 * pixmap and finds the test under a point. SetLines stores new lines and bumps a revision. Places
 * maps data to item positions by a linear placing taken from the chart, and reuses them while the
 * placing and revision are unchanged. Paint reuses the pixmap under the same rule, plus the same
 * device pixel ratio; otherwise Render redraws it: the line and markers, then beyond markers, then
 * rings.
 */
#include "qt/control_chart_points.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <limits>

namespace qtui {
namespace {

// Mapping x = 1e12 ms beside the origin measures the per-millisecond scale over a wide span rather
// than over a sub-pixel step.
constexpr double kFarMs = 1e12;

const QColor kLineColour(90, 110, 160);
// The ring around a flagged point: wider than a marker, so the point's own colour still shows.
constexpr double kRingSize = ControlChartPoints::kMarkerSize + 8;
constexpr double kRingPen = 2.5;
// How far a marker or a ring reaches out of the plot area around a point on its edge.
constexpr double kEdge = kRingSize / 2 + kRingPen;

// One marker (a filled dot, or a ring), drawn once and stamped at each place.
QPixmap Marker(const QColor& colour, qreal pixelRatio, bool ring) {
  const double size = ring ? kRingSize : ControlChartPoints::kMarkerSize;
  // The pixmap side covers the ellipse plus kRingPen on each side, rounded up to whole device
  // pixels. Offsetting the ellipse by kRingPen keeps its pen inside the pixmap.
  const int side = static_cast<int>(std::ceil((size + 2 * kRingPen) * pixelRatio));
  QPixmap marker(side, side);
  marker.setDevicePixelRatio(pixelRatio);
  marker.fill(Qt::transparent);
  QPainter painter(&marker);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(ring ? QPen(colour, kRingPen) : QPen(colour.darker(130), 1));
  painter.setBrush(ring ? QBrush(Qt::NoBrush) : QBrush(colour));
  painter.drawEllipse(QRectF(kRingPen, kRingPen, size, size));
  return marker;
}

void Stamp(QPainter& painter, const QPolygonF& places, const QPixmap& marker) {
  // Half the side in logical units, so each marker is centred on its place.
  const double half = marker.width() / marker.devicePixelRatio() / 2;
  for (const QPointF& place : places) painter.drawPixmap(place - QPointF(half, half), marker);
}

// Segment by segment: the stroker would first join a whole polyline into one outline, which
// a line folding back on itself in every pixel column makes very slow.
void DrawLine(QPainter& painter, const QPolygonF& places, const QColor& colour, qreal ratio) {
  QPen pen(colour, 2);
  pen.setCosmetic(true);
  painter.setPen(pen);
  // Thins the corners first, then joins each consecutive pair of corners with a segment.
  const QPolygonF corners = ColumnCorners(places, ratio);
  QList<QLineF> segments;
  segments.reserve(corners.size());
  for (qsizetype i = 1; i < corners.size(); ++i) segments << QLineF(corners[i - 1], corners[i]);
  painter.drawLines(segments);
}

}  // namespace

const QColor ControlChartPoints::kWithinColour(30, 80, 200);
const QColor ControlChartPoints::kBeyondColour(220, 0, 0);
const QColor ControlChartPoints::kFlagColour(0, 0, 0);

QColor ControlChartPoints::GroupColour(int group) {
  // Apart from each other and from the red of a point beyond, the green of the centre line,
  // the orange of the limits and the purple of the leak limit.
  static const QColor kColours[] = {
      kWithinColour,       QColor(0, 165, 180),   QColor(150, 95, 40), QColor(230, 90, 170),
      QColor(140, 140, 0), QColor(110, 110, 110), QColor(100, 70, 220)};
  constexpr int kCount = static_cast<int>(std::size(kColours));
  // The double modulo maps any group number into the 7 colours: group 9 gives 2 and group -1 gives
  // ((-1 % 7) + 7) % 7 = 6.
  return kColours[((group % kCount) + kCount) % kCount];
}

ControlChartPoints::ControlChartPoints(QChart& chart, QAbstractSeries& reference)
    : chart_(chart), reference_(reference) {
  // No button is accepted, so presses reach the view, which hit-tests through TestAt.
  setAcceptedMouseButtons(Qt::NoButton);
  connect(&chart_, &QChart::plotAreaChanged, this, [this] {
    // The bounding rect follows the plot area, so the scene must be told before it changes.
    prepareGeometryChange();
    update();
  });
}

void ControlChartPoints::SetLines(ControlChartLines lines) {
  lines_ = std::move(lines);
  // A new revision makes the cached places and picture stale even when the geometry is the same.
  ++revision_;
  update();
}

ControlChartPoints::Placing ControlChartPoints::PlacingNow() const {
  // The position of value (0, 0) and the step per ms and per unit of flow give a linear map;
  // these, the plot area and the revision are compared as a whole.
  const QPointF origin = chart_.mapToPosition(QPointF(0, 0), &reference_);
  const QPointF far = chart_.mapToPosition(QPointF(kFarMs, 1), &reference_);
  return {origin.x(),        (far.x() - origin.x()) / kFarMs,
          origin.y(),        far.y() - origin.y(),
          chart_.plotArea(), revision_};
}

const QPolygonF& ControlChartPoints::Places() {
  Placing now = PlacingNow();
  // The size check also catches a first call and a change in the number of points.
  if (now == placesFor_ && places_.size() == lines_.data.size()) return places_;
  places_.resize(lines_.data.size());
  for (qsizetype i = 0; i < lines_.data.size(); ++i) {
    const QPointF& value = lines_.data[i];
    // With x0 = 100 and dx = 0.001, a test at 5000 ms lands at x = 105.
    places_[i] = QPointF(now.x0 + value.x() * now.dx, now.y0 + value.y() * now.dy);
  }
  placesFor_ = now;
  return places_;
}

int ControlChartPoints::TestAt(const QPointF& scenePoint) {
  const QPolygonF& places = Places();
  // Hits within half a marker plus one pixel count, comparing squared distances. The nearest hit
  // wins, and on a tie the earlier test wins because the comparison is strict.
  const double reach = kMarkerSize / 2 + 1;
  double nearest = std::numeric_limits<double>::max();
  int found = -1;
  for (qsizetype i = 0; i < places.size(); ++i) {
    const QPointF d = places[i] - scenePoint;
    const double distance = d.x() * d.x() + d.y() * d.y();
    if (distance <= reach * reach && distance < nearest) {
      nearest = distance;
      found = static_cast<int>(i);
    }
  }
  return found;
}

QRectF ControlChartPoints::boundingRect() const {
  // The plot area grown by kEdge, so markers on its edge are drawn whole.
  return chart_.plotArea().adjusted(-kEdge, -kEdge, kEdge, kEdge);
}

void ControlChartPoints::paint(QPainter* painter, const QStyleOptionGraphicsItem*,
                               QWidget* widget) {
  // On screen the widget gives the ratio; otherwise, as when painting to a PDF or a pixmap, the
  // painter's device does.
  const qreal ratio = widget ? widget->devicePixelRatioF() : painter->device()->devicePixelRatioF();
  if (!(PlacingNow() == pictureFor_) || ratio != pictureRatio_ || picture_.isNull()) Render(ratio);
  // Drawn at the bounding rect's corner, matching the translation in Render.
  painter->drawPixmap(boundingRect().topLeft(), picture_);
}

void ControlChartPoints::Render(qreal pixelRatio) {
  const QRectF area = boundingRect();
  const QPolygonF& places = Places();
  // The pixmap is sized in device pixels, so it is sharp on high-density screens.
  picture_ = QPixmap((area.size() * pixelRatio).toSize());
  picture_.setDevicePixelRatio(pixelRatio);
  picture_.fill(Qt::transparent);
  QPainter painter(&picture_);
  painter.setRenderHint(QPainter::Antialiasing);
  // Item coordinates are shifted into the pixmap, and drawing is clipped to the bounding rect.
  painter.translate(-area.topLeft());
  painter.setClipRect(area);
  const MarkerPlaces markers = DistinctMarkers(places, lines_.isBeyond, pixelRatio);
  // Unsplit, there is one line with within markers; split, each group draws its own. Beyond
  // markers are then stamped over both, and rings are stamped last, on top.
  if (lines_.groupOf.empty()) {
    DrawLine(painter, places, kLineColour, pixelRatio);
    Stamp(painter, markers.within, Marker(kWithinColour, pixelRatio, false));
  } else {
    // Groups number one more than the highest index; a group with no points draws nothing.
    const int groups = 1 + *std::max_element(lines_.groupOf.begin(), lines_.groupOf.end());
    for (int group = 0; group < groups; ++group) DrawGroup(painter, places, group, pixelRatio);
  }
  Stamp(painter, markers.beyond, Marker(kBeyondColour, pixelRatio, false));
  QPolygonF flagged;
  for (qsizetype i = 0; i < places.size(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (at < lines_.isFlagged.size() && lines_.isFlagged[at]) flagged << places[i];
  }
  // With no isBeyond, every ring lands in within, one per device pixel.
  Stamp(painter, DistinctMarkers(flagged, {}, pixelRatio).within,
        Marker(kFlagColour, pixelRatio, true));
  pictureFor_ = PlacingNow();
  pictureRatio_ = pixelRatio;
}

// Takes the group's places in order, then draws its line and within markers in its colour. Its
// beyond places are dropped here because Render stamps every beyond marker in red.
void ControlChartPoints::DrawGroup(QPainter& painter, const QPolygonF& places, int group,
                                   qreal pixelRatio) const {
  QPolygonF own;
  std::vector<bool> ownBeyond;
  for (qsizetype i = 0; i < places.size(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (at >= lines_.groupOf.size() || lines_.groupOf[at] != group) continue;
    own << places[i];
    ownBeyond.push_back(at < lines_.isBeyond.size() && lines_.isBeyond[at]);
  }
  const QColor colour = GroupColour(group);
  DrawLine(painter, own, colour, pixelRatio);
  Stamp(painter, DistinctMarkers(own, ownBeyond, pixelRatio).within,
        Marker(colour, pixelRatio, false));
}

}  // namespace qtui
