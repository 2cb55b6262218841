#include "app/live_signature.h"

#include "history/signature_error.h"
#include "history/signature_text.h"

namespace app {

LiveSignature::LiveSignature(SignatureEnvelope& envelope, ResultPanel& panel,
                             std::function<history::LiveChartScale()> scale)
    : envelope_(envelope), panel_(panel), check_(references_, std::move(scale)) {}

std::string LiveSignature::HoldFile(const core::FileSystem& files, const std::string& path) {
  std::optional<std::string> text = files.ReadFile(path);
  if (!text) return "The signature reference " + path + " cannot be read.";
  try {
    references_.Hold(history::SignatureFromText(*text));
  } catch (const history::SignatureError& error) {
    return path + ": " + error.what();
  }
  return {};
}

void LiveSignature::Packet(const std::string& status, double partNumber) {
  Show(check_.Packet(status, partNumber));
}

void LiveSignature::Plotted(const std::string& status, const history::LivePoint& point) {
  Show(check_.Point(status, point));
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
