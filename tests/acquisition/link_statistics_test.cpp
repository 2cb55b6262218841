/*
 * Tests LinkStatistics with a scripted port and a fake clock: each test hands Received the chunk
 * of one event and the text joined to it, moves the clock, and reads the rate, the two counts of
 * undecodable texts and the silence, either directly or from the boxes and condition Refresh
 * fills. The expectations fix the two-second rate window, silence in whole seconds, the hint given
 * when nothing came since Start, and what midnight and a clock set back do.
 */
#include "acquisition/link_statistics.h"

#include <gtest/gtest.h>

#include <string>

#include "doubles/fake_clock.h"
#include "doubles/scripted_serial_port.h"

namespace acquisition {
namespace {

const std::string kPacket = "\x02" + std::string(66, '0');  // 67 characters from its STX

class LinkStatisticsTest : public ::testing::Test {
 protected:
  // Every test begins with the port open and counting started at the fake clock's time, so rates
  // and silences are measured from here.
  LinkStatisticsTest() {
    port.SetPortOpen(true);
    stats.Start();
  }

  // `count` whole packets, one per event, `seconds` apart, each joined to the one before.
  void Stream(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(seconds);
      // The joined text holds two packets, yet only the chunk's one packet counts toward the rate.
      stats.Received(kPacket, kPacket + kPacket);
    }
  }

  doubles::ScriptedSerialPort port;
  doubles::FakeClock clock;
  core::TextBox statusLine{"LinkStatus"};
  core::TextBox perSecond{"PacketsPerSecond"};
  core::TextBox withoutStx{"PacketsWithoutStx"};
  core::TextBox tooShort{"PacketsTooShort"};
  core::TextBox silentFor{"SecondsWithoutData"};
  core::ConditionList conditions{"Conditions"};
  LinkStatistics stats{port, clock,
                       {statusLine, perSecond, withoutStx, tooShort, silentFor, conditions}};
};

TEST_F(LinkStatisticsTest, PacketRateOverTheLastTwoSecondsOnBothDisplays) {
  Stream(40, 0.1);      // 10 a second for 4 s
  clock.Advance(0.05);  // clear of the window's edge
  // At 4.05 s the window from 2.05 s holds the 20 packets from 2.1 s to 4.0 s, giving 10.0.
  stats.Refresh();
  EXPECT_EQ(statusLine.Text(), "10.0 packets/s, 0 without STX, 0 too short to decode");
  EXPECT_EQ(perSecond.Text(), "10.0");
  EXPECT_EQ(withoutStx.Text(), "0");
  EXPECT_EQ(silentFor.Text(), "0");
  // The rate follows a slower instrument within the window, not since the start.
  Stream(10, 0.25);
  clock.Advance(0.1);
  stats.Refresh();
  // Of the ten packets 0.25 s apart, the 8 falling in the 2 s before this Refresh give 8 / 2 =
  // 4.0.
  EXPECT_EQ(perSecond.Text(), "4.0");
}

TEST_F(LinkStatisticsTest, SeveralPacketsInOneChunkCountEach) {
  clock.Advance(1);
  stats.Received(kPacket + kPacket + kPacket, kPacket + kPacket);
  // Three packets in the chunk one second after Start give 3; the joined text's two are not
  // counted again.
  EXPECT_DOUBLE_EQ(stats.PacketsPerSecond(), 3);
}

TEST_F(LinkStatisticsTest, TheFirstSecondIsNotTakenAsAWholeRate) {
  clock.Advance(0.1);
  stats.Received(kPacket, kPacket);
  EXPECT_DOUBLE_EQ(stats.PacketsPerSecond(), 1)
      << "one packet in the first second, not ten a second";
}

struct JoinedCase {
  const char* name;
  std::string chunk;
  std::string joined;
  int withoutStx;
  int tooShort;
};

class WhatTheDecoderGets : public LinkStatisticsTest,
                           public ::testing::WithParamInterface<JoinedCase> {};

TEST_P(WhatTheDecoderGets, CountsTheJoinedTextsItCannotDecode) {
  const JoinedCase& c = GetParam();
  // The cases judge the joined text, so a split packet whose chunk alone has no STX counts
  // nothing, except that an empty chunk counts nothing at all.
  stats.Received(c.chunk, c.joined);
  EXPECT_EQ(stats.WithoutStx(), c.withoutStx);
  EXPECT_EQ(stats.TooShort(), c.tooShort);
}

INSTANTIATE_TEST_SUITE_P(
    Events, WhatTheDecoderGets,
    ::testing::Values(
        JoinedCase{"WholePacket", kPacket, kPacket, 0, 0},
        // A packet split over two events is whole once joined: the decoder reads it.
        JoinedCase{"SplitPacketJoined", kPacket.substr(30),
                   kPacket.substr(0, 30) + kPacket.substr(30), 0, 0},
        JoinedCase{"NoiseWithoutStx", "garbage at the wrong baud rate",
                   "more garbage at the wrong baud rate", 1, 0},
        JoinedCase{"PacketCutShort", kPacket.substr(0, 40), "junk" + kPacket.substr(0, 40), 0, 1},
        JoinedCase{"OneShortOfAPacket", kPacket.substr(0, 66), kPacket.substr(0, 66), 0, 1},
        // A line-change event reads nothing: no packet, nothing to count.
        JoinedCase{"EmptyEvent", "", "old text without STX", 0, 0}),
    [](const ::testing::TestParamInfo<JoinedCase>& info) { return info.param.name; });

TEST_F(LinkStatisticsTest, SilenceOfThreeSecondsIsNamedWithThePortAndItsDevice) {
  port.SetPortOpen(false);
  port.SetPortNumber(2);
  port.SetPortOpen(true);
  Stream(5, 0.1);
  // 2.9 s after the last packet is still under the three-second mark.
  clock.Advance(2.9);
  stats.Refresh();
  EXPECT_EQ(statusLine.Text().find("No data"), std::string::npos) << statusLine.Text();
  clock.Advance(0.2);
  stats.Refresh();
  // Data came since the start: the device is right, the instrument is silent.
  EXPECT_EQ(statusLine.Text(), "No data from Comm Port 2 for 3 s (scripted2)");
  EXPECT_EQ(conditions.Find(LinkStatistics::kConditionKey)->text,
            "No data from Comm Port 2 (scripted2)");
  clock.Advance(1.7);
  stats.Refresh();
  // 4.8 s of silence shows as 4: whole seconds, cut down, not rounded.
  EXPECT_EQ(statusLine.Text(), "No data from Comm Port 2 for 4 s (scripted2)");
  EXPECT_EQ(silentFor.Text(), "4");
  EXPECT_EQ(perSecond.Text(), "0.0");
  Stream(1, 0.1);  // data again
  stats.Refresh();
  // One packet in the two-second window gives 0.5 a second.
  EXPECT_EQ(statusLine.Text(), "0.5 packets/s, 0 without STX, 0 too short to decode");
}

TEST_F(LinkStatisticsTest, NothingSinceTheStartSaysWhereTheDeviceIsAssigned) {
  const std::string where =
      "(scripted1): assign the instrument's device under Serial Comm Setup > Port Devices...";
  clock.Advance(3);
  stats.Refresh();
  EXPECT_EQ(statusLine.Text(), "No data from Comm Port 1 for 3 s " + where);
  EXPECT_EQ(conditions.Find(LinkStatistics::kConditionKey)->text,
            "No data from Comm Port 1 " + where);
  // A line change reads nothing: still nothing came.
  stats.Received("", "");
  clock.Advance(4);
  stats.Refresh();
  // 3 + 4 = 7 s since Start: the empty event did not end the silence.
  EXPECT_EQ(statusLine.Text(), "No data from Comm Port 1 for 7 s " + where);
}

TEST_F(LinkStatisticsTest, AClosedPortLeavesTheStatusLineEmptyAndTheCountsStanding) {
  stats.Received("noise", "noise");
  Stream(3, 0.1);
  port.SetPortOpen(false);
  clock.Advance(10);
  stats.Refresh();
  EXPECT_EQ(statusLine.Text(), "");
  // The status line is empty, but the noise counted before the port closed still stands.
  EXPECT_EQ(withoutStx.Text(), "1");
}

TEST_F(LinkStatisticsTest, AStartCountsFromZero) {
  stats.Received("noise", "noise");
  stats.Received(kPacket.substr(0, 10), kPacket.substr(0, 10));
  clock.Advance(5);
  // The noise and the ten-character cut packet are each dropped from their counts, and the five
  // seconds of silence too.
  stats.Start();
  EXPECT_EQ(stats.WithoutStx(), 0);
  EXPECT_EQ(stats.TooShort(), 0);
  EXPECT_DOUBLE_EQ(stats.PacketsPerSecond(), 0);
  EXPECT_DOUBLE_EQ(stats.SecondsWithoutData(), 0);
}

TEST_F(LinkStatisticsTest, MidnightDoesNotBreakTheRateOrTheSilence) {
  clock.SetSeconds(24 * 3600.0 - 1);
  stats.Start();
  Stream(9, 0.1);  // 23:59:59.9
  clock.SetSeconds(0.5);
  stats.Received(kPacket, kPacket);
  // Ten packets in the 1.5 s since Start (1 s before midnight, 0.5 s after) give 10 / 1.5, the
  // span since Start standing in for the window while shorter than it.
  EXPECT_DOUBLE_EQ(stats.PacketsPerSecond(), 10.0 / 1.5);
  clock.SetSeconds(3.6);
  // From the packet at 0.5 s to 3.6 s is 3.1 s, not a day less.
  EXPECT_NEAR(stats.SecondsWithoutData(), 3.1, 1e-9);
}

TEST_F(LinkStatisticsTest, AClockSetBackIsNoDayOfSilence) {
  Stream(1, 0.1);
  clock.Advance(-5);
  // With the clock 5 s behind the last packet, silence shows 0 and the one packet still gives 1.0.
  stats.Refresh();
  EXPECT_EQ(silentFor.Text(), "0");
  EXPECT_EQ(statusLine.Text(), "1.0 packets/s, 0 without STX, 0 too short to decode");
}

}  // namespace
}  // namespace acquisition
