/*
 * Filters key presses on one item view: a listed key pressed with no modifier calls the action
 * with the current row and is consumed; any other key, or no current row, passes on to the view.
 */
#include "qt/item_keys.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace qtui {

ItemKeys::ItemKeys(QAbstractItemView& view, std::initializer_list<int> keys,
                   std::function<void(int)> act)
    : QObject(&view), view_(view), keys_(keys), act_(std::move(act)) {
  view.installEventFilter(this);
}

bool ItemKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &view_ || event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (!keys_.contains(key->key()) || key->modifiers() != Qt::NoModifier) return false;
  QModelIndex current = view_.currentIndex();
  if (!current.isValid()) return false;
  act_(current.row());
  return true;
}

}  // namespace qtui
