#pragma once

#include <functional>
#include <string>

#include "acquisition/setup_window.h"
#include "core/condition_list.h"
#include "core/menu_item.h"
#include "core/platform/clock.h"
#include "core/platform/dialogs.h"
#include "core/platform/file_system.h"
#include "core/text_box.h"
#include "records/test_file_namer.h"
#include "records/test_file_writer.h"
#include "records/unsaved_tests.h"
#include "scaling/graph_setup_window.h"
#include "trend/chart_memory.h"
#include "trend/plot_state.h"

namespace records {

// The main window's pieces and the program's folders that saving uses.
struct TestSaverLinks {
  const core::MenuItem& automatic;  // Trend_Screen_Item(2)
  core::TextBox& notice;            // LeakMainForm.Notice
  const std::string& startDir;      // beside the configuration file lies unsaved/
  core::ConditionList& conditions;  // tests waiting stand there until they are written
};

// Where a save put the test of the chart memory.
struct SaveOutcome {
  enum class Place { LeakFolder, UnsavedFolder, InMemory, ChartMemory };
  Place place = Place::LeakFolder;
  // The file written; in memory or still in the chart memory, the name it waits under.
  std::string path;
};

// Saving the chart memory as a test data file in the leak folder: from "&Save Test Data"
// (Save_Click) and by itself at the end of each test in the automatic retriggering mode. A
// file is written whole under a temporary name and then put in place, and the chart memory
// is emptied only then. A save that cannot be written loses nothing: from the menu it says
// why and keeps the memory; at the end of a test, where no box may appear, the test goes to
// unsaved/ beside the configuration file, or waits in memory until a folder takes it, and the
// notice line and the condition list say so.
class TestSaver {
 public:
  static constexpr const char* kUnsavedFolder = UnsavedTests::kFolder;
  static constexpr const char* kSeriesCondition = "series";

  TestSaver(const acquisition::KM4400SetUp& setup, const scaling::GraphSetup& graphSetup,
            trend::ChartMemory& memory, const trend::PlotState& plot, const core::Clock& clock,
            core::Dialogs& dialogs, core::FileSystem& files, const TestSaverLinks& links);

  void Save_Click();
  // The automatic save of a finished test, from inside the packet handling.
  void SaveFinishedTest();

  // Told of every test data file written in the leak folder, with what was written, after the
  // chart memory has been emptied: nothing that listens can lose or hold up the test.
  void OnSaved(std::function<void(const std::string& path, const std::string& contents)> action) {
    saved_ = std::move(action);
  }

  // Told where each save put the test of the chart memory, the saved file or a test that
  // waits unsaved; a save that gave up (a prompt cancelled, a box shown) tells nothing.
  void OnOutcome(std::function<void(const SaveOutcome&)> action) { outcome_ = std::move(action); }

  const TestFileNamer& Namer() const { return namer_; }
  UnsavedTests& Unsaved() { return unsaved_; }
  // The chart memory and the boxes as a save would write them now.
  SavedTest CurrentTest() const;
  const trend::ChartMemory& Memory() const { return memory_; }

 private:
  void Save(bool finishedTest);
  std::string TestSeries(bool finishedTest);
  SavedTest Collect(const std::string& testSeries) const;
  void Tell(bool finishedTest, const std::string& text);
  void TellOutcome(SaveOutcome::Place place, const std::string& path) const;

  const acquisition::KM4400SetUp& setup_;
  const scaling::GraphSetup& graphSetup_;
  trend::ChartMemory& memory_;
  const trend::PlotState& plot_;
  const core::Clock& clock_;
  core::Dialogs& dialogs_;
  core::FileSystem& files_;
  TestSaverLinks links_;
  TestFileNamer namer_;
  UnsavedTests unsaved_;
  std::function<void(const std::string&, const std::string&)> saved_;
  std::function<void(const SaveOutcome&)> outcome_;
};

}  // namespace records
