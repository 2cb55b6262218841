#pragma once

#include <cstddef>
#include <string>
#include <system_error>

namespace core {

// The operating system's calls a durable write makes, so that a test can stand in a disk that
// forgets what was not flushed (a power cut) and see that nothing the program counts as
// written is lost. Each returns an error code, empty on success.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  // Creates or truncates `path` for writing; the handle goes into `handle`.
  virtual std::error_code Create(const std::string& path, int& handle) = 0;
  virtual std::error_code Write(int handle, const char* data, std::size_t size) = 0;
  // Flushes the file's data, or a folder's entries, to the disk.
  virtual std::error_code Sync(int handle) = 0;
  virtual std::error_code Close(int handle) = 0;
  virtual std::error_code Rename(const std::string& from, const std::string& to) = 0;
  virtual std::error_code OpenFolder(const std::string& path, int& handle) = 0;
  virtual void Remove(const std::string& path) = 0;
};

// The real calls of this machine.
FileCalls& SystemFileCalls();

// Writes `contents` beside `target`, flushes it to the disk, puts it in place of `target` and
// flushes the folder, so that after a power cut `target` holds either its old contents or the
// new ones, whole. A failed write leaves `target` as it was.
std::error_code WriteDurably(FileCalls& calls, const std::string& target,
                             const std::string& contents);

}  // namespace core
