#pragma once

#include <string>

#include "core/condition_list.h"
#include "history/test_history.h"

namespace app {

// The test history's and the plant database's standing conditions in the main window's list:
// saved tests the index could not take (or a scan that could not write), the plant database away or refusing (with the count
// still queued), and a plantdb.txt with something wrong in it. Each stands until it is over:
// a later test indexed, the tests sent, the file mended. The notice line keeps telling the
// news as it happens; this keeps in sight what is still wrong.
class HistoryConditions {
 public:
  static constexpr const char* kIndexKey = "history-index";
  static constexpr const char* kPlantKey = "plant";
  static constexpr const char* kPlantFileKey = "plant-settings";
  // plantdb.txt is read again every this many ticks (about five seconds).
  static constexpr int kTicksPerFileCheck = 10;

  // `startDir`: the program's start folder, where plantdb.txt is kept; known after start-up.
  HistoryConditions(core::ConditionList& list, history::TestHistory& history,
                    const std::string& startDir)
      : list_(list), history_(history), startDir_(startDir) {}

  // A saved test went into the index, or did not (`problem` says why).
  void Recorded(const std::string& problem);
  // On the program's tick, between communication events.
  void Tick();

 private:
  void ShowIndex();
  void ShowPlant();
  void CheckPlantFile();

  core::ConditionList& list_;
  history::TestHistory& history_;
  const std::string& startDir_;
  int missed_ = 0;  // saved tests the index could not take since it last took one
  int ticks_ = 0;
  bool fileWasWrong_ = false;
};

}  // namespace app
