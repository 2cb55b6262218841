/*
 * Builds the plant database's notice-line text from a status snapshot, and the condition text,
 * which is that same text but only while the state counts as stuck.
 */
#include "plant/plant_status.h"

namespace plant {

namespace {

// Counts with the right plural: 1 gives "1 test", while 0 and 3 give "0 tests" and "3 tests".
std::string Tests(int n) { return std::to_string(n) + (n == 1 ? " test" : " tests"); }

}  // namespace

std::string PlantStatus::NoticeText() const {
  std::string queuedText = Tests(queued) + " queued";
  switch (state) {
    case PlantState::Off:
      return {};
    case PlantState::Sending:
      return "Plant database: sending, " + queuedText + ".";
    case PlantState::Unreachable:
      return "Plant database unreachable: " + lastError + "; " + queuedText + ".";
    case PlantState::Refused:
      return "Plant database: wrong password or access refused for user " + user + "; " +
             queuedText + ".";
    case PlantState::WrongLayout:
      return "Plant database: " + lastError + "; " + queuedText + ".";
    case PlantState::Idle:
      // In Idle, tests still queued come first with their reason; otherwise the count sent since
      // start is given, e.g. sent 2 gives "2 queued tests sent.".
      if (queued > 0) return "Plant database: " + queuedText + ": " + lastError + ".";
      if (sent > 0)
        return "Plant database: " + std::to_string(sent) + " queued " +
               (sent == 1 ? "test" : "tests") + " sent.";
      return "Plant database: all tests sent.";
  }
  return {};
}

std::string PlantStatus::ConditionText() const {
  // Idle counts as stuck only with tests queued and a reason given; Sending and Off never do.
  bool stuck = state == PlantState::Unreachable || state == PlantState::Refused ||
               state == PlantState::WrongLayout ||
               (state == PlantState::Idle && queued > 0 && !lastError.empty());
  return stuck ? NoticeText() : std::string();
}

}  // namespace plant
