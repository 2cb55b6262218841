#pragma once

#include <optional>
#include <string>

#include "core/rgb.h"
#include "core/text_box.h"

namespace app {

// A read-only box with a background colour of its own: the result panel's verdict, whose
// colour says as much as its words.
class ColouredBox : public core::TextBox {
 public:
  explicit ColouredBox(std::string name) : TextBox(std::move(name), "", true) {}

  std::optional<core::Rgb> BackColour() const { return backColour_; }
  void SetBackColour(core::Rgb colour) {
    if (backColour_ == colour) return;
    backColour_ = colour;
    NotifyObservers();
  }

 private:
  std::optional<core::Rgb> backColour_;
};

}  // namespace app
