#include "qt/print_draw_form_view.h"

#include <QEvent>
#include <QPushButton>
#include <algorithm>

#include "qt/control_bindings.h"
#include "qt/form_parts.h"
#include "qt/picture_view.h"

namespace qtui {
namespace {

constexpr int kTwipsPerPixel = 15;

QRect FromTwips(int left, int top, int width, int height) {
  return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
          height / kTwipsPerPixel};
}

// A button at its place, as wide as its caption needs should the font be larger.
QRect Place(QPushButton& button, const QRect& at) {
  QRect place = at;
  place.setWidth(std::max(at.width(), button.sizeHint().width()));
  return place;
}

// Keeps the controls at their designed places in a window of the designed size; in a larger
// one the picture takes the room, the buttons stay under it: "Print " on the left, "Clear
// Memory" in the middle and "Cancel" on the right.
class PreviewLayout : public QObject {
 public:
  PreviewLayout(QWidget& window, PictureView& picture, QPushButton& print, QPushButton& clear,
                QPushButton& cancel)
      : QObject(&window),
        picture_(picture),
        print_(print, Place(print, FromTwips(0, 7080, 825, 375))),
        clear_(clear, Place(clear, FromTwips(5400, 7080, 1335, 375))),
        cancel_(cancel, Place(cancel, FromTwips(10680, 7080, 1065, 375))) {
    // Room for the Cancel button, which reaches a little past the design's client width.
    designed_ =
        QSize(std::max(11715 / kTwipsPerPixel, cancel_.at.right() + 1), 7455 / kTwipsPerPixel);
    window.setMinimumSize(designed_);
    window.resize(designed_);
    Arrange(designed_);
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) Arrange(static_cast<QWidget*>(watched)->size());
    return false;
  }

 private:
  struct Placed {
    QPushButton& button;
    QRect at;  // at the designed size
  };

  void Arrange(QSize size) {
    int dx = size.width() - designed_.width(), dy = size.height() - designed_.height();
    picture_.setGeometry(FromTwips(0, 0, 11655, 6975).adjusted(0, 0, dx, dy));
    print_.button.setGeometry(print_.at.translated(0, dy));
    clear_.button.setGeometry(clear_.at.translated(dx / 2, dy));
    cancel_.button.setGeometry(cancel_.at.translated(dx, dy));
  }

  PictureView& picture_;
  Placed print_, clear_, cancel_;
  QSize designed_;
};

}  // namespace

QWidget* BuildPrintDrawFormView(reports::Print_Draw_Form& model, PictureSurface& picture) {
  QWidget* window = MakeWindow();
  auto* view = new PictureView(picture, *window);
  view->setToolTip(QString::fromStdString(model.picEnroll.ToolTip()));
  new PreviewLayout(*window, *view, *MakeButton(model.cmdPrint, *window),
                    *MakeButton(model.Command2, *window), *MakeButton(model.Command1, *window));
  return window;
}

}  // namespace qtui
