#include "history/control_chart_naming.h"

#include <string_view>
#include <vector>

namespace history {
namespace {

std::string Trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Day(std::int64_t ms) { return TestedText(ms).substr(0, 10); }

// The dates as the filter boxes had them; the end of the range is the day before `toMs`.
std::string Dates(const HistoryFilter& filter) {
  if (filter.fromMs && filter.toMs) return Day(*filter.fromMs) + " to " + Day(*filter.toMs - 1);
  if (filter.fromMs) return "from " + Day(*filter.fromMs);
  if (filter.toMs) return "to " + Day(*filter.toMs - 1);
  return "";
}

// The filters that narrow a chart, each as "what value"; the dates led by `datesLead`.
std::vector<std::string> Narrowing(const HistoryFilter& filter, const std::string& datesLead) {
  std::vector<std::string> parts;
  if (std::string dates = Dates(filter); !dates.empty()) parts.push_back(datesLead + dates);
  if (std::string series = Trimmed(filter.testSeries); !series.empty()) {
    parts.push_back("series " + series);
  }
  if (std::string station = Trimmed(filter.station); !station.empty()) {
    parts.push_back("station " + station);
  }
  return parts;
}

// Characters some file system refuses in a name, or takes as a folder.
std::string Plain(std::string text) {
  constexpr std::string_view kRefused = "\\/:*?\"<>|";
  for (char& c : text) {
    if (kRefused.find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 32) c = '_';
  }
  return text;
}

}  // namespace

std::string ControlChartNaming::FiltersText(const HistoryFilter& filter) {
  std::vector<std::string> parts = Narrowing(filter, "tested ");
  if (parts.empty()) return "Filters: none, every test";
  std::string text = "Filters: ";
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? ", " : "") + parts[i];
  return text;
}

std::string ControlChartNaming::FileName(double partNumber, const HistoryFilter& filter,
                                         const std::string& format) {
  std::string name = "Part " + ValueText(partNumber);
  for (const std::string& part : Narrowing(filter, "")) name += " " + part;
  return Plain(name) + " control chart." + format;
}

}  // namespace history
