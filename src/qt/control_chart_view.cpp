/*
 * Builds the Control Chart window from its model: a row of choices, a "Picture" widget with the
 * captions, the individuals chart, the moving-range chart beneath it and the yield list, and a row
 * of buttons. Each widget is bound to a model control through the Make helpers, so what it shows
 * follows the model. The picture is built apart from the choices and buttons so that the renderer
 * handed to the model writes only it.
 */
#include "qt/control_chart_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/control_bindings.h"
#include "qt/control_chart_picture.h"
#include "qt/control_chart_plot.h"
#include "qt/control_chart_range_plot.h"
#include "qt/form_parts.h"
#include "qt/list_bindings.h"

namespace qtui {
namespace {

// Room for a few weeks of tests with their dates legible on the time axis, and within a
// 1024 x 768 screen.
constexpr int kWindowCharacters = 120;
constexpr int kWindowLines = 48;
constexpr int kYieldCharacters = 30;
constexpr int kDateCharacters = 11;
// The individuals chart over the moving-range chart, three to one, the latter legible however
// short the window.
constexpr int kIndividualsStretch = 3;
constexpr int kRangeLines = 8;

// The reference period of the limits, the split and the yield period.
QHBoxLayout* Choices(history::ControlChartWindow& model, QWidget& window) {
  auto* row = new QHBoxLayout;
  row->addWidget(MakeFixedText("Limits from", window));
  // Both date boxes share the placeholder, width and tool tip; "to" is added only after the first,
  // so the row reads "Limits from [box] to [box]".
  for (core::TextBox* box : {&model.LimitsFrom, &model.LimitsTo}) {
    QLineEdit* edit = MakeLineEdit(*box, window);
    edit->setPlaceholderText("yyyy-mm-dd");
    edit->setFixedWidth(BoxWidth(*edit, kDateCharacters));
    edit->setToolTip(
        "The limits from the tests of these days, applied to every test shown; "
        "both empty: from every test shown.");
    row->addWidget(edit);
    if (box == &model.LimitsFrom) row->addWidget(MakeFixedText("to", window));
  }
  // A gap two characters wide sets the split and yield choices apart from the dates.
  row->addSpacing(BoxWidth(window, 2));
  row->addWidget(MakeDriveBox(model.Split, window));
  row->addWidget(MakeDriveBox(model.YieldPer, window));
  row->addStretch();
  return row;
}

// The charts with the yield beside them.
QHBoxLayout* ChartsAndYield(history::ControlChartWindow& model, QWidget& picture) {
  auto* charts = new QVBoxLayout;
  charts->setSpacing(0);
  // The range chart is given this plot so that it can keep its plot area under this one's, so the
  // plot must exist first.
  auto* plot = new ControlChartPlot(model, &picture);
  plot->setObjectName("Chart");
  charts->addWidget(plot, kIndividualsStretch);
  auto* ranges = new ControlChartRangePlot(model, *plot, &picture);
  ranges->setObjectName("MovingRangeChart");
  // A floor under the stretch: however short the window, the range chart keeps kRangeLines text
  // lines of height.
  ranges->setMinimumHeight(picture.fontMetrics().height() * kRangeLines);
  charts->addWidget(ranges, 1);
  auto* yield = new QVBoxLayout;
  QLabel* heading = MakeLabel(model.YieldHeading, picture);
  heading->setWordWrap(true);
  yield->addWidget(heading);
  QListWidget* lines = MakeListWidget(model.Yield, picture);
  // Kept out of the focus chain, so Tab passes the yield list by.
  lines->setFocusPolicy(Qt::NoFocus);
  yield->addWidget(lines, 1);
  auto* row = new QHBoxLayout;
  row->addLayout(charts, 1);
  auto* side = new QWidget(&picture);
  // The yield column has a fixed width; the charts' column, with stretch 1, takes all the width
  // left.
  side->setFixedWidth(BoxWidth(picture, kYieldCharacters));
  side->setLayout(yield);
  // No margins of its own, so the yield list lines up with the charts' top and bottom.
  yield->setContentsMargins(0, 0, 0, 0);
  row->addWidget(side);
  return row;
}

// What a saved picture holds: the captions with the charts and the yield, so that it says
// what it shows.
QWidget* Picture(history::ControlChartWindow& model, QWidget& window) {
  auto* picture = new QWidget(&window);
  picture->setObjectName("Picture");
  auto* layout = new QVBoxLayout(picture);
  layout->setContentsMargins(0, 0, 0, 0);
  QLabel* caption = MakeLabel(model.Caption, *picture);
  QFont bigger = caption->font();
  bigger.setBold(true);
  caption->setFont(bigger);
  layout->addWidget(caption);
  // Wrapped, so a long text makes the picture taller rather than wider.
  for (core::Label* label : {&model.Limits, &model.Capability, &model.RunRules, &model.Filters}) {
    QLabel* shown = MakeLabel(*label, *picture);
    shown->setWordWrap(true);
    layout->addWidget(shown);
  }
  // Stretch 1 gives the charts all the height the captions leave.
  layout->addLayout(ChartsAndYield(model, *picture), 1);
  return picture;
}

}  // namespace

QWidget* BuildControlChartView(history::ControlChartWindow& model) {
  QWidget* window = MakeWindow();
  auto* layout = new QVBoxLayout(window);
  layout->addLayout(Choices(model, *window));
  QWidget* picture = Picture(model, *window);
  layout->addWidget(picture, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MakeButton(model.SavePng, *window));
  buttons->addWidget(MakeButton(model.SavePdf, *window));
  buttons->addStretch();
  buttons->addWidget(MakeButton(model.CloseButton, *window));
  layout->addLayout(buttons);
  // Goes null when the picture widget is deleted, so a later save returns the message instead of
  // touching a destroyed widget.
  QPointer<QWidget> alive(picture);
  model.SetRenderer([alive](const std::string& path, const std::string& format) -> std::string {
    if (!alive) return "The control chart is not open.";
    return WritePicture(*alive, path, format);
  });
  // Sized in characters and lines of the window's font, so the room follows the font.
  window->resize(BoxWidth(*window, kWindowCharacters),
                 window->fontMetrics().height() * kWindowLines);
  return window;
}

}  // namespace qtui
