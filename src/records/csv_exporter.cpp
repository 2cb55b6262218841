#include "records/csv_exporter.h"

#include <string>

#include "records/csv_export.h"
#include "records/test_file_writer.h"

namespace records {

namespace {

constexpr const char* kProgress = "Exporting as CSV: ";

// Clears a flag however the scope is left.
struct FlagReset {
  bool& flag;
  ~FlagReset() { flag = false; }
};

}  // namespace

CsvExporter::CsvExporter(const SelectedFiles& selected, const TestSaver& saver,
                         core::Dialogs& dialogs, core::FileSystem& files, core::TextBox& notice,
                         std::function<void()> pendingEvents)
    : selected_(selected),
      saver_(saver),
      dialogs_(dialogs),
      files_(files),
      notice_(notice),
      pendingEvents_(std::move(pendingEvents)) {}

void CsvExporter::ExportCsv_Click() {
  // The pending events of an export may choose the item again: that one does nothing.
  if (exporting_) return;
  exporting_ = true;
  FlagReset reset{exporting_};
  // The files chosen when the export began, whatever the operator confirms meanwhile.
  std::vector<std::string> chosen;
  for (const std::string& path : selected_) {
    if (!path.empty()) chosen.push_back(path);
  }
  const std::string notice = notice_.Text();
  std::vector<std::string> written;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    if (i > 0) {
      notice_.SetText(kProgress + std::to_string(i) + " of " + std::to_string(chosen.size()) +
                      " files...");
      if (pendingEvents_) pendingEvents_();
    }
    if (auto test = Read(chosen[i])) {
      if (auto csv = Export(chosen[i], *test)) written.push_back(*csv);
    }
  }
  if (chosen.empty()) {
    // The chart memory goes through the file format, so it reads exactly as its saved file
    // will; only where its recording began is known here and not in the file.
    std::string source = files_.CurrentDir() + files_.Separator() + kChartMemoryName;
    const trend::ChartMemory& memory = saver_.Memory();
    std::optional<std::size_t> first;
    if (memory.ChartWrapped) first = static_cast<std::size_t>(memory.ChartIndex);
    if (auto csv = Export(source, ReadTestFile(FormatTestFile(saver_.CurrentTest())), first)) {
      written.push_back(*csv);
    }
  }
  if (written.empty()) {
    // Nothing went out: the notice is what it was, unless news came meanwhile.
    if (notice_.Text().rfind(kProgress, 0) == 0) notice_.SetText(notice);
    return;
  }
  std::string list;
  for (const std::string& path : written) list += (list.empty() ? "" : ", ") + path;
  notice_.SetText("Exported as CSV: " + list);
}

std::optional<StoredTestFile> CsvExporter::Read(const std::string& path) {
  std::string why = "it cannot be opened";
  if (std::optional<std::string> text = files_.ReadFile(path)) {
    try {
      return ReadTestFile(*text);
    } catch (const TestFileError& error) {
      why = error.what();
    }
  }
  dialogs_.MessageBox(path + " cannot be exported: " + why + ".");
  return std::nullopt;
}

std::optional<std::string> CsvExporter::Export(const std::string& source,
                                               const StoredTestFile& test,
                                               std::optional<std::size_t> firstRecorded) {
  std::size_t cut = source.find_last_of(files_.Separator());
  std::string folder = source.substr(0, cut) + files_.Separator() + kFolder;
  std::string name = source.substr(cut + 1) + ".csv";
  std::string target = folder + files_.Separator() + name;
  core::FileResult result;
  if (!files_.DirExists(folder)) result = files_.MakeDir(folder);
  if (result && files_.PathExists(target) &&
      !dialogs_.AskYesNo(name + " already exists. Replace it?", kTitle)) {
    return std::nullopt;
  }
  if (result) {
    result = files_.WriteFileReplacing(target,
                                       FormatTestCsv(test, source.substr(cut + 1), firstRecorded));
  }
  if (!result) {
    dialogs_.MessageBox(target + " could not be written: " + result.message + ".");
    return std::nullopt;
  }
  return target;
}

}  // namespace records
