#include "qt/control_chart_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/control_bindings.h"
#include "qt/control_chart_picture.h"
#include "qt/control_chart_plot.h"
#include "qt/form_parts.h"

namespace qtui {
namespace {

// Room for a few weeks of tests with their dates legible on the time axis.
constexpr int kWindowCharacters = 110;
constexpr int kWindowLines = 34;

}  // namespace

QWidget* BuildControlChartView(history::ControlChartWindow& model) {
  QWidget* window = MakeWindow();
  auto* layout = new QVBoxLayout(window);
  // What a saved picture holds: the captions with the chart, so that it says what it shows.
  auto* picture = new QWidget(window);
  picture->setObjectName("Picture");
  auto* pictureLayout = new QVBoxLayout(picture);
  pictureLayout->setContentsMargins(0, 0, 0, 0);
  QLabel* caption = MakeLabel(model.Caption, *picture);
  QFont bigger = caption->font();
  bigger.setBold(true);
  caption->setFont(bigger);
  pictureLayout->addWidget(caption);
  pictureLayout->addWidget(MakeLabel(model.Limits, *picture));
  pictureLayout->addWidget(MakeLabel(model.Filters, *picture));
  auto* plot = new ControlChartPlot(model, picture);
  plot->setObjectName("Chart");
  pictureLayout->addWidget(plot, 1);
  layout->addWidget(picture, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MakeButton(model.SavePng, *window));
  buttons->addWidget(MakeButton(model.SavePdf, *window));
  buttons->addStretch();
  buttons->addWidget(MakeButton(model.CloseButton, *window));
  layout->addLayout(buttons);
  QPointer<QWidget> alive(picture);
  model.SetRenderer([alive](const std::string& path, const std::string& format) -> std::string {
    if (!alive) return "The control chart is not open.";
    return WritePicture(*alive, path, format);
  });
  window->resize(BoxWidth(*window, kWindowCharacters),
                 window->fontMetrics().height() * kWindowLines);
  return window;
}

}  // namespace qtui
