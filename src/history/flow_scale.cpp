/*
 * Turns a stored test's chart values into flows. Of takes the zero line, the chart maximum and the
 * full scale text from the file, and FlowOf places each data line linearly between them.
 */
#include "history/flow_scale.h"

#include <charconv>
#include <string>

namespace history {
namespace {

// The full scale flow is kept as written ("10"); blanks before it are allowed.
double NumberOf(const std::string& text) {
  double value = 0;
  const char* begin = text.data();
  while (begin != text.data() + text.size() && *begin == ' ') ++begin;
  auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  // Text that does not parse as a number reads as 0, which Of turns away as no scale.
  return error == std::errc() ? value : 0;
}

}  // namespace

std::optional<FlowScale> FlowScale::Of(const records::StoredTestFile& file) {
  const double zero = file.scale.flowZeroYaxisValue;
  const double span = file.scale.chartMax - zero;
  const double fullScale = NumberOf(file.values.FullScaleFlow);
  if (fullScale == 0 || span == 0) return std::nullopt;
  return FlowScale(zero, span, fullScale);
}

double FlowScale::FlowOf(const records::DataLine& line) const {
  // With zero 100, span 400 and full scale 10, a point at y 290 with offset 10 gives (300 - 100) /
  // 400 * 10 = 5.
  return (static_cast<double>(line.y) + line.offset - zero_) / span_ * fullScale_;
}

}  // namespace history
