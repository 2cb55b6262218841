/*
 * Runs the simulator from this executable's folder with --pty and takes its first output line, if
 * one arrives within five seconds, as the pty's path. On destruction the simulator is terminated,
 * and killed if it has not ended after two seconds.
 */
#include "stall/simulator_process.h"

#include <QCoreApplication>

namespace stall {

SimulatorProcess::SimulatorProcess(const QStringList& options) {
  process_.start(QCoreApplication::applicationDirPath() + "/km4400-sim",
                 QStringList{"--pty"} + options);
  if (process_.waitForReadyRead(5000)) path_ = process_.readLine().trimmed().toStdString();
}

SimulatorProcess::~SimulatorProcess() {
  process_.terminate();
  if (!process_.waitForFinished(2000)) process_.kill();
}

}  // namespace stall
