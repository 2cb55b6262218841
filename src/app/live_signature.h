#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/result_panel.h"
#include "app/signature_envelope.h"
#include "core/platform/file_system.h"
#include "history/held_signature_references.h"
#include "history/indexed_signature_references.h"
#include "history/live_signature_check.h"
#include "history/test_history.h"

namespace app {

// The live signature check wired to what shows it: fed each packet and each stored point on
// the user-interface thread, it hands the envelope to the chart's layer and its line to the
// result panel only when they change, so a packet costs a comparison. A part's reference is
// the one the station's index keeps, read again after each test; one held from a file stands
// for its part whatever the index keeps.
class LiveSignature : private history::SignatureReferences {
 public:
  LiveSignature(SignatureEnvelope& envelope, ResultPanel& panel, history::TestHistory& history,
                const core::FileSystem& files, std::function<history::LiveChartScale()> scale);

  // References held apart from the index.
  history::HeldSignatureReferences& Held() { return held_; }
  // Holds the reference kept in a file (its text form); returns why it could not, or empty.
  std::string HoldFile(const core::FileSystem& files, const std::string& path);

  // Each packet, before it is plotted.
  void Packet(const std::string& status, const std::function<double()>& partNumber);
  // A point live plotting kept in the chart memory, with the status it was stored with.
  void Plotted(const std::string& status, const history::LivePoint& point);
  // Graphing a stored test takes the chart: the envelope goes with what it was drawn under.
  void Forget();

 private:
  std::shared_ptr<const history::SignatureReference> Of(double partNumber) const override;
  void ReadIndex();
  void Show(bool changed);

  SignatureEnvelope& envelope_;
  ResultPanel& panel_;
  history::TestHistory& history_;
  const core::FileSystem& files_;
  history::HeldSignatureReferences held_;
  history::IndexedSignatureReferences indexed_;
  history::LiveSignatureCheck check_;
  std::uint64_t bandsShown_ = 0;
  bool indexRead_ = false;
};

}  // namespace app
