#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sim {

// Curves of tests that pass on their final reading without having been tested well, for
// showing and measuring the check of a test's whole curve against good parts.
enum class BadKind {
  kNone,
  kBlockedFill,  // the part is never pressurised: the fill shows almost no flow
  kSlowFill,     // the fill rises slower than usual
  kUnsettled,    // the stabilisation does not settle: its decay is slower than usual
  kBurst,        // a short burst of flow in the read phase
};

struct BadCurveSettings {
  BadKind kind = BadKind::kNone;
  std::optional<double> size;  // empty: the kind's default
  double rate = 1.0;           // share of tests made bad, drawn per test

  bool operator==(const BadCurveSettings&) const = default;

  // The size in force: the one given, or the kind's default.
  double Size() const;
};

// The kind's name on the command line ("blocked-fill"), and back; nullopt for an unknown name.
std::string_view BadKindName(BadKind kind);
std::optional<BadKind> BadKindNamed(std::string_view name);

// The size a kind has when none is given, what the size means, and the sizes allowed.
double DefaultBadSize(BadKind kind);
std::string BadSizeMeaning(BadKind kind);
bool BadSizeAllowed(BadKind kind, double size);

// The command line's help on the kinds and their sizes.
std::string BadCurveHelp();

// Parses "KIND" or "KIND:SIZE" into `settings`, keeping its rate. Throws
// std::invalid_argument saying what is wrong.
void ParseBadCurve(const std::string& text, BadCurveSettings& settings);

}  // namespace sim
