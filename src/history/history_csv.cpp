#include "history/history_csv.h"

#include <optional>

namespace history {
namespace {

// Columns of the file alone, each after a column of the table.
enum class Extra { TestedFrom, SignatureDetail };
struct Field {
  std::optional<HistoryColumn> column;
  Extra extra = Extra::TestedFrom;
};

std::string ExtraHeading(Extra extra) {
  return extra == Extra::TestedFrom ? "Tested From" : "Signature Detail";
}

std::string ExtraCell(const TestIndexRow& row, Extra extra) {
  if (extra == Extra::SignatureDetail) return row.signatureSummary;
  return row.testedAtFromHeader ? "header" : "file date";
}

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
void AppendLine(std::string& out, const std::vector<Field>& columns, Cell cell) {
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

}  // namespace

std::string HistoryCsv(const std::vector<const TestIndexRow*>& rows,
                       const std::vector<HistoryColumn>& columns) {
  // "Tested From" follows "Tested": "header", or "file date" where the header had no time;
  // "Signature Detail" follows "Signature": the check's whole line.
  std::vector<Field> fields;
  for (HistoryColumn column : columns) {
    fields.push_back({column});
    if (column == HistoryColumn::Tested) fields.push_back({std::nullopt, Extra::TestedFrom});
    if (column == HistoryColumn::Signature) {
      fields.push_back({std::nullopt, Extra::SignatureDetail});
    }
  }
  std::string out;
  AppendLine(out, fields, [](const Field& f) {
    return f.column ? HeadingOf(*f.column) : ExtraHeading(f.extra);
  });
  for (const TestIndexRow* row : rows) {
    AppendLine(out, fields, [row](const Field& f) {
      return f.column ? CsvCellOf(*row, *f.column) : ExtraCell(*row, f.extra);
    });
  }
  return out;
}

}  // namespace history
