#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/result_panel.h"
#include "app/signature_envelope.h"
#include "core/platform/file_system.h"
#include "history/held_signature_references.h"
#include "history/live_signature_check.h"

namespace app {

// The live signature check wired to what shows it: fed each packet and each stored point on
// the user-interface thread, it hands the envelope to the chart's layer and its line to the
// result panel only when they change, so a packet costs a comparison.
class LiveSignature {
 public:
  LiveSignature(SignatureEnvelope& envelope, ResultPanel& panel,
                std::function<history::LiveChartScale()> scale);

  // The references the check takes a test's from, as its test begins.
  history::HeldSignatureReferences& References() { return references_; }
  // Holds the reference kept in a file (its text form); returns why it could not, or empty.
  std::string HoldFile(const core::FileSystem& files, const std::string& path);

  // Each packet, before it is plotted.
  void Packet(const std::string& status, double partNumber);
  // A point live plotting kept in the chart memory, with the status it was stored with.
  void Plotted(const std::string& status, const history::LivePoint& point);

 private:
  void Show(bool changed);

  SignatureEnvelope& envelope_;
  ResultPanel& panel_;
  history::HeldSignatureReferences references_;
  history::LiveSignatureCheck check_;
  std::uint64_t bandsShown_ = 0;
};

}  // namespace app
