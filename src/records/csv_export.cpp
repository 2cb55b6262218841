#include "records/csv_export.h"

#include <algorithm>
#include <string_view>

#include "core/numbers.h"
#include "records/recorded_order.h"

namespace records {
namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// Chart value to flow units: the flow zero line is 0, the chart maximum the full scale flow.
struct FlowAxis {
  double flowZero;
  double span;
  double fullScale;
  std::optional<double> Flow(double chartValue) const {
    if (span == 0) return std::nullopt;
    return (chartValue - flowZero) / span * fullScale;
  }
};

std::string Field(std::optional<double> value) { return value ? core::NumberText(*value) : ""; }

// The unit the header gives the calibrated leak ("Cal Leak: 10.6 SCCM,"), the instrument's
// flow unit; empty when the header says none.
std::string FlowUnit(const std::string& header) {
  constexpr std::string_view kCalLeak = "Cal Leak: ";
  std::size_t at = header.find(kCalLeak);
  if (at == std::string::npos) return "";
  std::string_view text = std::string_view(header).substr(at + kCalLeak.size());
  text = text.substr(0, text.find(','));
  std::string_view unit = text.substr(std::min(text.size(), text.find_last_of(' ') + 1));
  bool word = !unit.empty() &&
              std::none_of(unit.begin(), unit.end(), [](char c) { return c >= '0' && c <= '9'; });
  return word ? std::string(unit) : "";
}

}  // namespace

std::string FormatTestCsv(const StoredTestFile& test, const std::string& name,
                          std::optional<std::size_t> firstRecorded) {
  const StoredScale& scale = test.scale;
  FlowAxis axis{static_cast<double>(scale.flowZeroYaxisValue),
                static_cast<double>(scale.chartMax) - scale.flowZeroYaxisValue,
                core::NumericValue(test.values.FullScaleFlow)};
  // The chart draws the compensated trace in the read phase, and only with a zero time.
  bool compensated = test.values.ZeroTime != 0;
  std::string testColumns = "," + Quoted(name) + "," + Quoted(FlowUnit(test.values.Header));

  std::string csv =
      "\"Time (s)\",\"Flow\",\"Compensated Flow\",\"Test Status\",\"Test\",\"Flow Unit\"\r\n";
  // The seconds per division as the file wrote them, not the single-precision value's tail.
  double secPerDiv = core::NumericValue(core::SingleText(scale.secPerDiv));
  for (const RecordedPoint& point : RecordedOrder(test.data, firstRecorded)) {
    const DataLine& line = *point.line;
    std::optional<double> compensatedFlow;
    if (compensated && line.status == "R") {
      compensatedFlow = axis.Flow(static_cast<double>(line.y) + line.offset);
    }
    csv += core::NumberText(point.position * secPerDiv / 10) + "," + Field(axis.Flow(line.y)) +
           "," + Field(compensatedFlow) + "," + Quoted(line.status) + testColumns + "\r\n";
  }
  return csv;
}

}  // namespace records
