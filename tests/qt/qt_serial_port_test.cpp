// The serial port over a pseudo-terminal: line settings, the receive threshold, what closing
// discards, and what a failed open and a lost device leave behind.
#include "qt/qt_serial_port.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <QSerialPort>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "pty_line.h"
#include "qt_test_support.h"

namespace {

// Each test gets its own pseudo-terminal as Comm Port 1 through devices_, and the port asks its
// lambda for a device name by number, so changing devices_ before an open changes what is opened.
// The callbacks count comm events and device-back calls and collect notices and loss reasons for
// the tests to check.
class QtSerialPortTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qt_test::EnsureApplication(); }

  // line_ and devices_ are declared before port_, so both exist when port_ is built. The lambda
  // reads devices_[number], which inserts an empty name for a number never assigned.
  QtSerialPortTest() : port_([this](int number) { return devices_[number]; }) {
    devices_[1] = line_.Path();
    port_.OnComm([this] { ++events_; });
    port_.OnNotice([this](const std::string& notice) { notices_.push_back(notice); });
    port_.OnLost([this](const std::string& reason) { losses_.push_back(reason); });
    port_.OnDeviceBack([this] { ++backs_; });
  }

  // Opens the port, hangs up the far end and waits until the port has noticed the loss and closed
  // itself; the device watch is only checked after this point.
  void LoseOrFail() {
    OpenOrFail();
    line_.Hangup();
    ASSERT_TRUE(qt_test::WaitFor([&] { return !port_.PortOpen(); }));
  }

  // Reaches the QSerialPort held as a child of the QtSerialPort, to read the line settings
  // actually applied; it is dereferenced without a check.
  QSerialPort& Serial() { return *port_.findChild<QSerialPort*>(); }

  // The latest notice goes into the failure message, so a failed open shows its reason.
  void OpenOrFail() {
    port_.SetPortOpen(true);
    ASSERT_TRUE(port_.PortOpen()) << (notices_.empty() ? "" : notices_.back());
  }

  qt_test::PtyLine line_;
  std::map<int, std::string> devices_;
  qtui::QtSerialPort port_;
  int events_ = 0;
  std::vector<std::string> notices_;
  std::vector<std::string> losses_;
  int backs_ = 0;
};

TEST_F(QtSerialPortTest, OpensWithTheLineSettingsAndTakesOnlyValidNewOnes) {
  port_.SetSettings("9600,N,8,1");
  OpenOrFail();
  EXPECT_EQ(Serial().baudRate(), 9600);
  EXPECT_EQ(Serial().parity(), QSerialPort::NoParity);
  EXPECT_EQ(Serial().dataBits(), QSerialPort::Data8);
  EXPECT_EQ(Serial().stopBits(), QSerialPort::OneStop);

  // Settings given while open apply at once, as the 4800 shows. A non-numeric rate or an unknown
  // parity letter is ignored without a notice, and the earlier settings stay.
  port_.SetSettings("4800,N,8,1");
  EXPECT_EQ(Serial().baudRate(), 4800);
  port_.SetSettings("fast,N,8,1");
  port_.SetSettings("9600,Q,8,1");
  EXPECT_EQ(port_.Settings(), "4800,N,8,1");
  EXPECT_EQ(Serial().baudRate(), 4800);
  EXPECT_TRUE(notices_.empty());
}

// A pseudo-terminal carries 8 data bits without parity only, so it refuses 7 bits with parity.
TEST_F(QtSerialPortTest, ADeviceThatRefusesTheLineSettingsIsClosedWithANotice) {
  port_.SetSettings("9600,E,7,1");
  port_.SetPortOpen(true);
  EXPECT_FALSE(port_.PortOpen());
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(
      notices_[0].rfind("Comm Port 1 (" + line_.Path() + ") could not be set to 9600,E,7,1: ", 0),
      0u)
      << notices_[0];
}

// 30 bytes are buffered but raise no event; 40 more, 70 in all, pass the threshold and raise it.
// Input hands over everything waiting, in order, and leaves the buffer empty.
TEST_F(QtSerialPortTest, RaisesTheCommEventOnlyOnceAPacketsWorthIsWaiting) {
  OpenOrFail();
  line_.Write(std::string(30, 'a'));
  ASSERT_TRUE(qt_test::WaitFor([&] { return port_.InBufferCount() == 30; }));
  EXPECT_EQ(events_, 0);

  line_.Write(std::string(40, 'b'));
  ASSERT_TRUE(qt_test::WaitFor([&] { return events_ > 0; }));
  EXPECT_EQ(port_.InBufferCount(), 70);
  EXPECT_EQ(port_.Input(), std::string(30, 'a') + std::string(40, 'b'));
  EXPECT_EQ(port_.InBufferCount(), 0);
  EXPECT_EQ(port_.Input(), "");
}

TEST_F(QtSerialPortTest, ClosingDiscardsWhatWasNotRead) {
  OpenOrFail();
  line_.Write(std::string(50, 'x'));
  ASSERT_TRUE(qt_test::WaitFor([&] { return port_.InBufferCount() == 50; }));
  // Closing drops the 50 unread bytes, and reopening brings none of them back.
  port_.SetPortOpen(false);
  EXPECT_FALSE(port_.PortOpen());
  EXPECT_EQ(port_.InBufferCount(), 0);
  EXPECT_EQ(port_.Input(), "");

  OpenOrFail();
  EXPECT_EQ(port_.Input(), "");
}

TEST_F(QtSerialPortTest, ThePortNumberChoosesTheDevice) {
  qt_test::PtyLine second;
  devices_[2] = second.Path();
  // Port 2 maps to the second line. Exactly kThreshold bytes are enough to raise the event.
  port_.SetPortNumber(2);
  EXPECT_EQ(port_.DeviceName(), second.Path());
  OpenOrFail();
  second.Write(std::string(qtui::QtSerialPort::kThreshold, 'z'));
  ASSERT_TRUE(qt_test::WaitFor([&] { return events_ > 0; }));
  EXPECT_EQ(port_.Input(), std::string(qtui::QtSerialPort::kThreshold, 'z'));
}

TEST_F(QtSerialPortTest, AFailedOpenLeavesThePortClosedAndSaysWhy) {
  struct Case {
    std::string device;
    std::string notice;  // its start; the system's reason may follow
  };
  // The root folder exists but cannot be opened as a serial device, so it gets the general message
  // with the system's reason after it rather than the does-not-exist pointer.
  const Case cases[] = {
      // A first run on a device that is not there is told where to assign another.
      {"/nonexistent/ttyKM",
       "Comm Port 1 (/nonexistent/ttyKM) does not exist: assign the instrument's device under "
       "Serial Comm Setup > Port Devices..."},
      {"/", "Comm Port 1 (/) could not be opened: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    notices_.clear();
    devices_[1] = c.device;
    port_.SetPortOpen(true);
    EXPECT_FALSE(port_.PortOpen());
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0].rfind(c.notice, 0), 0u) << notices_[0];
  }
  // After the loop notices_ holds only the last case's notice.
  EXPECT_GT(notices_[0].size(), cases[1].notice.size()) << "the system's reason follows";
}

TEST_F(QtSerialPortTest, ALostDeviceClosesThePortOnceWithoutABusyLoop) {
  OpenOrFail();
  int errors = 0;
  QObject::connect(&Serial(), &QSerialPort::errorOccurred,
                   [&errors](QSerialPort::SerialPortError error) {
                     if (error != QSerialPort::NoError) ++errors;
                   });
  // errno is set beforehand so the test can show that the loss reason is not read from a stale
  // errno.
  errno = ENOSPC;  // an earlier failed save's error, still in errno
  line_.Hangup();
  ASSERT_TRUE(qt_test::WaitFor([&] { return !port_.PortOpen(); }));
  ASSERT_EQ(losses_.size(), 1u);
  EXPECT_FALSE(losses_[0].empty());
  EXPECT_EQ(losses_[0].find(std::strerror(ENOSPC)), std::string::npos) << losses_[0];
  EXPECT_TRUE(notices_.empty());

  int errorsAtClose = errors;
  int eventsAtClose = events_;
  // 200 ms of event loop after the close shows that no further errors, events or losses arrive.
  qt_test::Spin(200);
  EXPECT_EQ(errors, errorsAtClose);
  EXPECT_EQ(events_, eventsAtClose);
  EXPECT_EQ(losses_.size(), 1u);
}

// The device's name is a link of the test's own, removed with the device as a USB adapter's
// node is: a pseudo-terminal's own name may be taken by another one meanwhile.
TEST_F(QtSerialPortTest, AfterALossTheWatchTellsWhenADeviceIsAtTheNameAgain) {
  // Removing the link after the loss leaves the name pointing nowhere, so three look periods pass
  // without a device-back call. A new pseudo-terminal linked at the same name must then be noticed
  // within 2 s, and opening it ends the watch.
  QTemporaryDir links;
  std::filesystem::path link = links.filePath("adapter").toStdString();
  std::filesystem::create_symlink(line_.Path(), link);
  devices_[1] = link.string();
  LoseOrFail();
  std::filesystem::remove(link);
  EXPECT_TRUE(port_.WatchingForDevice());
  qt_test::Spin(3 * qtui::QtSerialPort::kDeviceLookMs);
  EXPECT_EQ(backs_, 0) << "the device is gone";

  qt_test::PtyLine replugged;
  std::filesystem::create_symlink(replugged.Path(), link);
  ASSERT_TRUE(qt_test::WaitFor([&] { return backs_ > 0; }, 2000));
  port_.SetPortOpen(true);
  EXPECT_TRUE(port_.PortOpen());
  EXPECT_FALSE(port_.WatchingForDevice());
}

// Each ending gets a fresh line and goes back to port 1 first, so the switch to port 2 in the
// second case starts from a watched port 1.
TEST_F(QtSerialPortTest, ClosingOrChoosingAnotherPortEndsTheWatch) {
  const std::pair<const char*, std::function<void()>> endings[] = {
      {"closed", [this] { port_.SetPortOpen(false); }},
      {"other port", [this] { port_.SetPortNumber(2); }},
  };
  for (const auto& [name, end] : endings) {
    SCOPED_TRACE(name);
    qt_test::PtyLine line;
    devices_[1] = line.Path();
    port_.SetPortNumber(1);
    port_.SetPortOpen(true);
    ASSERT_TRUE(port_.PortOpen());
    line.Hangup();
    ASSERT_TRUE(qt_test::WaitFor([&] { return !port_.PortOpen(); }));
    ASSERT_TRUE(port_.WatchingForDevice());
    end();
    EXPECT_FALSE(port_.WatchingForDevice());
  }
}

}  // namespace
