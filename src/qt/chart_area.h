#pragma once

#include <QSize>
#include <QWidget>
#include <vector>

#include "app/main_form.h"

class QLabel;

namespace qtui {

class ChartView;
class RasterSurface;

// The live chart with its flow labels to the left and time labels under it. It takes what
// room the window gives it: the chart grows to fill it, and the labels grow with the chart
// and stay on their grid lines. Its least size shows the chart at its designed size.
class ChartArea : public QWidget {
  Q_OBJECT

 public:
  ChartArea(app::LeakMainForm& model, RasterSurface& chart, QWidget& parent);

  QSize sizeHint() const override { return least_; }
  QSize minimumSizeHint() const override { return least_; }
  // Places everything again, after a label's text changed.
  void Arrange();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ChartView* chart_;
  std::vector<QLabel*> axis_;
  std::vector<QLabel*> timeAxis_;
  QSize least_;
};

}  // namespace qtui
