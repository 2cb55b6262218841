/*
 * Keeps finished tests that the leak folder refused. Keep first tries unsaved/ under the start
 * directory, then a bounded queue in memory, and if both fail the test is reported as kept
 * nowhere. Tick calls Retry at most every kRetrySeconds, and Retry empties the queue oldest first
 * into the current directory or else unsaved/. MoveToLeakFolder copies each file in unsaved/ into
 * the current directory and removes it only after its copy is written. Each call that changes what
 * is held ends in ShowConditions, which raises or clears the two conditions.
 */
#include "records/unsaved_tests.h"

#include <algorithm>

namespace records {
namespace {

std::string Tests(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " test" : " tests");
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

UnsavedTests::UnsavedTests(core::FileSystem& files, const std::string& startDir,
                           core::ConditionList& conditions)
    : files_(files), startDir_(startDir), conditions_(conditions) {}

std::string UnsavedTests::Folder() const { return In(startDir_, kFolder); }

std::string UnsavedTests::In(const std::string& folder, const std::string& name) const {
  return folder + files_.Separator() + name;
}

// A test is written only under a name that no other file has there: it never replaces one.
core::FileResult UnsavedTests::WriteNew(const std::string& folder, const std::string& name,
                                        const std::string& contents) {
  // The checks run in a chain from a default FileResult: each step runs only while the steps
  // before it succeeded, and the first failure is what gets returned.
  core::FileResult result;
  if (!files_.DirExists(folder)) result = files_.MakeDir(folder);
  // A name that is already taken fails before anything is written, so an earlier test with the
  // same name is never overwritten.
  if (result && files_.PathExists(In(folder, name))) {
    result = {core::FileError::Other, In(folder, name) + " already exists"};
  }
  if (result) result = files_.WriteFileReplacing(In(folder, name), contents);
  return result;
}

UnsavedTests::Kept UnsavedTests::Keep(const WaitingTest& test, const std::string& why,
                                      std::string& where) {
  Kept kept = Kept::InUnsavedFolder;
  core::FileResult result = WriteNew(Folder(), test.name, test.contents);
  if (result) {
    where = In(Folder(), test.name);
  } else if (memory_.size() < kRoomInMemory) {
    kept = Kept::InMemory;
    memory_.push_back(test);
    lastProblem_ = result.message;
    where = why + " Nor could it be saved to " + Folder() + ": " + result.message + ".";
  } else {
    kept = Kept::Nowhere;
    where = why + " Nor could it be saved to " + Folder() + ": " + result.message + ".";
  }
  ShowConditions();
  return kept;
}

void UnsavedTests::Retry() {
  if (memory_.empty()) return;
  // Written_ is told only of writes to the leak folder. The first test that neither folder takes
  // stops the loop, so it and every newer test stay queued in their original order.
  while (!memory_.empty()) {
    const WaitingTest& test = memory_.front();
    std::string leakFolder = files_.CurrentDir();
    core::FileResult result = WriteNew(leakFolder, test.name, test.contents);
    if (result) {
      if (written_) written_(In(leakFolder, test.name), test.contents);
    } else if (!WriteNew(Folder(), test.name, test.contents)) {
      // The stored problem is the leak folder's error, not the error from unsaved/.
      lastProblem_ = result.message;
      break;
    }
    memory_.pop_front();
  }
  ShowConditions();
}

void UnsavedTests::Tick(double now) {
  if (memory_.empty()) return;
  // A clock that went back (midnight) counts as due.
  if (lastTry_ >= 0 && now >= lastTry_ && now - lastTry_ < kRetrySeconds) return;
  lastTry_ = now;
  Retry();
}

void UnsavedTests::MoveToLeakFolder() {
  std::string leakFolder = files_.CurrentDir();
  for (const std::string& name : FilesInFolder()) {
    std::optional<std::string> contents = files_.ReadFile(In(Folder(), name));
    // A file that cannot be read, or cannot be written new (its name already exists in the leak
    // folder), stays in unsaved/ for a later move.
    if (!contents || !WriteNew(leakFolder, name, *contents)) continue;
    files_.RemoveFile(In(Folder(), name));
    if (written_) written_(In(leakFolder, name), *contents);
  }
  // After the files, the queue in memory is flushed as well.
  Retry();
  ShowConditions();
}

std::vector<std::string> UnsavedTests::WriteAllTo(const std::vector<std::string>& folders) {
  std::deque<WaitingTest> left;
  std::vector<std::string> names;
  for (WaitingTest& test : memory_) {
    // any_of stops at the first folder that takes the test; empty folder strings are skipped.
    bool written = std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
      return !folder.empty() && WriteNew(folder, test.name, test.contents);
    });
    if (written) continue;
    names.push_back(test.name);
    left.push_back(std::move(test));
  }
  memory_ = std::move(left);
  ShowConditions();
  return names;
}

std::vector<std::string> UnsavedTests::HeldNames() const {
  std::vector<std::string> names = FilesInFolder();
  for (const WaitingTest& test : memory_) names.push_back(test.name);
  return names;
}

std::vector<std::string> UnsavedTests::FilesInFolder() const {
  std::vector<std::string> names;
  for (std::string& name : files_.ListFiles(Folder())) {
    if (!EndsWith(name, ".part")) names.push_back(std::move(name));  // a write cut short
  }
  return names;
}

void UnsavedTests::ShowConditions() {
  // The count comes from listing the folder on each call, so any file in it counts, not just those
  // written here.
  std::size_t inFolder = FilesInFolder().size();
  if (inFolder == 0) {
    conditions_.Clear(kUnsavedCondition);
  } else {
    conditions_.Raise(kUnsavedCondition, core::Severity::Warning,
                      Tests(inFolder) + " wait in " + Folder() +
                          ": the leak folder could not take them.",
                      {{"Move to Leak Folder", [this] { MoveToLeakFolder(); }}}, Folder());
  }
  if (memory_.empty()) {
    conditions_.Clear(kWaitingCondition);
  } else {
    // Tests waiting in memory raise an Alarm, while files in unsaved/ raise only a Warning.
    conditions_.Raise(kWaitingCondition, core::Severity::Alarm,
                      Tests(memory_.size()) + " finished, not yet written, wait in memory: " +
                          "neither the leak folder nor " + Folder() + " takes files (" +
                          lastProblem_ + "). They are written as soon as one does.",
                      {{"Retry Now", [this] { Retry(); }}});
  }
}

}  // namespace records
