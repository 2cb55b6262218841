#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/envelope_band.h"
#include "history/signature_references.h"

namespace history {

// A point the live chart has just stored: where it was drawn, its chart value and the
// temperature offset saved with it, and where the chart will draw the next one.
struct LivePoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int32_t offset = 0;
  std::int16_t next = 0;
};

// The signature check of the test on the live chart, point by point as it is stored: each
// point's flow at its phase position against the part's envelope, in constant time, and the
// envelope of each phase placed on the chart as the phase begins. Says once where the trace
// first left the envelope and how far.
class LiveSignatureCheck {
 public:
  LiveSignatureCheck(const SignatureReferences& references, std::function<LiveChartScale()> scale);

  // Every packet's test status before it is plotted: a test begins at its first phase after a
  // ready packet, of the part the set-up names then, and ends at the next ready packet. A test
  // already under way when the check first sees it is not checked. True when what is shown
  // changed.
  bool Packet(const std::string& status, const std::function<double()>& partNumber);
  // A point stored on the chart with the status it was stored with. True when what is shown
  // changed.
  bool Point(const std::string& status, const LivePoint& point);
  // The chart shows something else now (a stored test graphed): no band, nothing said, and the
  // next test checked only from its start.
  void Forget();

  // The begun phases' envelopes of the test being checked (or the last one checked).
  const std::vector<EnvelopeBand>& Bands() const { return bands_; }
  // Changes whenever Bands() does.
  std::uint64_t BandsVersion() const { return bandsVersion_; }
  // For the operator: empty for a part without a reference, else within so far, or where the
  // test left the envelope, or why it is not checked.
  const std::string& Line() const { return line_; }
  bool Outside() const { return outside_; }
  // A test has begun and not yet ended.
  bool Running() const { return running_; }

 private:
  void Begin(double partNumber);
  void Reset(std::shared_ptr<const SignatureReference> reference);
  bool BeginPhase(std::size_t phase, const LivePoint& point);
  bool CheckPoint(std::size_t phase, const LivePoint& point);
  bool EndPhase();
  void Leave(const std::string& where);
  std::string Seconds(int points) const;

  const SignatureReferences& references_;
  std::function<LiveChartScale()> scaleOf_;

  bool sawReady_ = false;
  bool running_ = false;
  std::shared_ptr<const SignatureReference> reference_;  // null: nothing to check
  std::optional<std::size_t> phase_;
  int position_ = 0;       // points of the current phase so far
  bool checking_ = false;  // the current phase is held against its envelope
  std::array<bool, kSignaturePhases> ended_{};
  LiveChartScale scale_;  // as the current phase began

  std::vector<EnvelopeBand> bands_;
  std::uint64_t bandsVersion_ = 0;
  std::string line_;
  bool outside_ = false;
};

}  // namespace history
