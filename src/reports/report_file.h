#pragma once

#include <string>

#include "core/platform/dialogs.h"
#include "core/platform/file_system.h"

namespace reports {

// The file a report printed to a file goes to: reports/ beside its last test, named after it
// ("1208A1.3" gives reports/1208A1.3.pdf), so the file list the operator picks tests from holds
// tests only. The folder is made before the print dialog proposes the file there; a report
// that is there already is replaced only when the operator says so.
class ReportFile {
 public:
  static constexpr const char* kFolder = "reports";
  static constexpr const char* kTitle = "Print File";

  ReportFile(core::FileSystem& files, core::Dialogs& dialogs) : files_(files), dialogs_(dialogs) {}

  std::string ProposedFor(const std::string& lastTest) const;
  // The folder `file` goes in.
  std::string FolderOf(const std::string& file) const;
  // Makes the folder of `file` when it is missing (one level: its parent must be there).
  core::FileResult MakeFolderOf(const std::string& file);
  // True when nothing is at `file`, or the operator agrees to replace what is.
  bool MayWrite(const std::string& file);

 private:
  core::FileSystem& files_;
  core::Dialogs& dialogs_;
};

}  // namespace reports
