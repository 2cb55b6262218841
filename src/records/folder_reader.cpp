/*
 * Lists a folder on one background thread, started by the first Request, and hands the result to
 * Take. Requests are counted: Request raises asked_, the thread sets read_ when its listing
 * answers the newest request, and Take sets taken_. Pending therefore holds until the newest
 * request's listing has been taken. A newer request replaces a folder still waiting, and a listing
 * finished for an older request is dropped.
 */
#include "records/folder_reader.h"

#include <algorithm>

#include "records/made_from_tests.h"
#include "records/natural_order.h"

namespace records {

FolderReader::~FolderReader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void FolderReader::Request(const std::string& folder) {
  {
    std::lock_guard lock(mutex_);
    request_ = folder;
    ++asked_;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

bool FolderReader::Pending() const {
  std::lock_guard lock(mutex_);
  return taken_ < asked_;
}

std::optional<FolderReader::Listing> FolderReader::Take(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  ready_.wait_for(lock, wait, [this] { return read_ == asked_ && listing_; });
  if (read_ != asked_ || !listing_) return std::nullopt;
  taken_ = read_;
  std::optional<Listing> listing = std::move(listing_);
  listing_.reset();
  return listing;
}

void FolderReader::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || request_; });
    if (stopping_) return;
    std::string folder = std::move(*request_);
    request_.reset();
    std::uint64_t answering = asked_;
    // The lock is released while the folder is read, so Request and Take do not wait on the file
    // system.
    lock.unlock();
    Listing listing{folder, files_.ListDirs(folder), files_.ListFiles(folder)};
    std::erase_if(listing.files, IsMadeFromTests);
    // Tests of a name in the order of their numbers: "1211A1.2" before "1211A1.10".
    std::sort(listing.files.begin(), listing.files.end(), NaturalLess);
    lock.lock();
    // A newer request waits in request_: this listing answers nothing any more.
    if (answering != asked_) continue;
    listing_ = std::move(listing);
    read_ = answering;
    ready_.notify_all();
  }
}

}  // namespace records
