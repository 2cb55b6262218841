#pragma once

#include <string>

#include "core/platform/drawing_surface.h"

namespace core {

// How a printed document ended: on paper or in a file, or not at all and why.
struct PrintOutcome {
  enum class Kind { Printed, Cancelled, Failed };
  Kind kind = Kind::Printed;
  std::string text{};  // where the page went ("saved as ..."), else why nothing was printed
  std::string file{};  // the file the page goes to; empty when it goes to a printer
  // The operator already agreed, in the print dialog, to replace the file that is there.
  bool replaceAgreed = false;
  explicit operator bool() const { return kind == Kind::Printed; }
};

// A printer that takes one page per document. StartDoc settles where the page goes (the
// operator's choice of printer, or a file: `proposedFile` unless the operator chose another)
// before anything is drawn or written; the page is then drawn through Page() and sent by
// EndDoc. `documentPath` is the report's last test file, which names the document.
class Printer {
 public:
  virtual ~Printer() = default;

  virtual PrintOutcome StartDoc(const std::string& documentPath,
                                const std::string& proposedFile) = 0;
  // The page of the document started last. Cls and Visible mean nothing on paper.
  virtual DrawingSurface& Page() = 0;
  // Sends the page; a file is written whole or not at all, so a failed page leaves the file
  // that was there as it was.
  virtual PrintOutcome EndDoc() = 0;
  // Drops the document started last: no page goes out and nothing is written.
  virtual void AbortDoc() = 0;
};

}  // namespace core
