/*
 * Implements the program's file system over std::filesystem, resolving every relative path against
 * a working directory held in the object rather than the process. Standard error codes are folded
 * into the FileError kinds by one helper, and folder listings share one sorted lister that skips
 * hidden names. Writes go through the FileCalls given at construction; reads, listings and stats
 * go to the disk directly.
 */
#include "core/platform/local_file_system.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#ifndef _WIN32
#include <dirent.h>
#endif

#include "core/platform/mounted_volumes.h"

namespace core {
namespace fs = std::filesystem;

namespace {

// ENOENT and ENOTDIR become PathNotFound; permission, not-permitted and read-only become
// AccessDenied; anything else is Other, and the message is the code's own text.
FileResult FromErrorCode(const std::error_code& ec) {
  if (!ec) return {};
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) {
    return {FileError::PathNotFound, ec.message()};
  }
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
      ec == std::errc::read_only_file_system) {
    return {FileError::AccessDenied, ec.message()};
  }
  return {FileError::Other, ec.message()};
}

// Names of one kind only, folders or regular files, sorted; `failed` receives the error that
// stopped the walk, if any.
std::vector<std::string> SortedNames(const std::string& path, bool wantDirs,
                                     std::error_code* failed = nullptr) {
  std::vector<std::string> names;
  std::error_code ec;
  // A failure to open or to advance ends the loop, and the names gathered up to then are still
  // returned.
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    bool isDir = it->is_directory(typeEc);
    bool isFile = it->is_regular_file(typeEc);
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;  // hidden files are not listed
    if ((wantDirs && isDir) || (!wantDirs && isFile)) names.push_back(name);
  }
  if (failed) *failed = ec;
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

LocalFileSystem::LocalFileSystem(std::string workingDir, std::string homeDir, FileCalls& calls)
    : current_(std::move(workingDir)), home_(std::move(homeDir)), calls_(calls) {}

std::string LocalFileSystem::Resolve(const std::string& path) const {
  fs::path p(path);
  if (p.is_absolute()) return p.lexically_normal().string();
  // lexically_normal works on the text only: "a/./b/../c" under /w gives /w/a/c, with no link
  // followed and no check that it exists.
  return (fs::path(current_) / p).lexically_normal().string();
}

FileResult LocalFileSystem::ChangeDir(const std::string& path) {
  std::string target = Resolve(path);
  std::error_code ec;
  if (!fs::exists(target, ec)) return {FileError::PathNotFound, "path not found: " + target};
  if (!fs::is_directory(target, ec)) return {FileError::PathNotFound, "not a folder: " + target};
  // A folder we cannot enter or list is an access error, as a real chdir would report.
  fs::directory_iterator probe(target, ec);
  if (ec) return {FileError::AccessDenied, ec.message()};
  current_ = target;
  while (current_.size() > 1 && current_.back() == Separator()) current_.pop_back();
  return {};
}

bool LocalFileSystem::DirExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_directory(Resolve(path), ec);
}

FileResult LocalFileSystem::MakeDir(const std::string& path) {
  std::error_code ec;
  fs::create_directory(Resolve(path), ec);  // one level: the parent must exist
  return FromErrorCode(ec);
}

// The home folder first, the stand-in for "C:\", then the mounted volumes.
std::vector<std::string> LocalFileSystem::ListDrives() const {
  std::vector<std::string> drives{RootFolder()};
  for (const std::string& volume : MountedVolumes()) {
    // The home folder is skipped here when it is also a mounted volume, so it is listed only once.
    if (volume != RootFolder()) drives.push_back(volume);
  }
  return drives;
}

std::vector<std::string> LocalFileSystem::ListDirs(const std::string& path) const {
  return SortedNames(Resolve(path), true);
}

std::vector<std::string> LocalFileSystem::ListFiles(const std::string& path) const {
  return SortedNames(Resolve(path), false);
}

std::optional<std::vector<std::string>> LocalFileSystem::ListFilesIfReadable(
    const std::string& path) const {
  std::error_code failed;
  std::vector<std::string> names = SortedNames(Resolve(path), false, &failed);
  // A listing cut short by an error is dropped whole rather than passed off as the folder's
  // contents.
  if (failed) return std::nullopt;
  return names;
}

bool LocalFileSystem::FileExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_regular_file(Resolve(path), ec);
}

bool LocalFileSystem::PathExists(const std::string& path) const {
  std::error_code ec;
  fs::file_status status = fs::symlink_status(Resolve(path), ec);
  // A path that cannot even be looked at (a folder on the way without rights) is there as far
  // as the operator is concerned: reading it is an access error.
  if (ec) return FromErrorCode(ec).error != FileError::PathNotFound;
  return fs::exists(status);
}

std::optional<std::string> LocalFileSystem::ReadFile(const std::string& path) const {
  std::string resolved = Resolve(path);
  std::error_code ec;
  // A folder opens as a stream on some systems and reads as empty: it is no file.
  if (!fs::is_regular_file(resolved, ec)) return std::nullopt;
  std::ifstream in(resolved, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream contents;
  contents << in.rdbuf();
  // bad() marks a read error; an empty file gives an empty string, not nothing.
  if (in.bad()) return std::nullopt;
  return contents.str();
}

std::optional<FileStat> LocalFileSystem::Stat(const std::string& path) const {
  std::string resolved = Resolve(path);
  std::error_code ec;
  if (!fs::is_regular_file(resolved, ec)) return std::nullopt;
  std::uintmax_t size = fs::file_size(resolved, ec);
  if (ec) return std::nullopt;
  fs::file_time_type written = fs::last_write_time(resolved, ec);
  if (ec) return std::nullopt;
  // The file clock is converted to the system clock so the milliseconds count from the Unix epoch.
  auto sinceEpoch = std::chrono::file_clock::to_sys(written).time_since_epoch();
  return FileStat{static_cast<std::int64_t>(size),
                  std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count()};
}

FileResult LocalFileSystem::WriteFileReplacing(const std::string& path, const std::string& contents) {
  return FromErrorCode(WriteDurably(calls_, Resolve(path), contents));
}

std::vector<std::string> LocalFileSystem::ListNamesStartingWith(const std::string& path,
                                                                const std::string& prefix) const {
  std::vector<std::string> names;
#ifndef _WIN32
  DIR* folder = ::opendir(Resolve(path).c_str());
  if (folder == nullptr) return names;
  // Only names are compared, nothing is stat'ed; readdir's "." and ".." entries match an empty
  // prefix, and hidden names are kept.
  while (const dirent* entry = ::readdir(folder)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) {
      names.emplace_back(entry->d_name);
    }
  }
  ::closedir(folder);
#else
  std::error_code ec;
  // directory_iterator yields neither "." nor "..", and an error stops the walk with what was
  // found so far.
  for (fs::directory_iterator it(Resolve(path), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(std::move(name));
  }
#endif
  return names;
}

FileResult LocalFileSystem::RemoveFile(const std::string& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link to a folder is removed as a link, not
  // refused.
  if (fs::is_directory(fs::symlink_status(Resolve(path), ec))) {
    return {FileError::Other, "a folder has that name"};  // never a folder, even an empty one
  }
  // Removing a path that is already gone sets no error here, so a missing file reports success.
  fs::remove(Resolve(path), ec);
  return FromErrorCode(ec);
}

std::string LocalFileSystem::DefaultLeakFolder() const {
  return (fs::path(home_) / "Leak").string();
}

char LocalFileSystem::Separator() const { return static_cast<char>(fs::path::preferred_separator); }

}  // namespace core
