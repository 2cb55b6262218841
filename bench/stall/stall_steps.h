#pragma once

#include "stall/action_driver.h"
#include "stall/stall_rig.h"

namespace stall {

// The operator's actions of a stall run, each as the driver measures it, on whichever
// program the rig holds when the action runs.
class Steps {
 public:
  Steps(StallRig& rig, int tests, int archived, int graphed)
      : rig_(rig), tests_(tests), archived_(archived), graphed_(graphed) {}

  // The history's first opening, which indexes every test.
  ActionDriver::Action IndexEverything();
  ActionDriver::Action StartUp();
  ActionDriver::Action PlottingAlone(int seconds);
  ActionDriver::Action OpenHistory();
  ActionDriver::Action RefreshHistory();
  ActionDriver::Action Sort(const char* heading, const char* name);
  ActionDriver::Action Filter(const char* name, std::vector<std::function<void()>> steps);
  ActionDriver::Action ControlChart();
  ActionDriver::Action ExportHistory();
  ActionDriver::Action OpenFileWindow();
  ActionDriver::Action ChooseFiles();
  ActionDriver::Action Graph();
  ActionDriver::Action ExportCsv();
  ActionDriver::Action PrintPreview();
  ActionDriver::Action Print();
  ActionDriver::Action OpenSecondFolder();

  int Tests() const { return tests_; }

 private:
  app::Program& P() { return rig_.Program(); }
  bool HistoryShown();
  bool NoticeStarts(const char* text);

  StallRig& rig_;
  int tests_;
  int archived_;
  int graphed_;
};

// Start-up, then every action in turn `rounds` times, the simulator streaming throughout.
void MeasureEverything(ActionDriver& driver, Steps& steps, StallRig& rig, int rounds);

}  // namespace stall
