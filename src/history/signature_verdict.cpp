/*
 * Turns a verdict's lengths and points outside into words: Summary gives a full sentence and Cell
 * a short table entry. Worst picks the point farthest out in deviations, and both texts show an
 * infinite deviation as no spread rather than a number. Summary lists every length outside, then
 * the first point outside. It names the farthest point too when that differs, and ends with how
 * many of the checked points were outside.
 */
#include "history/signature_verdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace history {
namespace {

std::string Format(const char* format, auto... values) {
  char text[256];
  // snprintf cuts the text at 255 characters and always ends it, so a long phrase is shortened,
  // never overrun.
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string LengthText(const SignatureLengthOutside& length) {
  return Format("the %s lasted %d point%s where the reference's lasted %d to %d",
                PhaseName(length.phase), length.length, length.length == 1 ? "" : "s",
                length.shortest, length.longest);
}

std::string PointText(const SignaturePointOutside& point) {
  const std::string how = std::isfinite(point.deviations)
                              ? Format("%.1f sd", point.deviations)
                              : std::string("the reference has no spread there");
  return Format("%s %.2f s from its start, flow %.4g against %.4g to %.4g (%s)",
                PhaseName(point.phase), point.seconds, point.flow, point.low, point.high,
                how.c_str());
}

}  // namespace

std::optional<SignaturePointOutside> SignatureVerdict::Worst() const {
  if (points.empty()) return std::nullopt;
  // max_element returns the first of equal maxima, so the earliest point wins a tie; an infinite
  // deviation beats every finite one.
  return *std::max_element(points.begin(), points.end(), [](const auto& a, const auto& b) {
    return a.deviations < b.deviations;
  });
}

std::string SignatureVerdict::Summary() const {
  if (Within()) return "Within the signature.";
  std::string text = "Outside the signature: ";
  std::string separator;
  for (const SignatureLengthOutside& length : lengths) {
    text += separator + LengthText(length);
    separator = "; ";
  }
  if (!points.empty()) {
    text += separator + "first left it in the " + PointText(points.front());
    const SignaturePointOutside worst = *Worst();
    // Compared by value, so when the first point is also the farthest it is named only once.
    if (!(worst == points.front())) text += ", farthest in the " + PointText(worst);
    // pointsChecked counts every position compared across all phases, not only those outside.
    text += Format("; %zu of %d points outside", points.size(), pointsChecked);
  }
  return text + ".";
}

std::string SignatureVerdict::Cell() const {
  if (Within()) return "within";
  // A point outside is preferred over a length for the short cell; the length is shown only when
  // no point is outside.
  if (const std::optional<SignaturePointOutside> worst = Worst()) {
    const std::string how = std::isfinite(worst->deviations) ? Format("%.1f sd", worst->deviations)
                                                             : std::string("no spread");
    return Format("outside: %s %.2f s, %s", PhaseName(worst->phase), worst->seconds, how.c_str());
  }
  const SignatureLengthOutside& length = lengths.front();
  return Format("outside: %s %d points, reference %d to %d", PhaseName(length.phase), length.length,
                length.shortest, length.longest);
}

}  // namespace history
