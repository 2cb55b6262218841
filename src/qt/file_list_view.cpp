#include "qt/file_list_view.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QListView>
#include <string>
#include <vector>

#include "qt/control_bindings.h"
#include "qt/item_keys.h"

namespace qtui {
namespace {

// The names as last shown, so that a notice that only moved the selection keeps the rows
// (and where the operator had scrolled to).
class NamesModel : public QAbstractListModel {
 public:
  explicit NamesModel(QObject& parent) : QAbstractListModel(&parent) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= rowCount()) return {};
    return QString::fromStdString(names_[static_cast<std::size_t>(index.row())]);
  }

  void Show(const std::vector<std::string>& names) {
    if (names == names_) return;
    beginResetModel();
    names_ = names;
    endResetModel();
  }

 private:
  std::vector<std::string> names_;
};

}  // namespace

QListView* MakeFileListView(core::ListBox& list, QWidget& parent) {
  auto* view = new QListView(&parent);
  auto* model = new NamesModel(*view);
  view->setModel(model);
  view->setUniformItemSizes(true);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QObject::connect(view, &QListView::clicked, view,
                   [&list](const QModelIndex& index) { list.Click(index.row()); });
  QObject::connect(view, &QListView::doubleClicked, view,
                   [&list](const QModelIndex& index) { list.DblClick(index.row()); });
  new ItemKeys(*view, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space},
               [&list](int row) { list.Click(row); });
  MirrorWidget(list, *view, [&list, view, model] {
    model->Show(list.Items());
    // Only the operator's clicks reach the control, so showing its selection tells it nothing.
    QModelIndex selected = model->index(list.ListIndex(), 0);
    if (selected.isValid()) {
      view->selectionModel()->setCurrentIndex(selected, QItemSelectionModel::ClearAndSelect);
    } else {
      view->selectionModel()->clear();
    }
  });
  return view;
}

}  // namespace qtui
