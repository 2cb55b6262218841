#include "app/history_conditions.h"

#include "plant/plant_settings.h"

namespace app {
namespace {

std::string Tests(int n) { return std::to_string(n) + (n == 1 ? " saved test" : " saved tests"); }

}  // namespace

void HistoryConditions::Recorded(const std::string& problem) {
  if (problem.empty()) {
    missed_ = 0;
    list_.Clear(kIndexKey);
    return;
  }
  ++missed_;
  list_.Raise(kIndexKey, core::Severity::Warning,
              "The test history could not take " + Tests(missed_) + ": " + problem + ".", {},
              history_.DataFolder());
}

void HistoryConditions::Tick() {
  ShowIndex();
  ShowPlant();
  if (ticks_++ % kTicksPerFileCheck == 0) CheckPlantFile();
}

// A scan that could not write stands as the same condition as a save that could not: one
// condition for one index. The saved tests' text says more, so it wins while it stands.
void HistoryConditions::ShowIndex() {
  const std::string& problem = history_.WriteProblem();
  if (problem.empty()) {
    // A later save or scan went through, and a scan takes the tests saved meanwhile.
    missed_ = 0;
    list_.Clear(kIndexKey);
  } else if (missed_ == 0) {
    list_.Raise(kIndexKey, core::Severity::Warning,
                "The test history cannot be brought up to date: " + problem + ".", {},
                history_.DataFolder());
  }
}

void HistoryConditions::ShowPlant() {
  history::PlantLink* plant = history_.Plant();
  std::string text = plant ? plant->Notice().condition : std::string();
  if (text.empty()) {
    list_.Clear(kPlantKey);
  } else {
    list_.Raise(kPlantKey, core::Severity::Warning, text);
  }
}

// Read again and again, so that the condition goes once the file is mended.
void HistoryConditions::CheckPlantFile() {
  if (startDir_.empty()) return;  // before start-up
  plant::PlantSettingsRead read = plant::ReadPlantSettingsFile(startDir_);
  std::string text;
  for (const std::string& message : read.messages)
    text += (text.empty() ? "" : " ") + message + ".";
  if (!text.empty()) {
    fileWasWrong_ = true;
  } else if (fileWasWrong_ && read.on && history_.Plant() == nullptr) {
    // The file is read at start-up only: mended now, it is used from the next start.
    text = std::string(plant::kPlantSettingsFileName) +
           " can be used now; the plant database starts when the program is started again.";
  }
  if (text.empty()) {
    list_.Clear(kPlantFileKey);
  } else {
    list_.Raise(kPlantFileKey, core::Severity::Warning, text, {}, startDir_);
  }
}

}  // namespace app
