/*
 * Prepares a temporary folder with Leak and archive subfolders and a testconfig.txt, starts the
 * simulator for the rig's lifetime, and builds or destroys the program on that folder when asked.
 * StartPlotting assigns the simulator's pty to port 1. It clicks the command only when its caption
 * is not already "Stop Plotting". Unless the simulator has no path, it records the time of the
 * call.
 */
#include "stall/stall_rig.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace stall {
namespace {

// The simulator's settings as scripts/run.sh gives them: full scale flow 10, eight tests
// overlaid, automatic retriggering, port 1, the leak-limit line.
constexpr const char* kTestConfig = "3,10,8,1,1\r\n9,12,2,13,0,4,3,5\r\n";

}  // namespace

StallRig::StallRig(const QStringList& simulatorOptions) : sim_(simulatorOptions) {
  QDir(folder_.path()).mkpath("Leak");
  QDir(folder_.path()).mkpath("archive");
  QFile config(folder_.path() + "/testconfig.txt");
  if (config.open(QIODevice::WriteOnly)) config.write(kTestConfig);
}

std::string StallRig::Path(const char* name) const {
  return (folder_.path() + "/" + name).toStdString();
}

bool StallRig::StartProgram() {
  std::string start = folder_.path().toStdString();
  files_ = std::make_unique<core::LocalFileSystem>(start, start);
  qt_ = std::make_unique<qtui::QtProgram>(*files_, Path("data"));
  return qt_->Start();
}

void StallRig::EndProgram() {
  // The program is released before the file system it was built on, since it was given a reference
  // to it.
  qt_.reset();
  files_.reset();
}

bool StallRig::Plotting() {
  // `qt_` is tested first because Program() dereferences it, so between EndProgram and
  // StartProgram this gives false.
  return qt_ && Program().mainForm.Stop_Command.Caption() == "Stop Plotting" &&
         qt_->Port().PortOpen();
}

bool StallRig::StartPlotting() {
  if (sim_.Path().empty()) return false;
  Program().PortDeviceAssignments().Assign(1, sim_.Path());
  if (Program().mainForm.Stop_Command.Caption() != "Stop Plotting") {
    Program().mainForm.Stop_Command.Click();
  }
  plotStarts_.push_back(QDateTime::currentMSecsSinceEpoch());
  return Plotting();
}

void StallRig::StopPlotting() {
  if (Program().mainForm.Stop_Command.Caption() == "Stop Plotting") {
    Program().mainForm.Stop_Command.Click();
  }
}

}  // namespace stall
