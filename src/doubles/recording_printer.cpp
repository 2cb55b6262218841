/*
 * Test printer that logs each document's start and end on its recording page and reports where the
 * page would go, using up one-shot cancel or refuse requests.
 */
#include "doubles/recording_printer.h"

namespace doubles {

core::PrintOutcome RecordingPrinter::StartDoc(const std::string& documentPath,
                                              const std::string& proposedFile) {
  proposed_ = proposedFile;
  if (cancelNext_) {
    std::string why = *cancelNext_;
    cancelNext_.reset();
    return {.kind = core::PrintOutcome::Kind::Cancelled, .text = why};
  }
  // With no file set the page goes to the test printer; a file set but empty means the proposed
  // file.
  file_ = !toFile_ ? std::string() : toFile_->empty() ? proposedFile : *toFile_;
  page_.Note("StartDoc \"" + documentPath + "\"");
  if (file_.empty()) return {};
  return {core::PrintOutcome::Kind::Printed, "saved as " + file_, file_, replaceAgreed_};
}

core::PrintOutcome RecordingPrinter::EndDoc() {
  page_.Note("EndDoc");
  // A refused page still logs EndDoc but is not counted in Documents().
  if (refuseNext_) {
    std::string why = *refuseNext_;
    refuseNext_.reset();
    return {.kind = core::PrintOutcome::Kind::Failed, .text = why};
  }
  ++documents_;
  if (!file_.empty())
    return {.kind = core::PrintOutcome::Kind::Printed, .text = "saved as " + file_, .file = file_};
  return {.kind = core::PrintOutcome::Kind::Printed, .text = "sent to the test printer"};
}

}  // namespace doubles
