/*
 * Checks WriteDurably against ForgetfulDisk, a FileCalls double in which each name maps to an
 * index into a list of inodes. Writes land in an inode's cached text, syncing a file handle copies
 * that text to its durable copy, and syncing a folder handle makes the current name map durable.
 * AfterPowerCut reads only durable names and durable contents. So a file or rename survives only
 * if both the data and the folder were synced, and a failed write must leave the old durable file
 * in place.
 */
#include "core/platform/durable_write.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace core {
namespace {

// One folder on a disk with a write cache: file data reaches the disk only when the file is
// flushed, and names (creations, renames) only when the folder is. A power cut keeps what
// reached the disk and forgets the rest.
class ForgetfulDisk : public FileCalls {
 public:
  // A seeded file counts as already on disk: both copies of its contents and both name maps hold
  // it.
  void Seed(const std::string& name, const std::string& contents) {
    inodes_.push_back({contents, contents});
    names_[name] = durableNames_[name] = static_cast<int>(inodes_.size()) - 1;
  }
  // The disk is full after this many more bytes.
  void FillAfter(std::size_t bytes) { room_ = bytes; }

  std::map<std::string, std::string> AfterPowerCut() const {
    std::map<std::string, std::string> files;
    // A name never made durable is absent; a durable name whose data was never flushed shows the
    // durable text, which may be empty.
    for (const auto& [name, inode] : durableNames_) files[name] = inodes_[inode].durable;
    return files;
  }

  std::error_code Create(const std::string& path, int& handle) override {
    inodes_.push_back({});
    names_[path] = static_cast<int>(inodes_.size()) - 1;
    handle = NewHandle(names_[path]);
    return {};
  }
  std::error_code Write(int handle, const char* data, std::size_t size) override {
    // An unset room_ means no limit; a write larger than what is left fails whole and appends
    // nothing.
    if (room_ && size > *room_) return std::make_error_code(std::errc::no_space_on_device);
    if (room_) *room_ -= size;
    inodes_[handles_.at(handle)].cached.append(data, size);
    return {};
  }
  std::error_code Sync(int handle) override {
    int inode = handles_.at(handle);
    // A folder handle makes every current creation, rename and removal durable at once.
    if (inode == kFolder) {
      durableNames_ = names_;
    } else {
      inodes_[inode].durable = inodes_[inode].cached;
    }
    return {};
  }
  std::error_code Close(int handle) override {
    handles_.erase(handle);
    return {};
  }
  std::error_code Rename(const std::string& from, const std::string& to) override {
    // The new name takes the source's inode, replacing any file it named; only names_ changes, so
    // the rename is lost in a cut until the folder is synced.
    names_[to] = names_.at(from);
    names_.erase(from);
    return {};
  }
  std::error_code OpenFolder(const std::string&, int& handle) override {
    handle = NewHandle(kFolder);
    return {};
  }
  void Remove(const std::string& path) override { names_.erase(path); }

 private:
  // -1 is never an index into inodes_, so a handle mapped to it is always the folder.
  static constexpr int kFolder = -1;
  struct Inode {
    std::string cached;
    std::string durable;
  };
  int NewHandle(int inode) {
    handles_[++lastHandle_] = inode;
    return lastHandle_;
  }
  std::vector<Inode> inodes_;
  std::map<std::string, int> names_;
  std::map<std::string, int> durableNames_;
  std::map<int, int> handles_;
  // The first handle NewHandle gives out is 3.
  int lastHandle_ = 2;
  std::optional<std::size_t> room_;
};

TEST(DurableWriteTest, WhatWasWrittenSurvivesAPowerCut) {
  ForgetfulDisk disk;
  disk.Seed("/leak/1211A1.3", "old test");
  ASSERT_FALSE(WriteDurably(disk, "/leak/1211A1.3", "new test"));
  // A name with no earlier copy, so its creation must reach the disk through a folder sync.
  ASSERT_FALSE(WriteDurably(disk, "/leak/1211A1.4", "next test"));

  std::map<std::string, std::string> expected = {{"/leak/1211A1.3", "new test"},
                                                 {"/leak/1211A1.4", "next test"}};
  EXPECT_EQ(disk.AfterPowerCut(), expected);
}

TEST(DurableWriteTest, AFullDiskLeavesTheOldFileAndNoPartOfTheNewOne) {
  ForgetfulDisk disk;
  disk.Seed("/leak/testconfig.txt", "3,10,8,1,1");
  disk.FillAfter(4);
  // The new text is 10 bytes against 4 left, so the first Write that carries it fails.
  std::error_code ec = WriteDurably(disk, "/leak/testconfig.txt", "3,25,8,1,1");
  EXPECT_EQ(ec, std::errc::no_space_on_device);
  std::map<std::string, std::string> expected = {{"/leak/testconfig.txt", "3,10,8,1,1"}};
  EXPECT_EQ(disk.AfterPowerCut(), expected);
}

}  // namespace
}  // namespace core
