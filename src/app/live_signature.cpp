#include "app/live_signature.h"

#include "history/signature_error.h"
#include "history/signature_text.h"

namespace app {

LiveSignature::LiveSignature(SignatureEnvelope& envelope, ResultPanel& panel,
                             history::TestHistory& history, const core::FileSystem& files,
                             std::function<history::LiveChartScale()> scale)
    : envelope_(envelope),
      panel_(panel),
      history_(history),
      files_(files),
      check_(*this, std::move(scale)) {}

std::string LiveSignature::HoldFile(const core::FileSystem& files, const std::string& path) {
  std::optional<std::string> text = files.ReadFile(path);
  if (!text) return "The signature reference " + path + " cannot be read.";
  try {
    held_.Hold(history::SignatureFromText(*text));
  } catch (const history::SignatureError& error) {
    return path + ": " + error.what();
  }
  return {};
}

std::shared_ptr<const history::SignatureReference> LiveSignature::Of(double partNumber) const {
  auto reference = held_.Of(partNumber);
  return reference ? reference : indexed_.Of(partNumber);
}

// On the worker: read when plotting first hands a packet over, and after each test, so a
// reference made or removed in the Test History holds from the next test on. An index not yet
// made has none, and reading must not make it (the user-interface thread makes it at a save).
void LiveSignature::ReadIndex() {
  if (history_.DataFolder().empty() || !files_.FileExists(history_.DatabasePath())) return;
  indexed_.Refresh(history_.Worker());
}

void LiveSignature::Packet(const std::string& status, const std::function<double()>& partNumber) {
  const bool running = check_.Running();
  Show(check_.Packet(status, partNumber));
  if (!indexRead_ || (running && !check_.Running())) ReadIndex();
  indexRead_ = true;
}

void LiveSignature::Plotted(const std::string& status, const history::LivePoint& point) {
  Show(check_.Point(status, point));
}

void LiveSignature::Forget() {
  check_.Forget();
  Show(true);
}

void LiveSignature::Show(bool changed) {
  if (!changed) return;
  if (check_.BandsVersion() != bandsShown_) {
    bandsShown_ = check_.BandsVersion();
    envelope_.SetBands(check_.Bands());
  }
  panel_.LiveSignature(check_.Line(), check_.Outside());
}

}  // namespace app
