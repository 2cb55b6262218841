#pragma once

#include <QObject>
#include <functional>
#include <initializer_list>

class QAbstractItemView;

namespace qtui {

// Keys that act on a list's current row as a click would, so a list is worked from the
// keyboard alone (Enter or Space adds a file, Delete removes a chosen one, Enter opens a folder).
class ItemKeys : public QObject {
 public:
  ItemKeys(QAbstractItemView& view, std::initializer_list<int> keys, std::function<void(int)> act);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractItemView& view_;
  QList<int> keys_;
  std::function<void(int row)> act_;
};

}  // namespace qtui
