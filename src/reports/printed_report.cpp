#include "reports/printed_report.h"

#include <string>

namespace reports {

namespace {

constexpr const char* kProgress = "Printing the report: ";

// Clears a flag however the scope is left.
struct FlagReset {
  bool& flag;
  ~FlagReset() { flag = false; }
};

}  // namespace

void PrintedReport::PrintReport() {
  // The pending events of a report being printed may ask for another: that one does nothing.
  if (printing_) return;
  if (!ReportDrawer::AnySelected(selected_)) {
    dialogs_.MessageBox(kNoFileSelected);
    return;
  }
  printing_ = true;
  FlagReset reset{printing_};
  const std::string notice = notice_.Text();
  bool told = false;
  const std::string last = ReportDrawer::LastSelected(selected_);
  const std::string proposed = file_.ProposedFor(last);
  // Made before the print dialog, which refuses a file whose folder is missing; why it could
  // not be made is told below, when the page goes there.
  file_.MakeFolderOf(proposed);
  core::PrintOutcome started = printer_.StartDoc(last, proposed);
  if (started && !started.file.empty() && !SettleFile(started)) return;
  if (started) {
    int drawn = drawer_.Draw(printer_.Page(), nullptr, [this, &told](int taken, int total) {
      told = true;
      notice_.SetText(kProgress + std::to_string(taken) + " of " + std::to_string(total) +
                      " files drawn...");
    });
    if (drawn == 0) {
      // A page without any of the files (each was said to be unreadable) is no report: none
      // goes out, and the selection stays for another try.
      printer_.AbortDoc();
      if (told) notice_.SetText(notice);
      return;
    }
    if (told) notice_.SetText(std::string(kProgress) + "sending the page...");
    core::PrintOutcome ended = printer_.EndDoc();
    if (ended) {
      selected_.fill({});
      notice_.SetText("Report " + ended.text + ".");
      return;
    }
    started = ended;
  }
  // Nothing went out: the notice is what it was, unless news came meanwhile.
  if (told && notice_.Text().rfind(kProgress, 0) == 0) notice_.SetText(notice);
  const char* what = started.kind == core::PrintOutcome::Kind::Cancelled
                         ? "The report was not printed: "
                         : "The report could not be printed: ";
  dialogs_.MessageBox(what + started.text + ". The selected files are kept.");
}

bool PrintedReport::SettleFile(core::PrintOutcome& started) {
  if (core::FileResult folder = file_.MakeFolderOf(started.file); !folder) {
    printer_.AbortDoc();
    started = {core::PrintOutcome::Kind::Failed,
               "the folder " + file_.FolderOf(started.file) + " cannot be made (" +
                   folder.message + ")",
               {}, false};
    return true;
  }
  if (started.replaceAgreed || file_.MayWrite(started.file)) return true;
  printer_.AbortDoc();
  notice_.SetText("The report was not saved: " + started.file + " is kept as it was.");
  return false;
}

}  // namespace reports
