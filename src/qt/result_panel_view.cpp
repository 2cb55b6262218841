#include "qt/result_panel_view.h"

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "qt/control_bindings.h"
#include "qt/elided_label.h"

namespace qtui {
namespace {

// At the window's least width the panel stays low enough for the window to fit a 768-pixel
// screen; on a wide screen the verdict's capitals grow to about 25 mm, readable beyond 3 m.
constexpr int kLeastVerdictPixels = 40;
constexpr int kMostVerdictPixels = 120;
// The widest verdict ("ABOVE LEAK LIMIT") then takes about half the width, leaving the rest
// to the lines beside it.
constexpr int kWidthPerVerdictPixel = 22;
constexpr double kLineShare = 0.36;  // of the verdict's height
constexpr int kLeastLinePixels = 15;
constexpr int kLineSpacing = 2;
constexpr int kLines = 3;

// White on a dark colour, black on a light one.
QColor TextOn(const QColor& background) {
  double lightness =
      0.299 * background.red() + 0.587 * background.green() + 0.114 * background.blue();
  return lightness < 150 ? Qt::white : Qt::black;
}

QFont Sized(QFont font, int pixels, bool bold) {
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

ResultPanelView::ResultPanelView(app::LeakMainForm& model, QWidget& parent)
    : QFrame(&parent), verdict_(new QLabel(this)) {
  setObjectName("ResultPanel");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 4, 12, 4);
  row->setSpacing(24);
  // The panel's least size is its own (minimumSizeHint), not that of its letters now.
  row->setSizeConstraint(QLayout::SetNoConstraint);
  verdict_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  verdict_->setMinimumWidth(1);
  row->addWidget(verdict_);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(kLineSpacing);
  for (core::TextBox* box : {&model.ResultReason, &model.ResultFile, &model.ResultTime}) {
    auto* line = new ElidedLabel(this);
    MirrorWidget(*box, *line, [box, line] { line->SetWholeText(DisplayText(box->Text())); });
    lines->addWidget(line);
    lines_.push_back(line);
  }
  row->addLayout(lines, 1);
  SizeLetters();
  app::ColouredBox& box = model.ResultVerdict;
  MirrorWidget(box, *verdict_, [this, &box] { ShowVerdict(box); });
}

int ResultPanelView::VerdictPixels(int width) {
  return std::clamp(width / kWidthPerVerdictPixel, kLeastVerdictPixels, kMostVerdictPixels);
}

QSize ResultPanelView::minimumSizeHint() const {
  QFontMetrics verdict(Sized(font(), kLeastVerdictPixels, true));
  QFontMetrics line(Sized(font(), kLeastLinePixels, false));
  int lines = kLines * line.height() + (kLines - 1) * kLineSpacing;
  QMargins margins = contentsMargins() + layout()->contentsMargins();
  return {0, std::max(verdict.height(), lines) + margins.top() + margins.bottom()};
}

void ResultPanelView::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  SizeLetters();
}

void ResultPanelView::SizeLetters() {
  int pixels = VerdictPixels(width());
  if (verdict_->font().pixelSize() == pixels) return;
  verdict_->setFont(Sized(font(), pixels, true));
  int linePixels = std::max(kLeastLinePixels, static_cast<int>(pixels * kLineShare));
  for (ElidedLabel* line : lines_) {
    line->setFont(Sized(font(), linePixels, false));
    // An empty line keeps its room, so the band does not jump as the lines change.
    line->setMinimumHeight(line->fontMetrics().height());
  }
}

void ResultPanelView::ShowVerdict(const app::ColouredBox& box) {
  verdict_->setText(DisplayText(box.Text()));
  if (isHidden() == box.Visible()) setVisible(box.Visible());
  QPalette shown = palette();
  QColor background =
      box.BackColour() ? ToQColor(*box.BackColour()) : shown.color(QPalette::Window);
  shown.setColor(QPalette::Window, background);
  shown.setColor(QPalette::WindowText, TextOn(background));
  setPalette(shown);
}

}  // namespace qtui
