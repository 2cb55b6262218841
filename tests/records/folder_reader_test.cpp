// The folder reader lists on its worker and hands over only the listing of the folder asked
// for last, however the worker and the requests interleave.
#include "records/folder_reader.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "core/platform/local_file_system.h"
#include "records_rig.h"
#include "session/temp_folder.h"

namespace records_test {
namespace {

using namespace std::chrono_literals;

// A disk whose listing of one folder waits until the test lets it go on.
class HeldFolder : public core::LocalFileSystem {
 public:
  HeldFolder(const std::string& root, std::string held)
      : LocalFileSystem(root, root), held_(std::move(held)) {}

  std::vector<std::string> ListFiles(const std::string& path) const override {
    if (path == held_) {
      std::unique_lock lock(mutex_);
      reached_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_; });
    }
    return LocalFileSystem::ListFiles(path);
  }
  void WaitUntilReached() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return reached_; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  bool Released() const {
    std::lock_guard lock(mutex_);
    return released_;
  }

 private:
  std::string held_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  mutable bool reached_ = false;
  bool released_ = false;
};

TEST(FolderReader, OnlyTheFolderAskedForLastIsHandedOver) {
  session::TempFolder root{false};
  fs::path slow = root.Path() / "slow";
  fs::path quick = root.Path() / "quick";
  fs::create_directories(slow / "sub");
  fs::create_directories(quick);
  WriteWhole(slow / "1208A1.1", "x");
  WriteWhole(quick / "1107B.1", "x");
  HeldFolder disk(root.Path().string(), slow.string());
  records::FolderReader reader(disk);
  EXPECT_FALSE(reader.Pending());

  reader.Request(slow.string());
  disk.WaitUntilReached();
  EXPECT_TRUE(reader.Pending());
  EXPECT_EQ(reader.Take(), std::nullopt);
  reader.Request(quick.string());
  disk.Release();

  std::optional<records::FolderReader::Listing> listing = reader.Take(5s);
  ASSERT_TRUE(listing);
  EXPECT_EQ(listing->folder, quick.string());
  EXPECT_EQ(listing->files, std::vector<std::string>{"1107B.1"});
  EXPECT_FALSE(reader.Pending());
  EXPECT_EQ(reader.Take(50ms), std::nullopt);

  reader.Request(slow.string());
  listing = reader.Take(5s);
  ASSERT_TRUE(listing);
  EXPECT_EQ(listing->folders, std::vector<std::string>{"sub"});
  EXPECT_EQ(listing->files, std::vector<std::string>{"1208A1.1"});
}

// The program may end while a folder is read: the reader waits for its worker, never leaves
// it reading into a reader that is gone.
TEST(FolderReader, AReaderEndedWhileItsWorkerReadsWaitsForIt) {
  session::TempFolder root{false};
  HeldFolder disk(root.Path().string(), root.Path().string());
  auto reader = std::make_unique<records::FolderReader>(disk);
  reader->Request(root.Path().string());
  disk.WaitUntilReached();
  std::thread release([&disk] {
    std::this_thread::sleep_for(50ms);
    disk.Release();
  });
  reader.reset();
  EXPECT_TRUE(disk.Released());
  release.join();
}

}  // namespace
}  // namespace records_test
