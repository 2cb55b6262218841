#include "qt/main_window_view.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "qt/badge_picture.h"
#include "qt/chart_area.h"
#include "qt/condition_list_view.h"
#include "qt/control_bindings.h"
#include "qt/elided_label.h"
#include "qt/elided_line_edit.h"
#include "qt/form_parts.h"
#include "qt/main_window_geometry.h"
#include "qt/menu_bindings.h"
#include "qt/result_panel_view.h"

namespace qtui {
namespace {

QLineEdit* SizedEdit(core::TextBox& box, int characters, QWidget& parent) {
  QLineEdit* edit = MakeLineEdit(box, parent);
  edit->setFixedWidth(BoxWidth(*edit, characters));
  return edit;
}

QHBoxLayout* ControlRow(app::LeakMainForm& m, QWidget& frame) {
  auto* row = new QHBoxLayout;
  row->addWidget(SizedEdit(m.Text3, 5, frame));
  row->addWidget(MakeButton(m.Command2, frame));
  row->addWidget(MakeButton(m.Command4, frame));
  QPushButton* plotting = MakeButton(m.Stop_Command, frame);
  // Room for either caption, so the row does not shift when it toggles.
  plotting->setMinimumWidth(plotting->fontMetrics().horizontalAdvance("Start Plotting") + 24);
  row->addWidget(plotting);
  row->addWidget(SizedEdit(m.Text2, 7, frame));
  row->addWidget(SizedEdit(m.NumberSecPerDiv, 5, frame));
  row->addWidget(MakeButton(m.Reset_Command, frame));
  row->addStretch();
  return row;
}

// Shows a box's whole text in a widget that elides it in the middle.
template <typename Elided>
Elided* ElidedText(core::TextBox& box, QWidget& parent) {
  auto* widget = new Elided(&parent);
  widget->setObjectName(QString::fromStdString(box.Name()));
  Mirror(box, *widget, [&box, widget] {
    if (widget->isHidden() == box.Visible()) widget->setVisible(box.Visible());
    widget->SetWholeText(DisplayText(box.Text()));
  });
  return widget;
}

QGroupBox* ControlFrame(app::LeakMainForm& m, QWidget& client) {
  QGroupBox* frame = MakeFrame(QString(), client);
  frame->setObjectName("Frame2");
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(3);
  grid->addLayout(ControlRow(m, *frame), 0, 0);
  auto* notice = ElidedText<ElidedLineEdit>(m.Notice, *frame);
  notice->setFrame(false);
  // What the program says: selectable and copyable with the mouse, never a Tab stop.
  notice->setFocusPolicy(Qt::ClickFocus);
  notice->setStyleSheet("QLineEdit { background: transparent; color: #a01010; }");
  // The link's health beside it, right-aligned; empty, it takes no room from the notice.
  auto* noticeRow = new QHBoxLayout;
  noticeRow->addWidget(notice, 1);
  auto* link = ElidedText<ElidedLabel>(m.LinkStatus, *frame);
  link->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Room for the longest statistics it shows; beyond that the notice has the row.
  link->setMaximumWidth(link->fontMetrics().horizontalAdvance(
      "999.9 packets/s, 99999 without STX, 99999 too short to decode"));
  noticeRow->addWidget(link);
  grid->addLayout(noticeRow, 1, 0);
  grid->addWidget(new BadgePicture(*frame), 0, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
  // What stands until it is over, under the news.
  grid->addWidget(new ConditionListView(m.Conditions, *frame), 2, 0, 1, 2);
  // The footer names a file being graphed: a long path loses its middle, never its name.
  auto* footer = ElidedText<ElidedLineEdit>(m.PlotFooter, *frame);
  grid->addWidget(footer, 3, 0, 1, 2);
  return frame;
}

// At the least size the chart is at its designed size and the client area as high as designed;
// the frame keeps the height it needs as the window grows, so the chart gets all the rest. A
// window at its least size stays at its least size, shown or not, as the labels and the
// conditions in sight change what that is; one the operator made larger keeps its size.
void FitFrame(QGroupBox& frame, const ChartArea& area) {
  QWidget& window = *area.window();
  bool least = window.size() == window.minimumSize() && !window.isMaximized();
  int designed = MainWindowGeometry::kDesignHeight - 2 - area.minimumSizeHint().height();
  frame.setFixedHeight(std::max(frame.sizeHint().height(), designed));
  for (QWidget* widget : {area.parentWidget(), &window}) {
    if (QLayout* layout = widget->layout()) layout->invalidate(), layout->activate();
  }
  if (least) window.resize(window.minimumSize());
}

}  // namespace

QMainWindow* BuildMainWindowView(app::LeakMainForm& model, RasterSurface& chart) {
  auto* window = new QMainWindow;
  AddMenuItems(*window->menuBar(), model.MenuBar());
  auto* client = new QWidget(window);
  auto* area = new ChartArea(model, chart, *client);
  QGroupBox* frame = ControlFrame(model, *client);
  // The chart, then whatever panel goes under it, then the frame.
  auto* column = new QVBoxLayout(client);
  column->setObjectName("ClientColumn");
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(area, 1);
  auto* panelRow = new QHBoxLayout;
  panelRow->setContentsMargins(MainWindowGeometry::kMargin, 0, MainWindowGeometry::kMargin, 2);
  panelRow->addWidget(new ResultPanelView(model, *client));
  column->addLayout(panelRow);
  auto* frameRow = new QHBoxLayout;
  frameRow->setContentsMargins(MainWindowGeometry::kMargin, 0, MainWindowGeometry::kMargin, 2);
  frameRow->addWidget(frame);
  column->addLayout(frameRow);
  window->setCentralWidget(client);
  FitFrame(*frame, *area);
  for (auto& axis : model.Axis) Mirror(*axis, *client, [frame, area] { FitFrame(*frame, *area); });
  // The frame grows with the conditions in sight, and the window with it when it must.
  Mirror(model.Conditions, *client, [frame, area] { FitFrame(*frame, *area); });
  return window;
}

}  // namespace qtui
