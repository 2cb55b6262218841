#include "qt/test_history_view.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "qt/control_bindings.h"
#include "qt/form_parts.h"
#include "qt/table_bindings.h"

namespace qtui {
namespace {

// The window opens wide enough for the file, date, part and flow columns side by side, within
// the screen.
constexpr int kWindowCharacters = 130;
constexpr int kWindowLines = 32;
constexpr int kLongestColumnCharacters = 36;

// A caption and its box; the caption's mnemonic moves to the box. A gap follows, but for the
// last filter of the row.
void AddFilter(QHBoxLayout& row, const QString& caption, core::TextBox& box, int characters,
               const QString& hint, QWidget& window, bool gap = true) {
  QLabel* label = MakeFixedText(caption, window);
  QLineEdit* edit = MakeLineEdit(box, window);
  edit->setFixedWidth(BoxWidth(*edit, characters));
  edit->setPlaceholderText(hint);
  label->setBuddy(edit);
  // A filter shown only at times (the station's, with the whole plant) takes its caption along.
  Mirror(box, *label, [&box, label] { label->setVisible(box.Visible()); });
  row.addWidget(label);
  row.addWidget(edit);
  if (gap) row.addSpacing(BoxWidth(*label, 0));
}

QHBoxLayout* FilterRow(history::TestHistoryWindow& m, QWidget& window) {
  auto* row = new QHBoxLayout;
  AddFilter(*row, "&From:", m.DateFrom, 11, "yyyy-mm-dd", window);
  AddFilter(*row, "&To:", m.DateTo, 11, "yyyy-mm-dd", window);
  AddFilter(*row, "P&art #:", m.PartNumber, 8, QString(), window);
  AddFilter(*row, "Test &Series:", m.TestSeries, 14, QString(), window);
  row->addWidget(MakeCheckBox(m.AboveLimitOnly, window));
  row->addWidget(MakeCheckBox(m.WholePlant, window));
  AddFilter(*row, "Statio&n:", m.StationFilter, 10, QString(), window, false);
  row->addStretch();
  row->addWidget(MakeLabel(m.Station, window));
  return row;
}

QHBoxLayout* ScanRow(history::TestHistoryWindow& m, QWidget& window) {
  auto* row = new QHBoxLayout;
  row->addWidget(MakeLabel(m.Summary, window), 1);
  QProgressBar* progress = MakeProgressBar(m.ScanProgress, window);
  progress->setMinimumWidth(BoxWidth(*progress, 30));
  row->addWidget(progress);
  row->addWidget(MakeButton(m.CancelScan, window));
  return row;
}

QHBoxLayout* ButtonRow(history::TestHistoryWindow& m, QWidget& window) {
  auto* row = new QHBoxLayout;
  for (core::Button* button : {&m.Refresh, &m.GraphButton, &m.PreviewButton, &m.PrintButton,
                               &m.ExportButton, &m.ControlChartButton}) {
    row->addWidget(MakeButton(*button, window));
  }
  row->addStretch();
  row->addWidget(MakeButton(m.CloseButton, window));
  return row;
}

// The signature's filter and a part's reference, on a row of their own so the window stays
// narrow enough for a small screen.
QHBoxLayout* SignatureRow(history::TestHistoryWindow& m, QWidget& window) {
  auto* row = new QHBoxLayout;
  row->addWidget(MakeCheckBox(m.OutsideSignatureOnly, window));
  row->addWidget(MakeButton(m.MakeSignatureButton, window));
  row->addWidget(MakeButton(m.SignatureButton, window));
  row->addStretch();
  return row;
}

}  // namespace

QWidget* BuildTestHistoryView(history::TestHistoryWindow& model) {
  QWidget* window = MakeWindow();
  auto* layout = new QVBoxLayout(window);
  layout->addLayout(FilterRow(model, *window));
  layout->addLayout(SignatureRow(model, *window));
  QTableView* table = MakeTableView(model.Tests, *window);
  // A long folder or remark would push the other columns off a small screen: wider than this,
  // a cell loses the middle of its text and the table scrolls sideways.
  table->horizontalHeader()->setMaximumSectionSize(BoxWidth(*table, kLongestColumnCharacters));
  table->setTextElideMode(Qt::ElideMiddle);
  layout->addWidget(table, 1);
  layout->addLayout(ScanRow(model, *window));
  layout->addLayout(ButtonRow(model, *window));
  QSize wanted(BoxWidth(*window, kWindowCharacters), window->fontMetrics().height() * kWindowLines);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
  }
  window->resize(wanted);
  return window;
}

}  // namespace qtui
