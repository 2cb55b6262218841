#include "reports/report_file.h"

namespace reports {

std::string ReportFile::ProposedFor(const std::string& lastTest) const {
  const char separator = files_.Separator();
  // Without a folder (npos + 1 is 0) the whole text is the name.
  std::size_t cut = lastTest.find_last_of(separator) + 1;
  return lastTest.substr(0, cut) + kFolder + separator + lastTest.substr(cut) + ".pdf";
}

std::string ReportFile::FolderOf(const std::string& file) const {
  std::size_t cut = file.find_last_of(files_.Separator());
  if (cut == std::string::npos) return {};
  // The root keeps its separator: "/" is a folder, "" is not.
  return file.substr(0, cut == 0 ? 1 : cut);
}

core::FileResult ReportFile::MakeFolderOf(const std::string& file) {
  std::string folder = FolderOf(file);
  if (folder.empty() || files_.DirExists(folder)) return {};
  return files_.MakeDir(folder);
}

bool ReportFile::MayWrite(const std::string& file) {
  return !files_.PathExists(file) ||
         dialogs_.AskYesNo(file + " already exists. Replace it?", kTitle);
}

}  // namespace reports
