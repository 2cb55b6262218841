#pragma once

#include <string>
#include <system_error>
#include <vector>

#include "core/platform/durable_write.h"

namespace support {

// The machine's own disk, but new files under the refused folders fail with `error`, as on a
// full disk (ENOSPC) or a read-only one (EROFS), even for root, who ignores permissions.
class RefusingDisk : public core::FileCalls {
 public:
  std::errc error = std::errc::no_space_on_device;
  std::vector<std::string> refused;  // folders; empty: the disk takes everything

  std::error_code Create(const std::string& path, int& handle) override {
    for (const std::string& folder : refused) {
      if (path.compare(0, folder.size(), folder) == 0) return std::make_error_code(error);
    }
    return core::SystemFileCalls().Create(path, handle);
  }
  std::error_code Write(int handle, const char* data, std::size_t size) override {
    return core::SystemFileCalls().Write(handle, data, size);
  }
  std::error_code Sync(int handle) override { return core::SystemFileCalls().Sync(handle); }
  std::error_code Close(int handle) override { return core::SystemFileCalls().Close(handle); }
  std::error_code Rename(const std::string& from, const std::string& to) override {
    return core::SystemFileCalls().Rename(from, to);
  }
  std::error_code OpenFolder(const std::string& path, int& handle) override {
    return core::SystemFileCalls().OpenFolder(path, handle);
  }
  void Remove(const std::string& path) override { core::SystemFileCalls().Remove(path); }
};

}  // namespace support
