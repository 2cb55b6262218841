#pragma once

#include <optional>
#include <string>

#include "core/platform/printer.h"
#include "doubles/recording_surface.h"

namespace doubles {

// A printer whose page is a recording surface: the page logs its drawing calls, and
// "StartDoc \"path\"" and "EndDoc" with them. The page measures text as a recording surface
// of 1056 x 816 pixels (a landscape letter page at 96 pixels per inch). Documents go to the
// test printer, or to a file as the operator would choose it in the print dialog; nothing is
// written to the disk. The next document can be made to fail: cancelled at its start (the
// print dialog) or refused at its end.
class RecordingPrinter : public core::Printer {
 public:
  static constexpr int kPageWidth = 1056;
  static constexpr int kPageHeight = 816;

  RecordingPrinter() : page_(kPageWidth, kPageHeight) {}

  core::PrintOutcome StartDoc(const std::string& documentPath,
                              const std::string& proposedFile) override;
  core::DrawingSurface& Page() override { return page_; }
  core::PrintOutcome EndDoc() override;
  void AbortDoc() override { page_.Note("AbortDoc"); }

  void CancelNext(std::string why) { cancelNext_ = std::move(why); }
  void RefuseNext(std::string why) { refuseNext_ = std::move(why); }
  // Later documents go to `file`, or to the proposed file when it is empty; `replaceAgreed` as
  // when the print dialog asked about a file that is there and the operator said Yes.
  void PrintToFile(std::string file = {}, bool replaceAgreed = false) {
    toFile_ = std::move(file);
    replaceAgreed_ = replaceAgreed;
  }
  void PrintToTestPrinter() { toFile_.reset(); }
  const RecordingSurface& Recording() const { return page_; }
  int Documents() const { return documents_; }
  // The file proposed to the last document started.
  const std::string& ProposedFile() const { return proposed_; }

 private:
  RecordingSurface page_;
  std::string proposed_;
  std::string file_;  // where the document started last goes; empty for the test printer
  std::optional<std::string> toFile_;
  bool replaceAgreed_ = false;
  std::optional<std::string> cancelNext_;
  std::optional<std::string> refuseNext_;
  int documents_ = 0;
};

}  // namespace doubles
