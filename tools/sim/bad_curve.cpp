/*
 * Turns the bad-curve kinds into command-line text and back. One fixed table gives each kind its
 * name, default size, allowed size range and a meaning for the help. Every lookup walks that
 * table, so kNone, which has no entry, falls back to "none", a size of 0, an empty meaning or a
 * refused size. ParseBadCurve checks a "KIND" or "KIND:SIZE" argument against the same table
 * before it changes the settings.
 */
#include "sim/bad_curve.h"

#include <array>
#include <charconv>
#include <sstream>
#include <stdexcept>

namespace sim {
namespace {

// One row of the kinds table, read by every lookup below.
struct KindEntry {
  BadKind kind;
  const char* name;
  double defaultSize;
  // The low bound is exclusive and the high bound inclusive, so slow-fill refuses 1.0 but takes
  // 20.0.
  double low;  // sizes allowed: above low, at most high
  double high;
  const char* meaning;
};

// The default sizes are clear cases: the signature check at its own defaults finds every one
// (bench/signature_bench.cpp), and still finds bursts of 40 counts and fills 1.5 times slower.
constexpr std::array<KindEntry, 4> kKinds = {{
    {BadKind::kBlockedFill, "blocked-fill", 0.05, 0.0, 0.5,
     "share of the usual fill flow that still gets through"},
    {BadKind::kSlowFill, "slow-fill", 2.0, 1.0, 20.0, "times slower the fill rises"},
    {BadKind::kUnsettled, "unsettled", 3.0, 1.0, 20.0, "times slower the stabilisation settles"},
    {BadKind::kBurst, "burst", 60.0, 0.0, 9999.0, "height of the read-phase burst in counts"},
}};

// Uses default stream formatting, so 0.05 prints as "0.05" and 9999 as "9999".
std::string Plain(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// Linear search of the table; kNone has no row, so it gets nullptr.
const KindEntry* EntryOf(BadKind kind) {
  for (const KindEntry& entry : kKinds) {
    if (entry.kind == kind) return &entry;
  }
  return nullptr;
}

}  // namespace

double BadCurveSettings::Size() const { return size ? *size : DefaultBadSize(kind); }

std::string_view BadKindName(BadKind kind) {
  const KindEntry* entry = EntryOf(kind);
  return entry ? entry->name : "none";
}

std::optional<BadKind> BadKindNamed(std::string_view name) {
  for (const KindEntry& entry : kKinds) {
    if (name == entry.name) return entry.kind;
  }
  return std::nullopt;
}

double DefaultBadSize(BadKind kind) {
  const KindEntry* entry = EntryOf(kind);
  return entry ? entry->defaultSize : 0.0;
}

std::string BadSizeMeaning(BadKind kind) {
  const KindEntry* entry = EntryOf(kind);
  return entry ? entry->meaning : "";
}

// A NaN size fails both comparisons and is refused, as is any size for kNone.
bool BadSizeAllowed(BadKind kind, double size) {
  const KindEntry* entry = EntryOf(kind);
  return entry && size > entry->low && size <= entry->high;
}

std::string BadCurveHelp() {
  std::string help = "make bad curves that pass on their final reading:";
  for (const KindEntry& entry : kKinds) {
    // Every entry but the last ends with a comma.
    help += std::string(" ") + entry.name + " (size: " + entry.meaning + ", default " +
            Plain(entry.defaultSize) + ")" + (&entry == &kKinds.back() ? "" : ",");
  }
  return help;
}

void ParseBadCurve(const std::string& text, BadCurveSettings& settings) {
  // Without a colon, npos makes the name the whole text and leaves the size empty.
  const std::size_t colon = text.find(':');
  const std::string name = text.substr(0, colon);
  // "none" is not in the table, so it cannot be chosen here.
  const std::optional<BadKind> kind = BadKindNamed(name);
  if (!kind) {
    throw std::invalid_argument("unknown kind \"" + name +
                                "\" (blocked-fill, slow-fill, unsettled or burst)");
  }
  std::optional<double> size;
  if (colon != std::string::npos) {
    const std::string sizeText = text.substr(colon + 1);
    double value = 0.0;
    // The whole text after the colon must be the number, so "2x" and an empty "slow-fill:" are
    // both refused.
    const auto [end, error] =
        std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), value);
    if (error != std::errc() || end != sizeText.data() + sizeText.size() ||
        !BadSizeAllowed(*kind, value)) {
      // The kind was found in the table, so EntryOf cannot return null here.
      const KindEntry& entry = *EntryOf(*kind);
      throw std::invalid_argument("the size of " + name + " (" + entry.meaning +
                                  ") must be a number above " + Plain(entry.low) + " and at most " +
                                  Plain(entry.high));
    }
    size = value;
  }
  // Only kind and size are set; rate keeps whatever it already had.
  settings.kind = *kind;
  settings.size = size;
}

}  // namespace sim
