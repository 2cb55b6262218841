#pragma once

#include <gtest/gtest.h>

#include <QObject>

#include "pty_line.h"
#include "qt/event_batches.h"
#include "qt/qt_serial_port.h"
#include "qt_test_support.h"
#include "support/program_rig.h"

namespace qt_test {

// The whole program, started, on a real serial port: Comm Port 1 is a pseudo-terminal whose
// other end the test writes as the instrument would, and the overrun watch runs after each
// batch of events as in the running program.
class ProgramOnPtyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }

  ProgramOnPtyTest() {
    qtui::AfterEachBatch(context_, [this] { program().AfterEvents(); });
    program().Form_Load();
    program().PortDeviceAssignments().Assign(1, line_.Path());
  }

  app::Program& program() { return *rig_.program; }

  PtyLine line_;
  qtui::QtSerialPort port_{
      [this](int number) { return program().PortDeviceAssignments().DeviceFor(number); }};
  support::ProgramRig rig_{{.port = &port_}};
  QObject context_;
};

}  // namespace qt_test
