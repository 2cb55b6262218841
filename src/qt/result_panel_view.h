#pragma once

#include <QFrame>
#include <vector>

#include "app/main_form.h"

class QLabel;

namespace qtui {

class ElidedLabel;

// The result panel under the chart: the verdict in large bold letters on its colour, readable
// from across the station, and beside it what it rests on, where the test went and when it
// ended, each line losing its middle rather than its end when the room is short. The whole
// band takes the verdict's colour, its text white or black, whichever stands out on it; it is
// shown while the verdict box is. The letters follow the panel's width, which the window gives
// and their size never changes: compact in a small window, large on a station's wide screen.
class ResultPanelView : public QFrame {
 public:
  ResultPanelView(app::LeakMainForm& model, QWidget& parent);

  // The verdict's letter height in pixels for a panel `width` wide.
  static int VerdictPixels(int width);
  // What the least letters need, whatever size they have now: the window can always go back
  // to its least size, and the letters follow it down.
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowVerdict(const app::ColouredBox& box);
  void SizeLetters();

  QLabel* verdict_;
  std::vector<ElidedLabel*> lines_;
};

}  // namespace qtui
