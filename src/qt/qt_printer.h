#pragma once

#include <QPrinter>
#include <QString>
#include <memory>

#include "core/platform/printer.h"
#include "qt/printer_page.h"
#include "qt/recorded_page.h"

namespace qtui {

// The printer on QPrinter: the system's default printer when one is installed, chosen in the
// standard print dialog, whose "Print to File (PDF)" proposes the program's file and writes
// the one the operator leaves there; without a printer, the proposed PDF file.
// The report is drawn on a recorded page, measured as the printer's page; EndDoc paints it on
// the printer and sends it on a worker thread (a page of hundreds of tests takes the printer
// engine far longer than a turn of the event loop may), the event loop turning meanwhile.
// A PDF is written beside its file and put in its place once complete.
class QtPrinter : public core::Printer {
 public:
  // `askOperator` false skips the dialog (tests and benchmarks print to the proposed file).
  explicit QtPrinter(bool askOperator = true) : askOperator_(askOperator) {}

  core::PrintOutcome StartDoc(const std::string& documentPath,
                              const std::string& proposedFile) override;
  core::DrawingSurface& Page() override { return recorded_; }
  core::PrintOutcome EndDoc() override;
  void AbortDoc() override;

 private:
  // Shows the print dialog on the installed printer, the proposed file ready for printing to a
  // file. False when the operator cancels it.
  bool AskOperator(const QString& printerName, const QString& proposed);
  // Paints the recorded page on the printer and ends the document, on a worker; the event
  // loop turns until it is over. False when the printer did not take the page.
  bool Send(bool& begun);
  // Puts the completed PDF in place of its file; why it could not, else empty.
  QString PutInPlace() const;
  core::PrintOutcome Refused() const;
  void Drop();

  bool askOperator_;
  std::unique_ptr<QPrinter> printer_;
  QString file_;   // the PDF file the page goes to; empty for a printer
  QString where_;  // "saved as ...", "sent to the printer ..."
  // The measuring page and the painted page take the same calls, so each starts a document in
  // the state the other does (the font size and colour the last report left, as one page would).
  PrinterPage measure_;
  PrinterPage page_;
  RecordedPage recorded_{measure_};
  bool sending_ = false;
};

}  // namespace qtui
