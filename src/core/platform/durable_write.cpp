/*
 * Replaces a file so that the target holds either its old contents or all of the new ones.
 * WriteDurably writes to target+".part", flushes and closes it, renames it over the target, then
 * flushes the folder. Every step goes through FileCalls, so the system calls can be swapped.
 * SystemFileCalls hands out a single static POSIX or Windows implementation.
 */
#include "core/platform/durable_write.h"

#include <cerrno>
#include <filesystem>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace core {
namespace {

// If errno is 0 it is reported as EIO, so a failed call never returns an empty error_code that
// would read as success.
std::error_code LastError() { return {errno ? errno : EIO, std::generic_category()}; }

#ifndef _WIN32
class SystemCalls : public FileCalls {
 public:
  std::error_code Create(const std::string& path, int& handle) override {
    // O_TRUNC empties a .part file left behind by an earlier failed write.
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return handle < 0 ? LastError() : std::error_code();
  }
  std::error_code Write(int handle, const char* data, std::size_t size) override {
    // A write may take fewer bytes than asked, so the loop carries on from where it stopped. EINTR
    // is retried, and a count of 0 is treated as an error so the loop cannot spin.
    while (size > 0) {
      ssize_t n = ::write(handle, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return LastError();
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return {};
  }
  std::error_code Sync(int handle) override {
    return ::fsync(handle) == 0 ? std::error_code() : LastError();
  }
  std::error_code Close(int handle) override {
    return ::close(handle) == 0 ? std::error_code() : LastError();
  }
  std::error_code Rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
  }
  std::error_code OpenFolder(const std::string& path, int& handle) override {
    handle = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return handle < 0 ? LastError() : std::error_code();
  }
  void Remove(const std::string& path) override { ::unlink(path.c_str()); }
};
#else
// Windows flushes a file with _commit; a folder's entries go with the rename itself.
class SystemCalls : public FileCalls {
 public:
  std::error_code Create(const std::string& path, int& handle) override {
    handle = ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, 0644);
    return handle < 0 ? LastError() : std::error_code();
  }
  std::error_code Write(int handle, const char* data, std::size_t size) override {
    // A single _write; any short count counts as a failure.
    int n = ::_write(handle, data, static_cast<unsigned>(size));
    return n == static_cast<int>(size) ? std::error_code() : LastError();
  }
  std::error_code Sync(int handle) override {
    // A negative handle counts as success, which turns the folder flush into a no-op here, since
    // OpenFolder hands back -1.
    return handle < 0 || ::_commit(handle) == 0 ? std::error_code() : LastError();
  }
  std::error_code Close(int handle) override {
    return handle < 0 || ::_close(handle) == 0 ? std::error_code() : LastError();
  }
  std::error_code Rename(const std::string& from, const std::string& to) override {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return ec;
  }
  std::error_code OpenFolder(const std::string&, int& handle) override {
    handle = -1;
    return {};
  }
  void Remove(const std::string& path) override { ::_unlink(path.c_str()); }
};
#endif

}  // namespace

FileCalls& SystemFileCalls() {
  static SystemCalls calls;
  return calls;
}

std::error_code WriteDurably(FileCalls& calls, const std::string& target,
                             const std::string& contents) {
  // For example, "settings.cfg" is first written as "settings.cfg.part".
  const std::string temporary = target + ".part";
  int file = -1;
  std::error_code ec = calls.Create(temporary, file);
  if (ec) return ec;
  ec = calls.Write(file, contents.data(), contents.size());
  if (!ec) ec = calls.Sync(file);
  // Close always runs, even after a failed write or sync, so the handle is released; its error is
  // reported only when nothing failed earlier.
  std::error_code closed = calls.Close(file);
  if (!ec) ec = closed;
  if (!ec) ec = calls.Rename(temporary, target);
  // After any failure the partial file is removed and the target is left as it was.
  if (ec) {
    calls.Remove(temporary);
    return ec;
  }
  // The new name lasts only once the folder's entries are on the disk as well. The file is in
  // place by now: a folder that cannot be flushed (some network shares) does not undo that.
  std::string folder = std::filesystem::path(target).parent_path().string();
  int dir = -1;
  // OpenFolder returns an error_code, so !ec means it opened. A bare file name has an empty
  // parent, so "." is used. The results of Sync and Close are ignored.
  if (!calls.OpenFolder(folder.empty() ? "." : folder, dir)) {
    calls.Sync(dir);
    calls.Close(dir);
  }
  return {};
}

}  // namespace core
