/*
 * Checks the two texts the plant link gives the operator: PlantStatus::NoticeText, which turns a
 * state with its queued and sent counts, user and reason into one line, and PlantServer::Classify,
 * which cuts a raw server error to its cause and sorts it into Unreachable or Refused. Both tests
 * run a table of cases, so a new state or server message is one more row.
 */
#include <gtest/gtest.h>

#include <QString>

#include "plant/plant_server.h"
#include "plant/plant_status.h"

namespace plant {
namespace {

// The braces fill state, queued count, sent count, user and reason in that order, as the expected
// texts show: Off says nothing even with 3 queued, one test is singular, Idle with nothing sent
// says all are sent, and a reason under Idle follows the queued count.
TEST(PlantNoticeTest, SaysWhatHappensToTheQueue) {
  struct Case {
    PlantStatus status;
    std::string notice;
  };
  for (const Case& c : std::vector<Case>{
           {{PlantState::Off, 3}, ""},
           {{PlantState::Sending, 12}, "Plant database: sending, 12 tests queued."},
           {{PlantState::Unreachable, 1, 0, "kmuser", "Connection refused"},
            "Plant database unreachable: Connection refused; 1 test queued."},
           {{PlantState::Refused, 12, 0, "kmuser"},
            "Plant database: wrong password or access refused for user kmuser; 12 tests queued."},
           {{PlantState::Idle, 0, 12}, "Plant database: 12 queued tests sent."},
           {{PlantState::Idle, 0, 0}, "Plant database: all tests sent."},
           {{PlantState::Idle, 2, 5, "kmuser", "cannot read /mnt/leak/1208A1.1"},
            "Plant database: 2 tests queued: cannot read /mnt/leak/1208A1.1."},
           {{PlantState::WrongLayout, 3, 0, "LINE3", PlantServer::LayoutProblem(1, true)},
            "Plant database: the server's tables are of an older layout (one row per data line): "
            "the plant's administrator moves them with km4400-plantadmin migrate; 3 tests queued."},
           {{PlantState::WrongLayout, 1, 0, "LINE3", PlantServer::LayoutProblem(3, false)},
            "Plant database: the server's tables are of a newer layout (3) than this program's "
            "(2): this station needs a newer program; 1 test queued."},
           {{PlantState::WrongLayout, 1, 0, "LINE3", PlantServer::LayoutProblem(0, false)},
            "Plant database: the server has no plant tables yet: the plant's administrator makes "
            "them with km4400-plantadmin init; 1 test queued."}})
    EXPECT_EQ(c.status.NoticeText(), c.notice);
}

// Messages lose their "connection to server ... failed:" lead, any hint lines after the first and
// the "FATAL:  " mark; a bad password or missing database is Refused, a server starting up stays
// Unreachable, and an empty message still gets a reason.
TEST(PlantNoticeTest, ServerMessagesAreCutToTheirCauseAndRefusalsKnown) {
  struct Case {
    const char* message;
    PlantState state;
    const char* reason;
  };
  for (const Case& c :
       {Case{"connection to server at \"127.0.0.1\", port 5433 failed: Connection refused\n"
             "\tIs the server running on that host and accepting TCP/IP connections?\n",
             PlantState::Unreachable, "Connection refused"},
        Case{"connection to server at \"10.0.0.9\", port 5432 failed: timeout expired\n",
             PlantState::Unreachable, "timeout expired"},
        Case{"connection to server at \"127.0.0.1\", port 5433 failed: FATAL:  password "
             "authentication failed for user \"kmuser\"\n",
             PlantState::Refused, "password authentication failed for user \"kmuser\""},
        Case{"FATAL:  database \"plant\" does not exist", PlantState::Refused,
             "database \"plant\" does not exist"},
        Case{"FATAL:  the database system is starting up", PlantState::Unreachable,
             "the database system is starting up"},
        Case{"", PlantState::Unreachable, "no answer from the server"}}) {
    PlantFailure f = PlantServer::Classify(QString::fromUtf8(c.message));
    // Streaming the message names the failing case in the test output.
    EXPECT_EQ(f.state, c.state) << c.message;
    EXPECT_EQ(f.reason, c.reason) << c.message;
  }
}

}  // namespace
}  // namespace plant
