#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/condition_list.h"

class QHBoxLayout;
class QPushButton;
class QTreeWidget;

namespace qtui {

// The main window's standing conditions, under the notice line: one row each with the time it
// began, its kind and its text, the most serious first; the unacknowledged bold and coloured
// (alarms red, warnings amber), the acknowledged plain. Under the rows "Acknowledge",
// "Acknowledge All" and the selected condition's own actions, also on the rows' context menu.
// Hidden while there is nothing to show; at most a few rows high, scrolling beyond.
class ConditionListView : public QWidget {
 public:
  // Rows in sight before the list scrolls.
  static constexpr int kRowsInSight = 4;

  ConditionListView(core::ConditionList& model, QWidget& parent);

 private:
  void ShowRows();
  void ShowButtons();
  // The key of the selected row; empty for none.
  std::string SelectedKey() const;
  void ContextMenu(const QPoint& at);

  core::ConditionList& model_;
  QTreeWidget* rows_;
  QPushButton* acknowledge_;
  QPushButton* acknowledgeAll_;
  QHBoxLayout* actionRow_;
  std::vector<QPushButton*> actionButtons_;
  QString actionsShown_;  // the condition and actions the buttons are for
};

}  // namespace qtui
