/*
 * Builds the load dialog for a records::LoadForm: a browse column (drive box, current-folder
 * label, folder list, file list) beside a chosen column (caption, chosen-files list, a frame
 * holding a path edit and a refresh button), with OK and Cancel below. Each widget is made by a
 * form-parts helper from one model field and stays bound to it. The Mirror and ItemKeys lambdas
 * hold the model by reference, so the model must outlive the window. Widths come from BoxWidth in
 * characters, so the lists have room for a folder path.
 */
#include "qt/load_form_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/control_bindings.h"
#include "qt/file_list_view.h"
#include "qt/form_parts.h"
#include "qt/item_keys.h"
#include "qt/list_bindings.h"

namespace qtui {
namespace {

// Room for a folder path and for test file names such as "1208A1.12" several times over.
constexpr int kListCharacters = 28;
// The file and chosen lists show this many rows; the folder list shows half, 6.
constexpr int kListRows = 12;

// Minimum sizes only, so a list can still grow with the window; height is rows of the list's own
// font, so 12 rows of 16-pixel lines need 192 pixels.
void SizeList(QAbstractItemView& list, int rows) {
  list.setMinimumWidth(BoxWidth(list, kListCharacters));
  list.setMinimumHeight(list.fontMetrics().height() * rows);
}

QVBoxLayout* BrowseColumn(records::LoadForm& m, QWidget& window) {
  auto* column = new QVBoxLayout;
  QComboBox* drives = MakeDriveBox(m.Drive1, window);
  drives->setMinimumWidth(BoxWidth(*drives, kListCharacters));
  column->addWidget(drives);
  QLabel* open = MakeFixedText(QString(), window);
  open->setObjectName("Dir1Path");
  open->setFixedWidth(BoxWidth(*open, kListCharacters));
  // Runs whenever Dir1 changes; the elision uses the fixed width set just above, so that width
  // must be set first.
  Mirror(m.Dir1, *open, [&m, open] {
    QString path = QString::fromStdString(m.Dir1.Path());
    // Eliding in the middle keeps both the start of the path and the open folder's name in sight,
    // while the tooltip holds the whole path.
    open->setText(open->fontMetrics().elidedText(path, Qt::ElideMiddle, open->width()));
    open->setToolTip(path);
  });
  column->addWidget(open);
  QListWidget* folders = MakeFolderListWidget(m.Dir1, window);
  SizeList(*folders, kListRows / 2);
  column->addWidget(folders);
  QListView* files = MakeFileListView(m.File1, window);
  SizeList(*files, kListRows);
  column->addWidget(files);
  return column;
}

QVBoxLayout* ChosenColumn(records::LoadForm& m, QWidget& window) {
  auto* column = new QVBoxLayout;
  column->addWidget(MakeCaption(m.Label1, window));
  QListWidget* chosen = MakeListWidget(m.List1, window);
  // A chosen file goes from the keyboard as by a double-click.
  new ItemKeys(*chosen, {Qt::Key_Delete, Qt::Key_Return, Qt::Key_Enter},
               [&m](int row) { m.List1.DblClick(row); });
  SizeList(*chosen, kListRows);
  column->addWidget(chosen);
  QGroupBox* frame = MakeFrame(records::LoadForm::kLeakFolderFrame, window);
  auto* folder = new QVBoxLayout(frame);
  QLineEdit* path = MakeLineEdit(m.SelectedPath, *frame);
  path->setMinimumWidth(BoxWidth(*path, kListCharacters));
  folder->addWidget(path);
  folder->addWidget(MakeButton(m.RefreshFile, *frame), 0, Qt::AlignRight);
  column->addWidget(frame);
  return column;
}

}  // namespace

QWidget* BuildLoadFormView(records::LoadForm& model) {
  QWidget* window = MakeWindow();
  auto* layout = new QVBoxLayout;
  auto* columns = new QHBoxLayout;
  columns->addLayout(BrowseColumn(model, *window));
  columns->addLayout(ChosenColumn(model, *window));
  layout->addLayout(columns);
  auto* buttons = new QHBoxLayout;
  // The stretch pushes OK and Cancel to the right edge of the row.
  buttons->addStretch();
  buttons->addWidget(MakeButton(model.OKButton, *window));
  buttons->addWidget(MakeButton(model.CancelButton, *window));
  layout->addLayout(buttons);
  // Called last, once both columns and the button row are in the layout, so the size takes all of
  // them into account.
  FixWindowSize(*window, *layout);
  return window;
}

}  // namespace qtui
