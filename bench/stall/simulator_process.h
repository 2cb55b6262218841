#pragma once

#include <QProcess>
#include <QStringList>
#include <string>

namespace stall {

// The simulator (km4400-sim --pty, beside this program) on a pseudo-terminal of its own; its
// path is the simulator's first line of output. The simulator stops when this goes.
class SimulatorProcess {
 public:
  explicit SimulatorProcess(const QStringList& options);
  ~SimulatorProcess();
  SimulatorProcess(const SimulatorProcess&) = delete;
  SimulatorProcess& operator=(const SimulatorProcess&) = delete;

  // Empty when the simulator did not start.
  const std::string& Path() const { return path_; }

 private:
  QProcess process_;
  std::string path_;
};

}  // namespace stall
