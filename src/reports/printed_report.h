#pragma once

#include <functional>

#include "core/platform/dialogs.h"
#include "core/platform/file_system.h"
#include "core/platform/printer.h"
#include "core/text_box.h"
#include "records/selected_files.h"
#include "reports/report_drawer.h"
#include "reports/report_file.h"

namespace reports {

// Print_Click and cmdPrint_Click: the report of the selected files on one printer page, or in
// a file (proposed in reports/ beside the last test, or the one the operator chose in the print
// dialog). The selection is emptied once the page has gone; when nothing was printed (a
// cancelled print dialog, a printer that refuses the job, a folder that cannot be made) it is
// kept and a message says why. A report file that is there already is replaced only when the
// operator says so; "No" writes nothing and the notice line says so. The notice line shows how
// far a report of several files has come; one report is printed at a time.
class PrintedReport {
 public:
  static constexpr const char* kNoFileSelected =
      "No File Selected, File Must Be Loaded Before Printing";

  PrintedReport(ReportDrawer& drawer, records::SelectedFiles& selected, core::Printer& printer,
                core::Dialogs& dialogs, core::FileSystem& files, core::TextBox& notice)
      : drawer_(drawer),
        selected_(selected),
        printer_(printer),
        dialogs_(dialogs),
        notice_(notice),
        file_(files, dialogs) {}

  void Print_Click() { PrintReport(); }
  void PrintReport();

 private:
  // Settles the file `started` names: its folder is made when missing (else `started` becomes
  // the failure to tell) and a file there is replaced only if the operator agrees. False when
  // the operator keeps it: the document is dropped and the notice line says so.
  bool SettleFile(core::PrintOutcome& started);

  ReportDrawer& drawer_;
  records::SelectedFiles& selected_;
  core::Printer& printer_;
  core::Dialogs& dialogs_;
  core::TextBox& notice_;
  ReportFile file_;
  bool printing_ = false;
};

}  // namespace reports
