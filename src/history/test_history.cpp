#include "history/test_history.h"

#include <exception>

#include "history/index_row_reader.h"
#include "history/known_folders.h"

namespace history {

TestHistory::~TestHistory() = default;

std::string TestHistory::DatabasePath() const {
  if (dataFolder_.empty()) return {};
  return dataFolder_ + files_.Separator() + kDatabaseName;
}

std::string TestHistory::FoldersFilePath() const {
  if (dataFolder_.empty()) return {};
  return dataFolder_ + files_.Separator() + KnownFolders::kFileName;
}

std::string TestHistory::PlantCopiesFolder() const {
  if (dataFolder_.empty()) return {};
  return dataFolder_ + files_.Separator() + "plant-cache";
}

TestIndex* TestHistory::Index() {
  if (index_ && index_->FileGone()) {
    index_.reset();
    TestIndex::DiscardLeftovers(DatabasePath());
  }
  if (index_) return index_.get();
  if (dataFolder_.empty()) {
    problem_ = "it has no data folder";
    return nullptr;
  }
  auto index = std::make_unique<TestIndex>(DatabasePath());
  if (!index->Opened()) {
    problem_ = index->LastError();
    return nullptr;
  }
  problem_.clear();
  // A new or rebuilt index learns the folders from the file beside it, the file from the index.
  std::vector<std::string> inIndex = index->Folders();
  std::vector<std::string> inFile = KnownFolders::Read(FoldersFilePath());
  knownFolders_ = {inIndex.begin(), inIndex.end()};
  for (const std::string& folder : inFile) {
    if (knownFolders_.insert(folder).second) index->AddFolder(folder);
  }
  if (knownFolders_.size() != inFile.size()) {
    KnownFolders::Write(FoldersFilePath(), {knownFolders_.begin(), knownFolders_.end()});
  }
  index_ = std::move(index);
  return index_.get();
}

std::vector<std::string> TestHistory::Folders(const std::string& leakFolder) {
  if (!Index()) return {};
  AddFolder(leakFolder);
  return {knownFolders_.begin(), knownFolders_.end()};
}

// A folder goes in once, not with every save: a save costs one write of the index.
void TestHistory::AddFolder(const std::string& folder) {
  if (folder.empty() || !knownFolders_.insert(folder).second) return;
  index_->AddFolder(folder);
  KnownFolders::Write(FoldersFilePath(), {knownFolders_.begin(), knownFolders_.end()});
}

HistoryWorker& TestHistory::Worker() {
  if (!worker_) worker_ = std::make_unique<HistoryWorker>(DatabasePath(), files_);
  return *worker_;
}

bool TestHistory::UsePlant(const PlantSetup& setup) {
  // The index is made first, so the sender finds its outbox there.
  TestIndex* index = Index();
  if (!index) return false;
  index->SetQueueForPlant(true);
  if (IndexResult queued = index->QueueEverythingFor(setup.target); !queued) {
    problem_ = queued.message;
    return false;
  }
  station_ = setup.station;
  plantFiles_ = setup.files;
  plantSignatures_ = setup.signatures;
  plant_ = setup.connect(DatabasePath());
  return true;
}

void TestHistory::WakePlant() {
  if (plant_) plant_->Wake();
}

void TestHistory::StopPlant(std::optional<std::chrono::milliseconds> limit) {
  if (plant_) plant_->Stop(limit);
}

std::string TestHistory::Recorded(const std::string& path, const std::string& contents,
                                  TestIndexRow& row) {
  // The test is already safe in its file: whatever happens here only leaves the index behind,
  // and the next opening of the history catches up.
  try {
    TestIndex* index = Index();
    if (!index) return writeProblem_ = problem_;
    std::optional<core::FileStat> stat = files_.Stat(path);
    FileStamp stamp{stat ? stat->size : static_cast<std::int64_t>(contents.size()),
                    stat ? stat->modifiedMs : 0};
    std::size_t cut = path.find_last_of(files_.Separator());
    if (cut != std::string::npos) AddFolder(path.substr(0, cut));
    row = IndexRowOf(path, contents, stamp);
    IndexResult result = index->Record(row);
    writeProblem_ = result.message;
    if (!result) return result.message;
    WakePlant();
    return {};
  } catch (const std::exception& error) {
    writeProblem_ = error.what();
    return error.what();
  }
}

}  // namespace history
