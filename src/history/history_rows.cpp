/*
 * Turns index rows into what the history table shows and sorts by: headings and cell texts per
 * column, the filter test and the sort order. Damaged rows keep only their file, station, time,
 * folder and remark. Every other cell of such a row is blank, and in a numeric column it sorts as
 * no value. Times and numbers are formatted here with the C library and std::to_chars, and typed
 * dates and part numbers are parsed back for the filters.
 */
#include "history/history_rows.h"

#include <QDateTime>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <exception>

#include "core/numbers.h"

namespace history {
namespace {

// Trims blanks at both ends and lowers the case, so a filter of " A1 " matches a series "a1".
std::string Folded(std::string text) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
  text.erase(0, start);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Keeps everything before the last slash or backslash, so a bare file name has no folder and gives
// empty text.
std::string FolderOf(const std::string& path) {
  std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string Optional(const std::optional<double>& value) { return value ? ValueText(*value) : ""; }

// The value a numeric column sorts by; none sorts first.
std::optional<double> NumberOf(const TestIndexRow& row, HistoryColumn column) {
  // Above Limit sorts as 1 or 0, so marked rows gather together; text columns fall to the default
  // and have no number.
  switch (column) {
    case HistoryColumn::Tested:
      return static_cast<double>(row.testedAtMs);
    case HistoryColumn::PartNumber:
      return row.partNumber;
    case HistoryColumn::SetPressure:
      return row.setPressure;
    case HistoryColumn::CalLeak:
      return row.calLeak;
    case HistoryColumn::FullScale:
      // Full scale is kept as text, so its sort key is the number core::NumericValue reads from
      // that text.
      return core::NumericValue(row.fullScaleFlow);
    case HistoryColumn::LeakLimit:
      return row.leakLimit;
    case HistoryColumn::ReadHighest:
      return row.readHighest;
    case HistoryColumn::ReadLast:
      return row.readLast;
    case HistoryColumn::AboveLimit:
      return row.aboveLimit ? 1.0 : 0.0;
    case HistoryColumn::DataLines:
      return static_cast<double>(row.dataLines);
    default:
      return std::nullopt;
  }
}

bool IsText(HistoryColumn column) {
  return column == HistoryColumn::File || column == HistoryColumn::Station ||
         column == HistoryColumn::Signature || column == HistoryColumn::TestSeries ||
         column == HistoryColumn::Folder || column == HistoryColumn::Remark;
}

}  // namespace

// Walks the enum from File to Remark in order, so the table keeps the enum's order. Station and
// Signature exclude each other, so either choice gives 15 of the 16 columns.
std::vector<HistoryColumn> Columns(bool withStation) {
  std::vector<HistoryColumn> columns;
  for (int c = 0; c <= static_cast<int>(HistoryColumn::Remark); ++c) {
    auto column = static_cast<HistoryColumn>(c);
    bool shown = column == HistoryColumn::Station     ? withStation
                 : column == HistoryColumn::Signature ? !withStation
                                                      : true;
    if (shown) columns.push_back(column);
  }
  return columns;
}

std::string HeadingOf(HistoryColumn column) {
  // Indexed by the enum's value, so the sixteen headings must stay in the enum's order.
  static const char* const kHeadings[] = {"File",        "Station",      "Tested",    "Part #",
                                          "Test Series", "Set Pressure", "Cal Leak",  "Full Scale",
                                          "Leak Limit",  "Read Highest", "Read Last", "Above Limit",
                                          "Signature",   "Data Lines",   "Folder",    "Remark"};
  return kHeadings[static_cast<int>(column)];
}

std::vector<std::string> HeadingsOf(const std::vector<HistoryColumn>& columns) {
  std::vector<std::string> headings;
  for (HistoryColumn column : columns) headings.push_back(HeadingOf(column));
  return headings;
}

std::string CellOf(const TestIndexRow& row, HistoryColumn column) {
  // The first switch answers the columns a damaged row still has; for a damaged row the second
  // switch is never reached.
  bool damaged = !row.damage.empty();
  switch (column) {
    case HistoryColumn::File:
      return FileNameOf(row.path);
    case HistoryColumn::Station:
      return row.station;
    case HistoryColumn::Tested:
      // A time taken from the file's date, not the header, carries kFileDateMark.
      return TestedText(row.testedAtMs) + (row.testedAtFromHeader ? "" : kFileDateMark);
    case HistoryColumn::Folder:
      return FolderOf(row.path);
    case HistoryColumn::Remark:
      return row.damage;
    default:
      break;
  }
  if (damaged) return "";
  switch (column) {
    case HistoryColumn::PartNumber:
      return ValueText(row.partNumber);
    case HistoryColumn::TestSeries:
      return row.testSeries;
    case HistoryColumn::SetPressure:
      return ValueText(row.setPressure);
    case HistoryColumn::CalLeak:
      return ValueText(row.calLeak);
    case HistoryColumn::FullScale:
      // Full scale is shown as written in the file, not reformatted.
      return row.fullScaleFlow;
    case HistoryColumn::LeakLimit:
      return ValueText(row.leakLimit);
    case HistoryColumn::ReadHighest:
      return Optional(row.readHighest);
    case HistoryColumn::ReadLast:
      return Optional(row.readLast);
    case HistoryColumn::AboveLimit:
      return row.aboveLimit ? "Yes" : "";
    case HistoryColumn::Signature:
      return row.signature;
    case HistoryColumn::DataLines:
      return std::to_string(row.dataLines);
    default:
      return "";
  }
}

core::TableBox::Row TableRowOf(const TestIndexRow& row, const std::vector<HistoryColumn>& columns) {
  core::TableBox::Row out;
  out.cells.reserve(columns.size());
  for (HistoryColumn column : columns) out.cells.push_back(CellOf(row, column));
  // Rows above the leak limit are marked in the table.
  out.marked = row.aboveLimit;
  return out;
}

// Every filter that is set must pass. The time window includes fromMs and excludes toMs. A part
// number filter turns away damaged rows, whose part number the table does not show.
bool Matches(const TestIndexRow& row, const HistoryFilter& filter) {
  if (filter.fromMs && row.testedAtMs < *filter.fromMs) return false;
  if (filter.toMs && row.testedAtMs >= *filter.toMs) return false;
  if (filter.partNumber && (!row.damage.empty() || row.partNumber != *filter.partNumber))
    return false;
  // Series and station compare after Folded, so case and blanks around the text do not matter.
  if (!filter.testSeries.empty() && Folded(row.testSeries) != Folded(filter.testSeries))
    return false;
  if (!filter.station.empty() && Folded(row.station) != Folded(filter.station)) return false;
  if (filter.outsideSignatureOnly && !row.outsideSignature) return false;
  return !filter.aboveLimitOnly || row.aboveLimit;
}

void SortRows(std::vector<const TestIndexRow*>& rows, HistoryColumn column, bool ascending) {
  // Each row's key is made once, not at every comparison: fifty thousand rows take some
  // eight hundred thousand comparisons.
  struct Keyed {
    std::optional<double> number;
    std::string text;
    const TestIndexRow* row;
  };
  const bool text = IsText(column);
  std::vector<Keyed> keyed;
  keyed.reserve(rows.size());
  for (const TestIndexRow* row : rows) {
    // Text columns key on the cell text. Numeric columns key on the number, except damaged rows:
    // these get none unless the sort is by the time they still show.
    Keyed key{std::nullopt, {}, row};
    if (text) {
      key.text = CellOf(*row, column);
    } else if (row->damage.empty() || column == HistoryColumn::Tested) {
      key.number = NumberOf(*row, column);
    }
    keyed.push_back(std::move(key));
  }
  // No value sorts before any value. Two missing values compare equal, so stable_sort keeps their
  // order.
  auto less = [text](const Keyed& a, const Keyed& b) {
    if (text) return a.text < b.text;
    if (a.number.has_value() != b.number.has_value()) return !a.number.has_value();
    return a.number && *a.number < *b.number;
  };
  if (ascending) {
    std::stable_sort(keyed.begin(), keyed.end(), less);
  } else {
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&less](const Keyed& a, const Keyed& b) { return less(b, a); });
  }
  // Only the caller's vector is reordered; the rows it points to are untouched.
  for (std::size_t i = 0; i < keyed.size(); ++i) rows[i] = keyed[i].row;
}

// Both are written for every cell drawn and every row of an export, so they keep clear of the
// locale machinery: the local time from the C library, the number as the shortest plain
// decimal that reads back the same.
std::string TestedText(std::int64_t ms) {
  // Rounds toward minus infinity for times before the epoch: -1500 ms gives -1 - 1 = -2 s, not -1.
  std::time_t seconds = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
  std::tm local{};
  // When the seconds have no local time, the text is empty.
  if (!localtime_r(&seconds, &local)) return {};
  char text[32];
  std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(text, length);
}

std::string ValueText(double value) {
  if (!std::isfinite(value)) return "";
  // Rounds to three decimals, then prints in fixed form without trailing zeros: 2.34567 reads
  // 2.346, and 2.5 reads 2.5, not 2.500.
  double rounded = std::round(value * 1000) / 1000;
  if (rounded == 0) rounded = 0;  // no "-0"
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed);
  // A value such as 1e100 needs more than the buffer's 64 characters in fixed form, so it goes to
  // core::NumberText.
  if (error != std::errc()) return core::NumberText(rounded);
  return std::string(text, end);
}

std::string ExactText(double value) {
  if (!std::isfinite(value)) return "";
  if (value == 0) value = 0;  // no "-0"
  char text[64];
  // Without a format, to_chars gives the shortest text that reads back to the same double: 0.1
  // stays 0.1, and 1e20 prints as 1e+20.
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc()) return core::NumberText(value);
  return std::string(text, end);
}

std::optional<double> PartNumberOf(const std::string& text) {
  // A parse that throws and a value that is not finite both give none.
  try {
    double value = core::StrictNumericValue(text);
    if (std::isfinite(value)) return value;
  } catch (const std::exception&) {
    // not a number: said so in the summary line
  }
  return std::nullopt;
}

std::optional<std::int64_t> DayStartMs(const std::string& text) {
  // Blanks around the date are trimmed. Text not in the yyyy-MM-dd pattern, or an impossible date
  // such as 2003-02-30, gives none.
  QDate day = QDate::fromString(QString::fromStdString(text).trimmed(), "yyyy-MM-dd");
  if (!day.isValid()) return std::nullopt;
  // This is local midnight, so the same text gives different milliseconds in different time zones.
  return QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch();
}

}  // namespace history
