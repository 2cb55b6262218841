#pragma once

#include <QPrinter>
#include <QString>
#include <memory>

#include "core/platform/printer.h"
#include "qt/printer_page.h"
#include "qt/recorded_page.h"

namespace qtui {

// The printer on QPrinter: the system's default printer when one is installed, chosen in the
// standard print dialog; without one, or when the operator picks printing to a file there, a
// PDF file beside the report's last test file, named after it ("1208A1.3.pdf").
// The report is drawn on a recorded page, measured as the printer's page; EndDoc paints it on
// the printer and sends it on a worker thread (a page of hundreds of tests takes the printer
// engine far longer than a turn of the event loop may), the event loop turning meanwhile.
class QtPrinter : public core::Printer {
 public:
  // `askOperator` false skips the dialog (tests and benchmarks print to the PDF file).
  explicit QtPrinter(bool askOperator = true) : askOperator_(askOperator) {}

  core::PrintOutcome StartDoc(const std::string& documentPath) override;
  core::DrawingSurface& Page() override { return recorded_; }
  core::PrintOutcome EndDoc() override;
  void AbortDoc() override;

  // The PDF file a report on `documentPath` goes to.
  static QString PdfPathFor(const std::string& documentPath);

 private:
  // Paints the recorded page on the printer and ends the document, on a worker; the event
  // loop turns until it is over. False when the printer did not take the page.
  bool Send(bool& begun);
  core::PrintOutcome Refused(bool toFile) const;

  bool askOperator_;
  std::unique_ptr<QPrinter> printer_;
  QString where_;  // "saved as ...", "sent to the printer ..."
  // The measuring page and the painted page take the same calls, so each starts a document in
  // the state the other does (the font size and colour the last report left, as one page would).
  PrinterPage measure_;
  PrinterPage page_;
  RecordedPage recorded_{measure_};
  bool sending_ = false;
};

}  // namespace qtui
