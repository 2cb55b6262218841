#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/drawing_surface.h"

namespace qtui {

// A page drawn now and painted later: every drawing call goes to a measuring surface, which
// answers the questions the drawing asks (text widths and heights, the text position) as the
// real page would, and is kept in order, so that replaying the calls on a surface in the same
// state as the measuring one paints exactly what drawing on it would have.
class RecordedPage : public core::DrawingSurface {
 public:
  explicit RecordedPage(core::DrawingSurface& measure) : measure_(measure) {}

  void Scale(float x1, float y1, float x2, float y2) override;
  void Line(float x1, float y1, float x2, float y2, std::optional<core::Rgb> colour = {}) override;
  void SetForeColor(core::Rgb colour) override;
  core::Rgb ForeColor() const override { return measure_.ForeColor(); }
  void Cls() override;
  void SetCurrentX(float x) override;
  void SetCurrentY(float y) override;
  float CurrentX() const override { return measure_.CurrentX(); }
  float CurrentY() const override { return measure_.CurrentY(); }
  void Print(const std::string& text) override;
  float TextWidth(const std::string& text) const override { return measure_.TextWidth(text); }
  float TextHeight(const std::string& text) const override { return measure_.TextHeight(text); }
  void SetFontSize(float points) override;
  float FontSize() const override { return measure_.FontSize(); }
  void SetVisible(bool visible) override;

  // Every call kept since the last Clear, in order, on `page`.
  void Replay(core::DrawingSurface& page) const;
  void Clear() { calls_.clear(); }

 private:
  enum class Kind : std::uint8_t {
    kScale,
    kLine,
    kForeColor,
    kCls,
    kCurrentX,
    kCurrentY,
    kPrint,
    kFontSize,
    kVisible
  };
  struct Call {
    explicit Call(Kind k, float a1 = 0, float b1 = 0, float c1 = 0, float d1 = 0,
                  std::optional<core::Rgb> rgb = {}, std::string words = {})
        : kind(k), a(a1), b(b1), c(c1), d(d1), colour(rgb), text(std::move(words)) {}
    Kind kind;
    float a, b, c, d;
    std::optional<core::Rgb> colour;
    std::string text;
  };

  core::DrawingSurface& measure_;
  std::vector<Call> calls_;
};

}  // namespace qtui
