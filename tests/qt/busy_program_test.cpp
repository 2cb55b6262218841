// The whole program on a real serial port while its user-interface thread is held for a
// second mid-test (a large window opening, a slow disk): the instrument goes on sending, and
// every packet must still reach the chart memory, in order, once the thread is free.
#include <gtest/gtest.h>

#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

#include "program_on_pty.h"
#include "sim/packet.h"

namespace {

constexpr int kPackets = 80;
constexpr int kFirstFlow = 600;

// A read-phase packet whose flow count tells it from every other.
std::string Packet(int flowRateCount) {
  sim::PacketFields fields;
  fields.testStatus = 'R';
  fields.flowRateCount = flowRateCount;
  return sim::FormatPacket(fields) + sim::kTerminator;
}

class BusyProgramTest : public qt_test::ProgramOnPtyTest {
 protected:
  BusyProgramTest() { program().mainForm.Trend_Screen_Item[0]->Click(); }  // every packet a point
};

TEST_F(BusyProgramTest, EveryPacketSentWhileTheThreadWasHeldReachesTheChartMemory) {
  program().mainForm.Stop_Command.Click();
  ASSERT_TRUE(port_.PortOpen()) << program().mainForm.Notice.Text();

  // The instrument's pace, from a thread of its own, as the line does not wait for anybody.
  std::atomic<int> sent{0};
  std::thread instrument([&] {
    for (int i = 0; i < kPackets; ++i) {
      line_.Write(Packet(kFirstFlow + i));
      sent = i + 1;
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
  });
  // A third of the way in, the thread is held for a second.
  QTimer::singleShot(kPackets * 15 / 3, [] { QThread::msleep(1000); });
  ASSERT_TRUE(qt_test::WaitFor([&] { return sent == kPackets; }, 10000));
  instrument.join();
  qt_test::Spin(200);

  // The first two events set the clock; each later one decodes the packet of the one before,
  // so all but the first packet or two and the last are plotted, each exactly once, in order.
  const trend::ChartMemory& m = program().chartMemory;
  ASSERT_GT(m.ChartCount, 0);
  std::vector<int> flows;
  for (int i = 0; i < m.ChartCount; ++i) flows.push_back(m.ChartY[static_cast<std::size_t>(i)]);
  for (std::size_t i = 1; i < flows.size(); ++i) {
    ASSERT_EQ(flows[i], flows[i - 1] + 1) << "a packet is missing or doubled after point " << i;
  }
  EXPECT_GE(static_cast<int>(flows.size()), kPackets - 3);
  EXPECT_TRUE(port_.PortOpen()) << program().mainForm.Notice.Text();
}

}  // namespace
