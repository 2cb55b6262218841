#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/condition_list.h"
#include "core/platform/file_system.h"

namespace records {

// A finished test that the leak folder could not take, under the name it was given.
struct WaitingTest {
  std::string name;
  std::string contents;
};

// Where finished tests go when the leak folder cannot take them, so that none is lost without
// the operator deciding it: unsaved/ beside the configuration file, else a queue in memory
// that is written out, oldest first, as soon as the leak folder or unsaved/ takes files again.
// Both stand in the condition list while they hold tests.
class UnsavedTests {
 public:
  static constexpr const char* kFolder = "unsaved";
  static constexpr std::size_t kRoomInMemory = 5000;
  static constexpr const char* kUnsavedCondition = "unsaved";
  static constexpr const char* kWaitingCondition = "waiting";
  static constexpr double kRetrySeconds = 5;

  enum class Kept { InUnsavedFolder, InMemory, Nowhere };

  UnsavedTests(core::FileSystem& files, const std::string& startDir,
               core::ConditionList& conditions);

  // Told of every test written into the leak folder from here.
  void OnWritten(std::function<void(const std::string& path, const std::string& contents)> a) {
    written_ = std::move(a);
  }

  // Keeps a test the leak folder could not take (`why`); `where` says where it went.
  Kept Keep(const WaitingTest& test, const std::string& why, std::string& where);
  // Writes the tests waiting in memory, oldest first, to the leak folder or else unsaved/;
  // stops at the first that neither takes.
  void Retry();
  // On the program's tick: Retry every few seconds while tests wait (`now` in seconds since
  // midnight).
  void Tick(double now);
  // Moves the tests in unsaved/ into the leak folder, each under its own name.
  void MoveToLeakFolder();
  // At shut-down: every test waiting in memory to the first of `folders` that takes it. Gives
  // the names that none took; they go on waiting.
  std::vector<std::string> WriteAllTo(const std::vector<std::string>& folders);

  std::size_t Waiting() const { return memory_.size(); }
  // The names held outside the leak folder (in unsaved/ and in memory).
  std::vector<std::string> HeldNames() const;
  // Shows in the condition list what waits in unsaved/ and in memory.
  void ShowConditions();

 private:
  std::string Folder() const;
  std::string In(const std::string& folder, const std::string& name) const;
  core::FileResult WriteNew(const std::string& folder, const std::string& name,
                            const std::string& contents);
  std::vector<std::string> FilesInFolder() const;

  core::FileSystem& files_;
  const std::string& startDir_;
  core::ConditionList& conditions_;
  std::deque<WaitingTest> memory_;
  std::string lastProblem_;
  double lastTry_ = -1;
  std::function<void(const std::string&, const std::string&)> written_;
};

}  // namespace records
