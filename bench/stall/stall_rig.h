#pragma once

#include <QTemporaryDir>
#include <QtGlobal>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/local_file_system.h"
#include "qt/qt_program.h"
#include "stall/simulator_process.h"

namespace stall {

// The program offscreen in a folder of its own (start folder, leak folder, the history's
// index, a second folder of tests), in the automatic retriggering mode so every test is
// saved, fed by one simulator on a pseudo-terminal for the whole run. A program can be ended
// and another started on the same folders, as the operator restarts it.
class StallRig {
 public:
  explicit StallRig(const QStringList& simulatorOptions);

  // Builds the program and runs its start-up; false when it ended or did not plot.
  bool StartProgram();
  void EndProgram();
  // "Start Plotting" on the simulator's pty; false when the port did not open.
  bool StartPlotting();
  void StopPlotting();
  bool Plotting();

  app::Program& Program() { return qt_->Program(); }
  qtui::QtProgram& Qt() { return *qt_; }
  bool SimulatorRunning() const { return !sim_.Path().empty(); }

  std::string LeakFolder() const { return Path("Leak"); }
  std::string ArchiveFolder() const { return Path("archive"); }
  // When each "Start Plotting" took effect, ms since the epoch.
  const std::vector<qint64>& PlotStarts() const { return plotStarts_; }

 private:
  std::string Path(const char* name) const;

  QTemporaryDir folder_;
  SimulatorProcess sim_;
  std::unique_ptr<core::LocalFileSystem> files_;
  std::unique_ptr<qtui::QtProgram> qt_;
  std::vector<qint64> plotStarts_;
};

}  // namespace stall
