/*
 * Keeps the operator's standing conditions in one list, one entry per key, in the order they are
 * shown. Raise adds or updates an entry, Clear removes it, and Acknowledge or AcknowledgeAll marks
 * entries as seen. Each change the operator can see re-sorts the list through Order and tells
 * observers. Act runs one of an entry's actions.
 */
#include "core/condition_list.h"

#include <algorithm>

namespace core {

namespace {

// Only captions are compared, since std::function values cannot be compared; lists of different
// lengths always differ.
bool SameCaptions(const std::vector<ConditionAction>& a, const std::vector<ConditionAction>& b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(),
      [](const ConditionAction& x, const ConditionAction& y) { return x.caption == y.caption; });
}

}  // namespace

void ConditionList::Raise(const std::string& key, Severity severity, const std::string& text,
                          std::vector<ConditionAction> actions, const std::string& folder) {
  auto it =
      std::find_if(items_.begin(), items_.end(), [&](const Condition& c) { return c.key == key; });
  if (it == items_.end()) {
    // Each new condition takes the next raise number, so older entries sort before newer ones
    // among equals. It keeps an empty time when no clock is set.
    items_.push_back({key, severity, text, now_ ? now_() : std::string(), false, std::move(actions),
                      folder, ++raisedCount_});
  } else {
    bool same = it->text == text && it->severity == severity && it->folder == folder &&
                SameCaptions(it->actions, actions);
    // The actions are replaced even when nothing visible changed, so fresh callbacks are kept
    // without notifying observers.
    it->actions = std::move(actions);
    if (same) return;  // nothing the operator would see has changed
    // A rise from Warning (1) to Alarm (2) makes the operator acknowledge it again; a drop keeps
    // the acknowledgement.
    if (severity > it->severity) it->acknowledged = false;
    it->severity = severity;
    it->text = text;
    it->folder = folder;
  }
  Order();
  NotifyObservers();
}

void ConditionList::Clear(const std::string& key) {
  auto gone = std::remove_if(items_.begin(), items_.end(),
                             [&](const Condition& c) { return c.key == key; });
  // No entry had the key, so observers are not told.
  if (gone == items_.end()) return;
  items_.erase(gone, items_.end());
  NotifyObservers();
}

void ConditionList::Acknowledge(const std::string& key) {
  for (Condition& c : items_) {
    if (c.key != key || c.acknowledged) continue;
    c.acknowledged = true;
    Order();
    NotifyObservers();
    return;
  }
}

void ConditionList::AcknowledgeAll() {
  bool changed = false;
  for (Condition& c : items_) {
    // Notify only if at least one entry was still unacknowledged.
    changed = changed || !c.acknowledged;
    c.acknowledged = true;
  }
  if (!changed) return;
  Order();
  NotifyObservers();
}

void ConditionList::Act(const std::string& key, std::size_t index) {
  const Condition* c = Find(key);
  if (c == nullptr || index >= c->actions.size()) return;
  // The action may clear or raise conditions: run a copy.
  std::function<void()> run = c->actions[index].run;
  if (run) run();
}

const Condition* ConditionList::Find(const std::string& key) const {
  for (const Condition& c : items_) {
    if (c.key == key) return &c;
  }
  return nullptr;
}

int ConditionList::Unacknowledged() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                        [](const Condition& c) { return !c.acknowledged; }));
}

void ConditionList::Order() {
  std::sort(items_.begin(), items_.end(), [](const Condition& a, const Condition& b) {
    // Sorted by severity first, so an acknowledged Alarm still comes before an unacknowledged
    // Warning.
    if (a.severity != b.severity) return a.severity > b.severity;
    if (a.acknowledged != b.acknowledged) return !a.acknowledged;
    return a.raised < b.raised;
  });
}

}  // namespace core
