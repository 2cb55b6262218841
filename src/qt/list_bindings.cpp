/*
 * Binds list controls to Qt widgets: a list of items, a combo box of choices and a folder browser.
 * A click or choice goes to the control, and the function given to MirrorWidget shows the
 * control's items and selection with the widget's signals blocked, so the refresh is not sent back
 * as the operator's action. The items are rebuilt only when their texts differ.
 */
#include "qt/list_bindings.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QSignalBlocker>
#include <filesystem>

#include "qt/control_bindings.h"
#include "qt/item_keys.h"

namespace qtui {
namespace {

// The row that opens the folder above the open one.
constexpr const char* kParentFolder = "..";

QStringList ToStringList(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items) list << QString::fromStdString(item);
  return list;
}

// Shows `items`, without telling the model back; false when they were shown already.
bool Refill(QListWidget& widget, const QStringList& items) {
  QSignalBlocker quiet(&widget);
  QStringList shown;
  for (int i = 0; i < widget.count(); ++i) shown << widget.item(i)->text();
  // Unchanged texts keep the widget's rows and where it was scrolled to.
  if (shown == items) return false;
  widget.clear();
  widget.addItems(items);
  return true;
}

// Shows `items` with `selected` highlighted, without telling the model back.
void ShowItems(QListWidget& widget, const QStringList& items, int selected) {
  Refill(widget, items);
  QSignalBlocker quiet(&widget);
  widget.setCurrentRow(selected);
}

}  // namespace

QListWidget* MakeListWidget(core::ListBox& list, QWidget& parent) {
  auto* widget = new QListWidget(&parent);
  QObject::connect(widget, &QListWidget::itemClicked, widget,
                   [&list, widget](QListWidgetItem* item) { list.Click(widget->row(item)); });
  QObject::connect(widget, &QListWidget::itemDoubleClicked, widget,
                   [&list, widget](QListWidgetItem* item) { list.DblClick(widget->row(item)); });
  MirrorWidget(list, *widget, [&list, widget] {
    ShowItems(*widget, ToStringList(list.Items()), list.ListIndex());
  });
  return widget;
}

QComboBox* MakeDriveBox(core::ListBox& drives, QWidget& parent) {
  auto* box = new QComboBox(&parent);
  // Sent only for the operator's choice, not for setCurrentIndex in the refresh.
  QObject::connect(box, &QComboBox::activated, box,
                   [&drives](int index) { drives.SetListIndex(index); });
  MirrorWidget(drives, *box, [&drives, box] {
    QSignalBlocker quiet(box);
    QStringList items = ToStringList(drives.Items());
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
    if (shown != items) {
      box->clear();
      box->addItems(items);
    }
    box->setCurrentIndex(drives.ListIndex());
  });
  return box;
}

QListWidget* MakeFolderListWidget(core::FolderList& folders, QWidget& parent) {
  auto* widget = new QListWidget(&parent);
  QObject::connect(
      widget, &QListWidget::itemDoubleClicked, widget, [&folders](QListWidgetItem* item) {
        std::filesystem::path open(folders.Path());
        std::string name = item->text().toStdString();
        // ".." opens the parent of the open folder; any other name opens that folder within it.
        folders.Open((name == kParentFolder ? open.parent_path() : open / name).string());
      });
  new ItemKeys(*widget, {Qt::Key_Return, Qt::Key_Enter},
               [widget](int row) { emit widget->itemDoubleClicked(widget->item(row)); });
  MirrorWidget(folders, *widget, [&folders, widget] {
    QStringList items;
    std::filesystem::path open(folders.Path());
    // A root such as "/" has no relative path, so it gets no ".." row; "/data" has one.
    if (open.has_relative_path()) items << kParentFolder;
    items << ToStringList(folders.Folders());
    // The keys go on in a folder just opened (Enter on "..", Down to its first folder): its
    // first row is the current one, shown as nothing chosen.
    if (Refill(*widget, items) && widget->count() > 0) {
      widget->selectionModel()->setCurrentIndex(widget->model()->index(0, 0),
                                                QItemSelectionModel::NoUpdate);
    }
    // The whole open path, which the rows do not show.
    widget->setToolTip(QString::fromStdString(folders.Path()));
  });
  return widget;
}

}  // namespace qtui
