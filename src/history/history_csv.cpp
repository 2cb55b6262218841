#include "history/history_csv.h"

#include <optional>

namespace history {
namespace {

void AppendField(std::string& out, const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

template <typename Cell>
void AppendLine(std::string& out, const std::vector<std::optional<HistoryColumn>>& columns,
                Cell cell) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) out += ',';
    AppendField(out, cell(columns[i]));
  }
  out += "\r\n";
}

std::string Exact(const std::optional<double>& value) {
  return value ? ExactText(*value) : std::string();
}

// The table's cells, but every value in full and the test time plain: where it came from has a
// column of its own.
std::string CsvCellOf(const TestIndexRow& row, HistoryColumn column) {
  if (column == HistoryColumn::Tested) return TestedText(row.testedAtMs);
  if (!row.damage.empty()) return CellOf(row, column);
  switch (column) {
    case HistoryColumn::PartNumber:
      return ExactText(row.partNumber);
    case HistoryColumn::SetPressure:
      return ExactText(row.setPressure);
    case HistoryColumn::CalLeak:
      return ExactText(row.calLeak);
    case HistoryColumn::LeakLimit:
      return ExactText(row.leakLimit);
    case HistoryColumn::ReadHighest:
      return Exact(row.readHighest);
    case HistoryColumn::ReadLast:
      return Exact(row.readLast);
    default:
      return CellOf(row, column);
  }
}

constexpr const char* kTestedFromHeading = "Tested From";

}  // namespace

std::string HistoryCsv(const std::vector<const TestIndexRow*>& rows,
                       const std::vector<HistoryColumn>& columns) {
  // "Tested From" follows "Tested": "header", or "file date" where the header had no time.
  std::vector<std::optional<HistoryColumn>> fields;
  for (HistoryColumn column : columns) {
    fields.emplace_back(column);
    if (column == HistoryColumn::Tested) fields.emplace_back(std::nullopt);
  }
  std::string out;
  AppendLine(out, fields, [](const std::optional<HistoryColumn>& c) {
    return c ? HeadingOf(*c) : std::string(kTestedFromHeading);
  });
  for (const TestIndexRow* row : rows) {
    AppendLine(out, fields, [row](const std::optional<HistoryColumn>& c) {
      if (c) return CsvCellOf(*row, *c);
      return std::string(row->testedAtFromHeader ? "header" : "file date");
    });
  }
  return out;
}

}  // namespace history
