/*
 * Shows a condition list as a three-column tree of since, kind and text, with Acknowledge,
 * Acknowledge All and per-condition action buttons beneath. Whenever the model changes, ShowRows
 * rebuilds every row and keeps the selection on the same key. It also sizes the tree to its rows
 * and hides the whole widget while the list is empty. ShowButtons follows the selection: it
 * enables the acknowledge buttons and rebuilds the action buttons only when the selected
 * condition's key, folder or captions differ. The context menu offers the same commands as the
 * buttons, built from the same actions.
 */
#include "qt/condition_list_view.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

#include "qt/control_bindings.h"

namespace qtui {
namespace {

enum Column { kSince, kKind, kText };
// Each row keeps its condition key under this role on its first column, which is where SelectedKey
// reads it.
constexpr int kKeyRole = Qt::UserRole;

// Dark enough to read on a white row, bright enough to tell apart.
const QColor kAlarmColour(0xb0, 0x00, 0x00);
const QColor kWarningColour(0x9a, 0x5b, 0x00);
const QColor kAlarmBackground(0xff, 0xe4, 0xe4);
const QColor kWarningBackground(0xff, 0xf1, 0xcc);

// Unacknowledged conditions are bold and coloured by severity, while acknowledged ones keep the
// view's plain colours; every cell carries the whole text as its tooltip, since the text column
// may be elided.
QTreeWidgetItem* RowOf(const core::Condition& c, const QFont& plain) {
  bool alarm = c.severity == core::Severity::Alarm;
  auto* row =
      new QTreeWidgetItem(QStringList{QString::fromStdString(c.since), alarm ? "Alarm" : "Warning",
                                      QString::fromStdString(c.text)});
  row->setData(kSince, kKeyRole, QString::fromStdString(c.key));
  QString whole = QString::fromStdString(c.text);
  QFont font = plain;
  font.setBold(!c.acknowledged);
  for (int column : {kSince, kKind, kText}) {
    row->setToolTip(column, whole);
    row->setFont(column, font);
    if (c.acknowledged) continue;
    row->setForeground(column, alarm ? kAlarmColour : kWarningColour);
    row->setBackground(column, alarm ? kAlarmBackground : kWarningBackground);
  }
  return row;
}

// Draws the selected row with a frame rather than the selection's fill, which would hide the
// colours that tell an unacknowledged alarm from a warning.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem plain = option;
    // The cell is painted as if unselected, then a two-pixel highlight frame goes over it: top and
    // bottom on every cell, the left side only on the first column and the right side only on the
    // last, so the frame encloses the whole row.
    plain.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, plain, index);
    if (!(option.state & QStyle::State_Selected)) return;
    painter->save();
    painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
    QRect r = option.rect.adjusted(1, 1, -1, -1);
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    if (index.column() == 0) painter->drawLine(r.topLeft(), r.bottomLeft());
    if (index.column() == index.model()->columnCount() - 1)
      painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
  }
};

// What can be done about a condition: opening its folder, which only the desktop can do, then
// its own actions.
std::vector<std::pair<QString, std::function<void()>>> ActionsOf(core::ConditionList& model,
                                                                 const core::Condition& c) {
  std::vector<std::pair<QString, std::function<void()>>> actions;
  if (!c.folder.empty()) {
    QUrl folder = QUrl::fromLocalFile(QString::fromStdString(c.folder));
    // The URL is captured by value, so the action does not depend on the condition it came from.
    actions.emplace_back("Open Folder", [folder] { QDesktopServices::openUrl(folder); });
  }
  for (std::size_t i = 0; i < c.actions.size(); ++i) {
    actions.emplace_back(QString::fromStdString(c.actions[i].caption),
                         [&model, key = c.key, i] { model.Act(key, i); });
  }
  return actions;
}

}  // namespace

ConditionListView::ConditionListView(core::ConditionList& model, QWidget& parent)
    : QWidget(&parent), model_(model) {
  setObjectName(QString::fromStdString(model.Name()));
  rows_ = new QTreeWidget(this);
  rows_->setObjectName("ConditionRows");
  rows_->setColumnCount(3);
  rows_->setHeaderHidden(true);
  rows_->setRootIsDecorated(false);
  rows_->setUniformRowHeights(true);
  rows_->setItemDelegate(new RowDelegate(rows_));
  rows_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The subject at the start and the reason at the end both stay in sight.
  rows_->setTextElideMode(Qt::ElideMiddle);
  rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rows_->header()->setStretchLastSection(true);
  rows_->header()->setSectionResizeMode(kSince, QHeaderView::ResizeToContents);
  rows_->header()->setSectionResizeMode(kKind, QHeaderView::ResizeToContents);
  rows_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(rows_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { ContextMenu(at); });
  connect(rows_, &QTreeWidget::itemSelectionChanged, this, [this] { ShowButtons(); });

  acknowledge_ = new QPushButton("Acknowledge", this);
  acknowledge_->setObjectName("AcknowledgeCondition");
  connect(acknowledge_, &QPushButton::clicked, this, [this] { model_.Acknowledge(SelectedKey()); });
  acknowledgeAll_ = new QPushButton("Acknowledge All", this);
  acknowledgeAll_->setObjectName("AcknowledgeAllConditions");
  connect(acknowledgeAll_, &QPushButton::clicked, this, [this] { model_.AcknowledgeAll(); });

  actionRow_ = new QHBoxLayout;
  auto* buttons = new QHBoxLayout;
  buttons->addLayout(actionRow_);
  buttons->addStretch();
  buttons->addWidget(acknowledge_);
  buttons->addWidget(acknowledgeAll_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(rows_);
  column->addLayout(buttons);
  Mirror(model_, *this, [this] { ShowRows(); });
}

void ConditionListView::ShowRows() {
  // The key is read before clear() destroys the rows that hold it.
  std::string selected = SelectedKey();
  const std::vector<core::Condition>& items = model_.Items();
  {
    // With signals blocked, clearing and refilling fire no itemSelectionChanged per row;
    // ShowButtons is called once afterwards instead.
    QSignalBlocker quiet(rows_);
    rows_->clear();
    QTreeWidgetItem* select = nullptr;
    for (const core::Condition& c : items) {
      QTreeWidgetItem* row = RowOf(c, rows_->font());
      rows_->addTopLevelItem(row);
      // The first row is taken, then replaced by the row with the old key, so an old key that is
      // gone leaves the first row selected.
      if (c.key == selected || !select) select = row;
    }
    // The selected condition stays selected; otherwise the most serious one is.
    if (select) select->setSelected(true);
  }
  // Between one and kRowsInSight rows are shown; an empty list still reserves the height of one
  // row.
  int shown = std::clamp(static_cast<int>(items.size()), 1, kRowsInSight);
  // The font height plus two sets a floor under the row's own hint, which matters when there is no
  // row 0.
  int rowHeight = std::max(rows_->sizeHintForRow(0), rows_->fontMetrics().height() + 2);
  rows_->setFixedHeight(shown * rowHeight + 2 * rows_->frameWidth());
  ShowButtons();
  bool any = !items.empty();
  // setVisible is called only when visibility really changes.
  if (isHidden() == any) setVisible(any);
  // The window arranges itself right after this: the new height must be known now, not after
  // the layouts' own update between events.
  layout()->activate();
  updateGeometry();
}

void ConditionListView::ShowButtons() {
  const core::Condition* c = model_.Find(SelectedKey());
  acknowledge_->setEnabled(c != nullptr && !c->acknowledged);
  acknowledgeAll_->setEnabled(model_.Unacknowledged() > 0);
  // The same buttons stay, so that one the operator has tabbed to keeps the focus.
  QString shown;
  if (c != nullptr) {
    shown = QString::fromStdString(c->key + "\n" + c->folder);
    for (const core::ConditionAction& action : c->actions)
      shown += "\n" + QString::fromStdString(action.caption);
  }
  // With no buttons there is nothing to keep, so the rebuild runs, and it makes buttons only for a
  // selected condition that has actions or a folder.
  if (shown == actionsShown_ && actionButtons_.size() > 0) return;
  actionsShown_ = shown;
  // An action may clear its own condition while its button is being clicked: the old buttons
  // go once the click is over.
  for (QPushButton* old : actionButtons_) {
    old->hide();
    old->deleteLater();
  }
  actionButtons_.clear();
  if (c == nullptr) return;
  for (auto& [caption, run] : ActionsOf(model_, *c)) {
    auto* button = new QPushButton(caption, this);
    // Buttons are numbered from 0 in the order ActionsOf gives them, with Open Folder first when
    // there is a folder.
    button->setObjectName(QString("ConditionAction(%1)").arg(actionButtons_.size()));
    connect(button, &QPushButton::clicked, this, run);
    actionRow_->addWidget(button);
    actionButtons_.push_back(button);
  }
}

std::string ConditionListView::SelectedKey() const {
  QList<QTreeWidgetItem*> selected = rows_->selectedItems();
  if (selected.isEmpty()) return {};
  return selected.front()->data(kSince, kKeyRole).toString().toStdString();
}

void ConditionListView::ContextMenu(const QPoint& at) {
  // A right-click on a row selects it first, so the menu acts on that row; on empty space the
  // current selection stays.
  if (QTreeWidgetItem* row = rows_->itemAt(at)) rows_->setCurrentItem(row);
  const core::Condition* c = model_.Find(SelectedKey());
  QMenu menu(this);
  // The key is copied now, so Acknowledge acts on this condition even if the model changes while
  // the menu is open.
  std::string key = c ? c->key : std::string();
  QAction* acknowledge =
      menu.addAction(acknowledge_->text(), [this, key] { model_.Acknowledge(key); });
  // The entries take the buttons' captions and enabled states, which ShowButtons has already set
  // for the newly selected row.
  acknowledge->setEnabled(acknowledge_->isEnabled());
  QAction* all = menu.addAction(acknowledgeAll_->text(), [this] { model_.AcknowledgeAll(); });
  all->setEnabled(acknowledgeAll_->isEnabled());
  if (c != nullptr) {
    menu.addSeparator();
    for (auto& [caption, run] : ActionsOf(model_, *c)) menu.addAction(caption, run);
  }
  // exec blocks until the menu closes, and the menu with its actions ends with this function.
  menu.exec(rows_->viewport()->mapToGlobal(at));
}

}  // namespace qtui
