#include "qt/control_chart_points.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>
#include <QWidget>
#include <limits>

namespace qtui {
namespace {

constexpr double kFarMs = 1e12;

const QColor kLineColour(90, 110, 160);
const QColor kWithinColour(30, 80, 200);
const QColor kBeyondColour(220, 0, 0);

// One marker, drawn once and stamped at each place.
QPixmap Marker(const QColor& colour, qreal pixelRatio) {
  const int side = static_cast<int>(std::ceil((ControlChartPoints::kMarkerSize + 2) * pixelRatio));
  QPixmap marker(side, side);
  marker.setDevicePixelRatio(pixelRatio);
  marker.fill(Qt::transparent);
  QPainter painter(&marker);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour.darker(130), 1));
  painter.setBrush(colour);
  const double size = ControlChartPoints::kMarkerSize;
  painter.drawEllipse(QRectF(1, 1, size, size));
  return marker;
}

}  // namespace

ControlChartPoints::ControlChartPoints(QChart& chart, QAbstractSeries& reference)
    : chart_(chart), reference_(reference) {
  setAcceptedMouseButtons(Qt::NoButton);
  connect(&chart_, &QChart::plotAreaChanged, this, [this] {
    prepareGeometryChange();
    update();
  });
}

void ControlChartPoints::SetLines(ControlChartLines lines) {
  lines_ = std::move(lines);
  ++revision_;
  update();
}

ControlChartPoints::Placing ControlChartPoints::PlacingNow() const {
  const QPointF origin = chart_.mapToPosition(QPointF(0, 0), &reference_);
  const QPointF far = chart_.mapToPosition(QPointF(kFarMs, 1), &reference_);
  return {origin.x(),        (far.x() - origin.x()) / kFarMs,
          origin.y(),        far.y() - origin.y(),
          chart_.plotArea(), revision_};
}

const QPolygonF& ControlChartPoints::Places() {
  Placing now = PlacingNow();
  if (now == placesFor_ && places_.size() == lines_.data.size()) return places_;
  places_.resize(lines_.data.size());
  for (qsizetype i = 0; i < lines_.data.size(); ++i) {
    const QPointF& value = lines_.data[i];
    places_[i] = QPointF(now.x0 + value.x() * now.dx, now.y0 + value.y() * now.dy);
  }
  placesFor_ = now;
  return places_;
}

int ControlChartPoints::TestAt(const QPointF& scenePoint) {
  const QPolygonF& places = Places();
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
  const double margin = kMarkerSize;
  return chart_.plotArea().adjusted(-margin, -margin, margin, margin);
}

void ControlChartPoints::paint(QPainter* painter, const QStyleOptionGraphicsItem*,
                               QWidget* widget) {
  const qreal ratio = widget ? widget->devicePixelRatioF() : painter->device()->devicePixelRatioF();
  if (!(PlacingNow() == pictureFor_) || ratio != pictureRatio_ || picture_.isNull()) Render(ratio);
  painter->drawPixmap(boundingRect().topLeft(), picture_);
}

void ControlChartPoints::Render(qreal pixelRatio) {
  const QRectF area = boundingRect();
  const QPolygonF& places = Places();
  picture_ = QPixmap((area.size() * pixelRatio).toSize());
  picture_.setDevicePixelRatio(pixelRatio);
  picture_.fill(Qt::transparent);
  QPainter painter(&picture_);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(-area.topLeft());
  painter.setClipRect(
      chart_.plotArea().adjusted(-kMarkerSize, -kMarkerSize, kMarkerSize, kMarkerSize));
  QPen pen(kLineColour, 2);
  pen.setCosmetic(true);
  painter.setPen(pen);
  // Segment by segment: the stroker would first join a whole polyline into one outline, which
  // a line folding back on itself in every pixel column makes very slow.
  const QPolygonF corners = ColumnCorners(places, pixelRatio);
  QList<QLineF> segments;
  segments.reserve(corners.size());
  for (qsizetype i = 1; i < corners.size(); ++i) segments << QLineF(corners[i - 1], corners[i]);
  painter.drawLines(segments);
  const MarkerPlaces markers = DistinctMarkers(places, lines_.isBeyond, pixelRatio);
  const QPointF centre(kMarkerSize / 2 + 1, kMarkerSize / 2 + 1);
  for (const auto& [at, colour] :
       {std::pair{&markers.within, kWithinColour}, std::pair{&markers.beyond, kBeyondColour}}) {
    const QPixmap marker = Marker(colour, pixelRatio);
    for (const QPointF& place : *at) painter.drawPixmap(place - centre, marker);
  }
  pictureFor_ = PlacingNow();
  pictureRatio_ = pixelRatio;
}

}  // namespace qtui
