#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/platform/file_system.h"

namespace records {

// Reads what a folder holds (its subfolders and its test files, not the reports and exports
// made from them) on a thread of its own, so that a folder of many thousand test files never
// holds the user-interface thread. The newest request wins: the listing of a folder asked for
// before it is dropped. The worker only reads the file system and hands its listing over; the
// caller takes it between events.
class FolderReader {
 public:
  struct Listing {
    std::string folder;
    std::vector<std::string> folders;
    std::vector<std::string> files;
  };

  // `files` must answer ListDirs and ListFiles of an absolute path from any thread.
  explicit FolderReader(const core::FileSystem& files) : files_(files) {}
  FolderReader(const FolderReader&) = delete;
  FolderReader& operator=(const FolderReader&) = delete;
  ~FolderReader();

  // Asks for the listing of `folder`, an absolute path.
  void Request(const std::string& folder);
  // A request has not been taken yet.
  bool Pending() const;
  // The listing of the newest request once it is read, waiting for it at most `wait`.
  std::optional<Listing> Take(std::chrono::milliseconds wait = std::chrono::milliseconds(0));

 private:
  void Run();

  const core::FileSystem& files_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;   // a request came, or the reader stops
  std::condition_variable ready_;  // a listing is read
  std::optional<std::string> request_;
  std::optional<Listing> listing_;
  std::uint64_t asked_ = 0;  // requests made
  std::uint64_t read_ = 0;   // the request the listing answers
  std::uint64_t taken_ = 0;  // the request whose listing was taken
  bool stopping_ = false;
  std::thread thread_;  // started by the first request
};

}  // namespace records
