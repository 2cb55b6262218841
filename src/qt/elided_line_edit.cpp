#include "qt/elided_line_edit.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

namespace qtui {
namespace {

// QLineEdit keeps this many pixels clear either side of its text.
constexpr int kInnerMargin = 2;

}  // namespace

ElidedLineEdit::ElidedLineEdit(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }

void ElidedLineEdit::SetWholeText(const QString& text) {
  if (text == whole_) return;
  whole_ = text;
  setToolTip(text);
  Show();
}

int ElidedLineEdit::TextRoom() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  QRect room = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  QMargins margins = textMargins();
  return room.width() - margins.left() - margins.right() - 2 * kInnerMargin;
}

void ElidedLineEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  Show();
}

void ElidedLineEdit::focusInEvent(QFocusEvent* event) {
  Show();
  QLineEdit::focusInEvent(event);
}

void ElidedLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  Show();
}

void ElidedLineEdit::Show() {
  QString shown =
      hasFocus() ? whole_ : fontMetrics().elidedText(whole_, Qt::ElideMiddle, TextRoom());
  if (shown == text()) return;
  setText(shown);
  // The start in sight, not the end a new text leaves the cursor at.
  setCursorPosition(0);
}

}  // namespace qtui
