#include "qt/elided_label.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace qtui {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::SetWholeText(const QString& text) {
  if (text == whole_) return;
  whole_ = text;
  setToolTip(text);
  updateGeometry();
  Elide();
}

QSize ElidedLabel::sizeHint() const {
  QMargins m = contentsMargins();
  // The text's exact width, rounded up: a whole pixel less would elide a text that fits.
  auto width = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(whole_)));
  return {width + m.left() + m.right() + 2 * margin(),
          fontMetrics().height() + m.top() + m.bottom() + 2 * margin()};
}

QSize ElidedLabel::minimumSizeHint() const {
  // Enough for a few characters either side of the ellipsis.
  QSize hint = sizeHint();
  return {std::min(hint.width(), fontMetrics().horizontalAdvance(QStringLiteral("MMMM…MMMM"))),
          hint.height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void ElidedLabel::Elide() {
  QString shown =
      fontMetrics().elidedText(whole_, Qt::ElideMiddle, contentsRect().width() - 2 * margin());
  if (shown != text()) setText(shown);
}

}  // namespace qtui
