#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/control.h"
#include "history/envelope_band.h"

namespace app {

// The live chart's signature envelope: the bands of the phases begun so far of the test being
// checked, drawn under the traces on a layer of their own, never into the chart's drawing.
class SignatureEnvelope : public core::Control {
 public:
  explicit SignatureEnvelope(std::string name) : Control(std::move(name)) {}

  const std::vector<history::EnvelopeBand>& Bands() const { return bands_; }
  void SetBands(std::vector<history::EnvelopeBand> bands) {
    bands_ = std::move(bands);
    NotifyObservers();
  }

 private:
  std::vector<history::EnvelopeBand> bands_;
};

}  // namespace app
