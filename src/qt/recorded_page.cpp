/*
 * Forwards each drawing call to the measuring surface at once, so positions and sizes come out as
 * on the printer. Each call is also stored with its arguments in calls_, and Replay repeats them
 * in the same order on another surface.
 */
#include "qt/recorded_page.h"

namespace qtui {

void RecordedPage::Scale(float x1, float y1, float x2, float y2) {
  measure_.Scale(x1, y1, x2, y2);
  calls_.emplace_back(Kind::kScale, x1, y1, x2, y2);
}

void RecordedPage::Line(float x1, float y1, float x2, float y2, std::optional<core::Rgb> colour) {
  measure_.Line(x1, y1, x2, y2, colour);
  calls_.emplace_back(Kind::kLine, x1, y1, x2, y2, colour);
}

void RecordedPage::SetForeColor(core::Rgb colour) {
  measure_.SetForeColor(colour);
  // The colour goes in the optional field, which Replay dereferences for this kind; only this
  // method stores that kind, and it always sets it.
  calls_.emplace_back(Kind::kForeColor, 0, 0, 0, 0, colour);
}

void RecordedPage::Cls() {
  measure_.Cls();
  calls_.emplace_back(Kind::kCls);
}

void RecordedPage::SetCurrentX(float x) {
  measure_.SetCurrentX(x);
  calls_.emplace_back(Kind::kCurrentX, x);
}

void RecordedPage::SetCurrentY(float y) {
  measure_.SetCurrentY(y);
  calls_.emplace_back(Kind::kCurrentY, y);
}

void RecordedPage::Print(const std::string& text) {
  measure_.Print(text);
  calls_.emplace_back(Kind::kPrint, 0, 0, 0, 0, std::nullopt, text);
}

void RecordedPage::SetFontSize(float points) {
  measure_.SetFontSize(points);
  calls_.emplace_back(Kind::kFontSize, points);
}

void RecordedPage::SetVisible(bool visible) {
  measure_.SetVisible(visible);
  // The flag is stored as 1 or 0 in the first number, and Replay reads any nonzero value as true.
  calls_.emplace_back(Kind::kVisible, visible ? 1.0f : 0.0f);
}

// The calls run in their recorded order, because the position, colour and font each call leaves
// behind shape the calls after it.
void RecordedPage::Replay(core::DrawingSurface& page) const {
  for (const Call& call : calls_) {
    switch (call.kind) {
      case Kind::kScale:
        page.Scale(call.a, call.b, call.c, call.d);
        break;
      case Kind::kLine:
        page.Line(call.a, call.b, call.c, call.d, call.colour);
        break;
      case Kind::kForeColor:
        page.SetForeColor(*call.colour);
        break;
      case Kind::kCls:
        page.Cls();
        break;
      case Kind::kCurrentX:
        page.SetCurrentX(call.a);
        break;
      case Kind::kCurrentY:
        page.SetCurrentY(call.a);
        break;
      case Kind::kPrint:
        page.Print(call.text);
        break;
      case Kind::kFontSize:
        page.SetFontSize(call.a);
        break;
      case Kind::kVisible:
        page.SetVisible(call.a != 0);
        break;
    }
  }
}

}  // namespace qtui
