/*
 * Builds test file names as date, series, "." and a number, and asks for the number unless
 * automatic mode is checked. NextFreeNumber starts above both the running counter and
 * HighestTaken, which looks through the current folder and the names held elsewhere once per
 * folder and base. NameUsed raises that remembered highest, and GiveBackNumber steps the counter
 * down when no file came of it.
 */
#include "records/test_file_namer.h"

#include <algorithm>
#include <cstdio>

#include "core/numbers.h"
#include "records/safe_text.h"

namespace records {

std::string TestFileNamer::MakeTestFileName(const std::string& testSeries) {
  std::string base = Base(testSeries);
  fileExtensionNumber_ = NextFreeNumber(base);
  if (automatic_.Checked()) return base + "." + fileExtensionNumber_;

  std::string answer = dialogs_.InputBox(
      "File will be saved to today's date, " + base + ".N where N is file extension number and " +
          base + " is the file name (today's date)",
      "Add File Extension Number To " + base + ".", fileExtensionNumber_);
  // An empty answer counts as a cancel, and the proposed number is given back.
  if (answer.empty()) return Cancelled();
  if (FieldSafe(answer) != answer || answer.find_first_of("/\\") != std::string::npos) {
    dialogs_.MessageBox("\"" + answer +
                        "\" cannot be a file extension: it must not hold \"/\", \"\\\", " +
                        "quotes or control characters. The test was not saved.");
    return Cancelled();
  }
  std::string name = base + "." + answer;
  // Only a typed number can hit an existing file, since the proposed one already skipped every
  // file that exists.
  if (Exists(name) && !dialogs_.AskYesNo(name + " already exists. Replace it?", kReplaceTitle)) {
    return Cancelled();
  }
  return name;
}

std::string TestFileNamer::Base(const std::string& testSeries) const {
  core::CalendarDate today = clock_.Today();
  char monthDay[32];
  // Month and day as two digits each: 3 March with series "A1" gives "0303A1".
  std::snprintf(monthDay, sizeof monthDay, "%02d%02d", today.month, today.day);
  return monthDay + testSeries;
}

// The counter's next number, above every number the name has, past every file that exists.
std::string TestFileNamer::NextFreeNumber(const std::string& base) {
  // Counter "4" with 7 the highest taken gives 8; if "0303A1.8" exists, 9 is tried next.
  double number = std::max(core::NumericValue(fileExtensionNumber_), HighestTaken(base)) + 1;
  while (Exists(base + "." + core::NumberText(number))) ++number;
  return core::NumberText(number);
}

double TestFileNamer::HighestTaken(const std::string& base) {
  // The folder is part of the key, so a new leak folder is looked through once on its own.
  std::string key = files_.CurrentDir() + '\n' + base;
  auto known = highestTaken_.find(key);
  if (known != highestTaken_.end()) return known->second;
  const std::string prefix = base + ".";
  std::vector<std::string> names = files_.ListNamesStartingWith(files_.CurrentDir(), prefix);
  if (heldElsewhere_) {
    std::vector<std::string> held = heldElsewhere_();
    names.insert(names.end(), held.begin(), held.end());
  }
  double highest = 0;
  for (const std::string& name : names) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string extension = name.substr(prefix.size());
    // Only extensions made wholly of digits count; "0303A1.7b" is skipped.
    if (extension.find_first_not_of("0123456789") != std::string::npos) continue;
    highest = std::max(highest, core::NumericValue(extension));
  }
  highestTaken_[key] = highest;
  return highest;
}

void TestFileNamer::NameUsed(const std::string& name) {
  std::size_t point = name.rfind('.');
  if (point == std::string::npos) return;
  std::string extension = name.substr(point + 1);
  if (extension.empty() || extension.find_first_not_of("0123456789") != std::string::npos) return;
  // Keyed like HighestTaken, by the current folder and the name before its last ".".
  double& highest = highestTaken_[files_.CurrentDir() + '\n' + name.substr(0, point)];
  highest = std::max(highest, core::NumericValue(extension));
}

void TestFileNamer::GiveBackNumber() {
  double number = core::NumericValue(fileExtensionNumber_);
  // Counter "5" becomes "4"; "1" becomes empty, so the next proposal rests on HighestTaken alone.
  fileExtensionNumber_ = number > 1 ? core::NumberText(number - 1) : std::string();
}

std::string TestFileNamer::Cancelled() {
  GiveBackNumber();
  return {};
}

bool TestFileNamer::Exists(const std::string& name) const { return files_.FileExists(name); }

}  // namespace records
