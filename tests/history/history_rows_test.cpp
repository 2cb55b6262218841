/*
 * Checks the history's row helpers on rows from the Row fixture. Matches is tried against each
 * filter bound, SortRows against number, missing-value and tie order, and CellOf against rounding
 * and damaged rows. DayStartMs and PartNumberOf are tried as parsers. HistoryCsv is tried for
 * quoting, CRLF line ends, full precision and the extra column that says where a test time came
 * from.
 */
#include "history/history_rows.h"

#include <gtest/gtest.h>

#include "history/history_csv.h"
#include "history/index_row_fixture.h"

namespace history {
namespace {

// File names in row order, so a whole result compares as one list.
std::vector<std::string> Names(const std::vector<const TestIndexRow*>& rows) {
  std::vector<std::string> names;
  for (const TestIndexRow* row : rows) names.push_back(FileNameOf(row->path));
  return names;
}

TEST(HistoryRows, FilterTakesEachBoundAndPart) {
  std::int64_t day = DayStartMs("2003-12-08").value();
  // a is 1 s after midnight, b exactly at the next midnight, c 1 ms before, and d at midnight with
  // no reading and the damage "short".
  std::vector<TestIndexRow> rows{Row("a", 12, 2.5, day + 1000), Row("b", 12, 6, day + 86400000),
                                 Row("c", 7, 3, day - 1), Row("d", 12, std::nullopt, day, "short")};
  // From is inclusive (d passes, c fails), to is exclusive (b fails), d has part 12 but is dropped
  // as damaged, " a1 " matches "A1", and only b's 6 exceeds the limit of 5.
  struct Case {
    const char* what;
    HistoryFilter filter;
    std::vector<std::string> expected;
  } cases[] = {
      {"none", {}, {"a", "b", "c", "d"}},
      {"from the day's midnight on", {.fromMs = day}, {"a", "b", "d"}},
      {"to the end is exclusive", {.toMs = day + 86400000}, {"a", "c", "d"}},
      {"part number leaves damaged rows out", {.partNumber = 12.0}, {"a", "b"}},
      {"series trimmed and any case", {.testSeries = " a1 "}, {"a", "b", "c", "d"}},
      {"above the limit only", {.aboveLimitOnly = true}, {"b"}},
  };
  for (const Case& c : cases) {
    std::vector<const TestIndexRow*> shown;
    for (const auto& row : rows) {
      if (Matches(row, c.filter)) shown.push_back(&row);
    }
    EXPECT_EQ(Names(shown), c.expected) << c.what;
  }
}

TEST(HistoryRows, SortsNumbersAsNumbersMissingFirstAndKeepsTies) {
  std::vector<TestIndexRow> rows{Row("a", 12, 10, 3), Row("b", 9, 2.5, 1),
                                 Row("c", 100, std::nullopt, 2), Row("d", 9, 2.5, 4)};
  std::vector<const TestIndexRow*> shown{&rows[0], &rows[1], &rows[2], &rows[3]};
  // Ascending puts the missing c first, then b and d tied at 2.5 in their existing order, then a;
  // descending gives a, b, d, c, so the tie is not reversed.
  SortRows(shown, HistoryColumn::ReadHighest, true);
  EXPECT_EQ(Names(shown), (std::vector<std::string>{"c", "b", "d", "a"}));
  SortRows(shown, HistoryColumn::ReadHighest, false);
  EXPECT_EQ(Names(shown), (std::vector<std::string>{"a", "b", "d", "c"}));
  // Parts 9, 9, 12 and 100; b and d keep the order of the previous sort.
  SortRows(shown, HistoryColumn::PartNumber, true);  // 9 < 12 < 100, not as text
  EXPECT_EQ(Names(shown), (std::vector<std::string>{"b", "d", "a", "c"}));
  // Test times 1, 2, 3 and 4 give b, c, a, d.
  SortRows(shown, HistoryColumn::Tested, true);
  EXPECT_EQ(Names(shown), (std::vector<std::string>{"b", "c", "a", "d"}));
}

TEST(HistoryRows, CellsOfGoodAndDamagedRows) {
  TestIndexRow good = Row("1208A1.1", 12, 2.34567, 0);
  good.readLast = 2.0;
  good.fullScaleFlow = "10";
  // Three decimals, trailing zeros dropped (2.0 shows "2"); Folder is the path's folder;
  // AboveLimit is empty when the reading is within the limit.
  EXPECT_EQ(CellOf(good, HistoryColumn::ReadHighest), "2.346");
  EXPECT_EQ(CellOf(good, HistoryColumn::ReadLast), "2");
  EXPECT_EQ(CellOf(good, HistoryColumn::Folder), "/leak");
  EXPECT_EQ(CellOf(good, HistoryColumn::AboveLimit), "");
  TestIndexRow damaged = Row("1208A1.2", 0, std::nullopt, 0, "no data line");
  // A damaged row of part 0 shows an empty part cell.
  EXPECT_EQ(CellOf(damaged, HistoryColumn::PartNumber), "");
  EXPECT_EQ(CellOf(damaged, HistoryColumn::Remark), "no data line");
  EXPECT_EQ(CellOf(damaged, HistoryColumn::File), "1208A1.2");
}

TEST(HistoryRows, DayStartTakesOnlyIsoDates) {
  // Surrounding spaces are trimmed; an empty text, month 13, month-first order and trailing
  // characters are all refused.
  EXPECT_TRUE(DayStartMs(" 2003-12-08 "));
  for (const char* text : {"", "2003-13-01", "12/08/2003", "2003-12-08x"}) {
    EXPECT_FALSE(DayStartMs(text)) << text;
  }
}

TEST(HistoryCsv, QuotesOnlyWhatNeedsItAndEndsEveryLineWithCrLf) {
  TestIndexRow row = Row("1208A1.1", 12, 2.5, 0);
  // The comma and quotes force quoting, with each quote doubled; a newline is also quoted, kept as
  // \n, while every line still ends in \r\n.
  row.testSeries = "A,\"1\"";
  row.damage = "";
  std::vector<const TestIndexRow*> rows{&row};
  std::string csv = HistoryCsv(
      rows, {HistoryColumn::File, HistoryColumn::TestSeries, HistoryColumn::ReadHighest});
  EXPECT_EQ(csv, "File,Test Series,Read Highest\r\n1208A1.1,\"A,\"\"1\"\"\",2.5\r\n");
  row.testSeries = "line\nbreak";
  EXPECT_EQ(HistoryCsv(rows, {HistoryColumn::TestSeries}), "Test Series\r\n\"line\nbreak\"\r\n");
}

// A time from the file's date is marked in the table and named in its own CSV column; the CSV
// keeps every digit the table rounds away.
TEST(HistoryCsv, KeepsFullPrecisionAndSaysWhereEachTestTimeCameFrom) {
  // The table rounds 0.0156 to 0.016, while the CSV keeps 0.0156 and 1/3 to 16 digits; asking for
  // Tested also writes a Tested From column.
  TestIndexRow fromHeader = Row("1208A1.1", 12.5, 0.0156, 0);
  fromHeader.testedAtFromHeader = true;
  fromHeader.leakLimit = 0.0125;
  TestIndexRow fromFile = Row("1208A1.2", 12, 1.0 / 3, 0);
  EXPECT_EQ(CellOf(fromHeader, HistoryColumn::Tested), TestedText(0));
  EXPECT_EQ(CellOf(fromFile, HistoryColumn::Tested), TestedText(0) + " (file date)");
  EXPECT_EQ(CellOf(fromHeader, HistoryColumn::ReadHighest), "0.016");
  std::vector<const TestIndexRow*> rows{&fromHeader, &fromFile};
  EXPECT_EQ(HistoryCsv(rows, {HistoryColumn::File, HistoryColumn::Tested, HistoryColumn::PartNumber,
                              HistoryColumn::LeakLimit, HistoryColumn::ReadHighest}),
            "File,Tested,Tested From,Part #,Leak Limit,Read Highest\r\n"
            "1208A1.1," +
                TestedText(0) +
                ",header,12.5,0.0125,0.0156\r\n"
                "1208A1.2," +
                TestedText(0) + ",file date,12,5,0.3333333333333333\r\n");
}

TEST(HistoryRows, PartNumberFilterTakesOnlyNumbers) {
  const std::vector<std::pair<const char*, std::optional<double>>> cases = {
      {"12", 12.0},          {" 12.5 ", 12.5},      {"-3", -3.0},
      {"12a", std::nullopt}, {"abc", std::nullopt}, {"1,5", std::nullopt}};
  // Signed decimals with surrounding spaces parse; trailing letters or a comma as the decimal mark
  // give no number.
  for (const auto& [text, part] : cases) EXPECT_EQ(PartNumberOf(text), part) << text;
}

}  // namespace
}  // namespace history
