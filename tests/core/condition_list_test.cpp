/*
 * Checks how the condition list orders, acknowledges, clears and reports its entries, and how it
 * runs the actions attached to a condition. The first test runs a table of steps against one list
 * in order, so each step's expected text depends on what the steps before it left behind. A
 * counting clock stamps each condition when it begins, so the "@n" in the shown text gives that
 * order. An observer counts notifications, so each step also checks whether the view was told to
 * redraw. The second test checks that actions run by their index.
 */
#include "core/condition_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using core::ConditionList;
using core::Severity;

// The list as the operator reads it, top to bottom: key, A(larm) or W(arning), "!" while
// unacknowledged, "@" and the time it began.
std::string Shown(const ConditionList& list) {
  // The operator's view reduced to one line; an unacknowledged alarm "link" begun at clock 2 reads
  // "linkA!@2".
  std::string shown;
  for (const core::Condition& c : list.Items()) {
    if (!shown.empty()) shown += " ";
    shown += c.key + (c.severity == Severity::Alarm ? "A" : "W") + (c.acknowledged ? "" : "!") +
             "@" + c.since;
  }
  return shown;
}

TEST(ConditionListTest, MostSeriousFirstAcknowledgedQuietButListedUntilCleared) {
  struct Step {
    const char* what;
    std::function<void(ConditionList&)> run;
    const char* shown;
    int unacknowledged;
    bool redraws = true;  // the view is told exactly when something it shows has changed
  };
  // Returns a closure so that raising can sit in the step table beside plain calls; the arguments
  // are captured by value.
  auto raise = [](const char* key, Severity s, const char* text = "x") {
    return [=](ConditionList& l) { l.Raise(key, s, text); };
  };
  const Step steps[] = {
      {"a warning", raise("plant", Severity::Warning), "plantW!@1", 1},
      {"an alarm goes above it", raise("link", Severity::Alarm), "linkA!@2 plantW!@1", 2},
      {"a newer warning goes below the older", raise("index", Severity::Warning),
       "linkA!@2 plantW!@1 indexW!@3", 3},
      {"acknowledged: below the unacknowledged of its severity",
       [](ConditionList& l) { l.Acknowledge("plant"); }, "linkA!@2 indexW!@3 plantW@1", 2},
      {"a new text keeps the time it began and the acknowledgement",
       raise("plant", Severity::Warning, "12 tests queued"), "linkA!@2 indexW!@3 plantW@1", 2},
      {"growing more serious asks again, among alarms by the time it began",
       raise("plant", Severity::Alarm), "plantA!@1 linkA!@2 indexW!@3", 3},
      {"acknowledging an unknown key changes nothing",
       [](ConditionList& l) { l.Acknowledge("nothing"); }, "plantA!@1 linkA!@2 indexW!@3", 3,
       false},
      {"the same words again change nothing", raise("link", Severity::Alarm),
       "plantA!@1 linkA!@2 indexW!@3", 3, false},
      {"all acknowledged: older first within each severity",
       [](ConditionList& l) { l.AcknowledgeAll(); }, "plantA@1 linkA@2 indexW@3", 0},
      {"less serious stays acknowledged", raise("link", Severity::Warning),
       "plantA@1 linkW@2 indexW@3", 0},
      {"cleared: gone whatever its state", [](ConditionList& l) { l.Clear("plant"); },
       "linkW@2 indexW@3", 0},
      {"raised again after clearing: a new condition", raise("plant", Severity::Warning),
       "plantW!@4 linkW@2 indexW@3", 1},
  };
  ConditionList list("Conditions");
  int clock = 0;
  // The clock advances only when a condition begins. Through all its later raises "plant" stays
  // @1, and raising it again after clearing takes @4, not a later value.
  list.UseClock([&clock] { return std::to_string(++clock); });
  int notified = 0;
  list.Observe([&notified] { ++notified; });
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // With redraws false the step must cause no notification at all.
    int before = notified;
    step.run(list);
    EXPECT_EQ(Shown(list), step.shown);
    EXPECT_EQ(list.Unacknowledged(), step.unacknowledged);
    EXPECT_EQ(notified - before, step.redraws ? 1 : 0);
  }
}

TEST(ConditionListTest, ActionsRunByIndexAndMayClearTheirOwnCondition) {
  ConditionList list("Conditions");
  std::vector<std::string> ran;
  // Action 0 opens and action 1 retries; the retry clears its own condition from inside Act.
  list.Raise("unsaved", Severity::Alarm, "3 tests in unsaved/",
             {{"Open Folder", [&] { ran.push_back("open"); }}, {"Retry", [&] {
                                                                  ran.push_back("retry");
                                                                  list.Clear("unsaved");
                                                                }}});
  list.Act("unsaved", 0);
  // Index 2 is past the two actions, and "other" is no raised key, so neither runs anything.
  list.Act("unsaved", 2);  // no such action
  list.Act("other", 0);
  list.Act("unsaved", 1);
  EXPECT_EQ(ran, (std::vector<std::string>{"open", "retry"}));
  EXPECT_FALSE(list.Has("unsaved"));
  // Raising it again with the same words but other actions takes the new actions.
  list.Raise("unsaved", Severity::Alarm, "x", {{"Retry", [&] { ran.push_back("first"); }}});
  // The same key and words raised again replace the old actions, so index 0 now runs "second".
  list.Raise("unsaved", Severity::Alarm, "x", {{"Retry", [&] { ran.push_back("second"); }}});
  list.Act("unsaved", 0);
  EXPECT_EQ(ran.back(), "second");
}

}  // namespace
