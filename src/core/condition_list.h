#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/control.h"

namespace core {

// How much a standing condition matters; the list shows the most serious first.
enum class Severity { Warning = 1, Alarm = 2 };

// Something the operator can do about a condition (open its folder, try again).
struct ConditionAction {
  std::string caption;
  std::function<void()> run;
};

// One standing condition: what it is, since when, and whether the operator has seen it.
struct Condition {
  std::string key;  // who raised it; raising the same key again updates it
  Severity severity = Severity::Warning;
  std::string text;
  std::string since;  // the time of day it began
  bool acknowledged = false;
  std::vector<ConditionAction> actions;
  std::string folder;        // a folder the operator can open to see to it; empty for none
  std::uint64_t raised = 0;  // the order conditions began in: older before newer among equals
};

// The conditions the operator must know, each kept from when it begins until it is over, as
// industrial alarm lists do: raised unacknowledged; acknowledged by the operator, which quiets
// it but keeps it listed; gone only when whoever raised it clears it. Alarms come before
// warnings, unacknowledged before acknowledged, older before newer.
class ConditionList : public Control {
 public:
  explicit ConditionList(std::string name) : Control(std::move(name)) {}

  // The time of day a new condition begins at; without it a condition carries no time.
  void UseClock(std::function<std::string()> now) { now_ = std::move(now); }

  // Raises `key`, or updates its text, severity and actions while it stands (it keeps the time
  // it began). A condition that grows more serious must be acknowledged again.
  void Raise(const std::string& key, Severity severity, const std::string& text,
             std::vector<ConditionAction> actions = {}, const std::string& folder = {});
  // The condition is over.
  void Clear(const std::string& key);
  void Acknowledge(const std::string& key);
  void AcknowledgeAll();
  // Runs action `index` of condition `key`, if both are there.
  void Act(const std::string& key, std::size_t index);

  const Condition* Find(const std::string& key) const;
  bool Has(const std::string& key) const { return Find(key) != nullptr; }
  // In the order shown.
  const std::vector<Condition>& Items() const { return items_; }
  int Unacknowledged() const;

 private:
  void Order();

  std::vector<Condition> items_;
  std::function<std::string()> now_;
  std::uint64_t raisedCount_ = 0;
};

}  // namespace core
