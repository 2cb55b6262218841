#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/platform/file_system.h"
#include "history/history_worker.h"
#include "history/plant_link.h"
#include "history/test_index.h"

namespace history {

// The station's test history: the index in the program's data folder, opened when first
// needed, and the worker thread that reads, scans and sorts it away from the user-interface
// thread, with a connection to the index of its own.
class TestHistory {
 public:
  static constexpr const char* kDatabaseName = "test-history.sqlite";

  explicit TestHistory(const core::FileSystem& files) : files_(files) {}
  ~TestHistory();
  TestHistory(const TestHistory&) = delete;
  TestHistory& operator=(const TestHistory&) = delete;

  // Where the index lives; without a data folder the history is off.
  void UseDataFolder(const std::string& folder) { dataFolder_ = folder; }
  const std::string& DataFolder() const { return dataFolder_; }
  std::string DatabasePath() const;

  // The index, opened on first use, and made again when its file was deleted; nullptr when it
  // cannot be (Problem() says why, in words that follow "the test history cannot be opened: ").
  TestIndex* Index();
  // The folders the history scans, with `leakFolder` among them from now on.
  std::vector<std::string> Folders(const std::string& leakFolder);
  std::string FoldersFilePath() const;
  // The worker, made when first asked for; its thread starts with its first job.
  HistoryWorker& Worker();
  // The worker has jobs or finishes not yet taken (never makes the worker to find out).
  bool Busy() const { return worker_ && worker_->Busy(); }
  const std::string& Problem() const { return problem_; }

  // Sends every indexed test to the plant database as well, from now on; false (Problem()
  // says why) when the index cannot be opened.
  bool UsePlant(const PlantSetup& setup);
  PlantLink* Plant() { return plant_.get(); }
  // Other stations' files from the plant database; empty without one.
  const PlantFilesMaker& PlantFileSource() const { return plantFiles_; }
  // The signature references shared through the plant database; empty without one.
  const PlantSignaturesMaker& PlantSignatureSource() const { return plantSignatures_; }
  // Where copies of other stations' test data files are kept, beside the index.
  std::string PlantCopiesFolder() const;
  const std::string& Station() const { return station_; }
  // Something new is queued for the plant database.
  void WakePlant();
  // Ends the sending (the program ends), waiting for a send under way at most `limit`; what is
  // queued waits in the index for the next run.
  void StopPlant(std::optional<std::chrono::milliseconds> limit = std::nullopt);

  // A test data file has just been written: its row (also given back in `row`) goes in at
  // once, and its folder becomes one the history knows. Returns empty text, or why the index
  // could not take the row.
  std::string Recorded(const std::string& path, const std::string& contents, TestIndexRow& row);
  // A scan of the folders ended, with why it could not write to the index (empty when it could).
  void ScanEnded(const std::string& error) { writeProblem_ = error; }
  // Why the last save or scan could not write to the index; empty once a write went through.
  const std::string& WriteProblem() const { return writeProblem_; }

 private:
  const core::FileSystem& files_;
  std::string dataFolder_;
  std::string problem_;
  std::unique_ptr<TestIndex> index_;
  std::unique_ptr<HistoryWorker> worker_;  // after the index: it ends first
  void AddFolder(const std::string& folder);

  std::set<std::string> knownFolders_;  // read from the index and its file when it opens
  std::string writeProblem_;
  std::string station_;
  PlantFilesMaker plantFiles_;
  PlantSignaturesMaker plantSignatures_;
  std::unique_ptr<PlantLink> plant_;  // last: its worker reads the index file
};

}  // namespace history
