#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/menu_item.h"
#include "core/platform/clock.h"
#include "core/platform/dialogs.h"
#include "core/platform/file_system.h"

namespace records {

// MakeTestFileName and its FileExtensionNumber, kept for the whole run. Names are month, day,
// test series, "." and the extension number. A proposed number is above every number the name
// already has, in the leak folder or held elsewhere (tests that went to unsaved/ or wait in
// memory): one name is never given to two tests, and within a day the numbers of a series rise
// with time, so the highest number is the latest test.
class TestFileNamer {
 public:
  TestFileNamer(const core::MenuItem& automatic, const core::Clock& clock, core::Dialogs& dialogs,
                const core::FileSystem& files)
      : automatic_(automatic), clock_(clock), dialogs_(dialogs), files_(files) {}

  static constexpr const char* kReplaceTitle = "Save Test Data";

  // The names of tests kept outside the leak folder.
  void HeldElsewhere(std::function<std::vector<std::string>()> names) {
    heldElsewhere_ = std::move(names);
  }

  // The name of the next test file for `testSeries`, relative to the leak folder; empty when
  // the operator cancels the prompt, refuses to replace a file or types a name part that is
  // not allowed. Asks nothing in the automatic retriggering mode.
  std::string MakeTestFileName(const std::string& testSeries);

  const std::string& FileExtensionNumber() const { return fileExtensionNumber_; }
  // A test was written (or kept) under `name`: later tests of its name go above its number,
  // whoever chose it.
  void NameUsed(const std::string& name);
  // Gives the last number back (to empty below 2), so the next name proposes it again: for a
  // cancelled prompt and for a save that wrote nothing.
  void GiveBackNumber();

 private:
  std::string Base(const std::string& testSeries) const;
  std::string NextFreeNumber(const std::string& base);
  std::string Cancelled();
  bool Exists(const std::string& name) const;
  double HighestTaken(const std::string& base);

  const core::MenuItem& automatic_;
  const core::Clock& clock_;
  core::Dialogs& dialogs_;
  const core::FileSystem& files_;
  std::string fileExtensionNumber_;
  std::function<std::vector<std::string>()> heldElsewhere_;
  // The highest number each name had when it was first used in this run, by folder and name:
  // a leak folder of many thousand tests is looked through once, not at every test.
  std::map<std::string, double> highestTaken_;
};

}  // namespace records
