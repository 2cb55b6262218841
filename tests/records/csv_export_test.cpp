// The spreadsheet export: times and flows as the report's axes read them, points in the order
// recorded with time rising across passes of the chart, and files written beside their tests
// without replacing anything unasked.
#include "records/csv_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "records/recorded_order.h"
#include "records_rig.h"

namespace {
using records_test::Point;
using records_test::ProgramRig;
using records_test::ReadWhole;
using records_test::WriteWhole;
using ::testing::StartsWith;

const std::string kHeaderRow =
    "\"Time (s)\",\"Flow\",\"Compensated Flow\",\"Test Status\",\"Test\",\"Flow Unit\"\r\n";

std::string Fixture() { return ReadWhole(std::string(KM_FIXTURES) + "/records/1208A1.1"); }

// With the scale "1000,0,500,s,10" the flow is (y - 500) / 50 and a position s / 10 seconds.
std::string FileWith(
    const std::string& scale, const std::string& data, const std::string& zeroTime = "0",
    const std::string& header = "Part #12  ,Set Pressure: 10 PSI,  Cal Leak: 10.6 SCCM,  Monday") {
  return "\"" + header + "\"\r\n" + scale +
         "\r\n12,5,5,10,1.03,10,10\r\n10,10.6,490,10,20,1\r\n10,0,5," + zeroTime + ",\"A1\"\r\n" +
         data;
}

// Runs of one status: how many entries of the chart memory hold it, in index order.
using Runs = std::vector<std::pair<int, const char*>>;

// The data lines of a chart memory filled as `runs` say, one position a point from 0 on, each
// with the chart value of its index; an unused entry ends it, as a save writes.
std::string DataLines(const Runs& runs) {
  std::ostringstream data;
  int index = 0;
  for (const auto& [count, status] : runs) {
    for (int i = 0; i < count; ++i, ++index) {
      data << index << "," << 500 + index << ",0,\"" << status << "\"\r\n";
    }
  }
  data << "0,0,0,\"\"\r\n";
  return data.str();
}

// A test of 1000 points plotted one position a point from position 0: fill for 100 points,
// stabilisation for 300, then read. The memory wrapped after 770 points, so the newest 230
// read points lie at entries 0 to 229, over the fill, and the file begins with them.
std::string WrappedTest() {
  return FileWith("1000,0,500,1,10", DataLines({{230, "R"}, {170, "S"}, {370, "R"}}));
}

std::vector<std::string> Rows(const std::string& csv) {
  std::vector<std::string> rows;
  std::istringstream lines(csv);
  for (std::string row; std::getline(lines, row);) rows.push_back(row);
  return rows;
}

double TimeOf(const std::string& row) { return std::stod(row.substr(0, row.find(','))); }

TEST(CsvExport, RowsReadAsTheReportsAxesDo) {
  struct Case {
    const char* name;
    std::string file;
    std::string rows;
  };
  const Case cases[] = {
      {"the worked example; its unused last entry is no point; no zero time, no compensation",
       Fixture(),
       "0,2.14411247803163,,\"F\",\"1208A1.1\",\"SCCM\"\r\n"
       "0.16,2.63620386643234,,\"S\",\"1208A1.1\",\"SCCM\"\r\n"
       "0.32,2.89982425307557,,\"R\",\"1208A1.1\",\"SCCM\"\r\n"},
      {"the offset gives the compensated flow, in the read phase only",
       FileWith("1000,0,500,2,20", "0,600,10,\"S\"\r\n1,600,10,\"R\"\r\n", "5"),
       "0,4,,\"S\",\"1208A1.1\",\"SCCM\"\r\n0.2,4,4.4,\"R\",\"1208A1.1\",\"SCCM\"\r\n"},
      {"past the chart's width the time runs on across the next pass",
       FileWith("1000,0,500,1,10", "750,600,0,\"S\"\r\n760,700,0,\"R\"\r\n0,650,0,\"R\"\r\n"),
       "75,2,,\"S\",\"1208A1.1\",\"SCCM\"\r\n76,4,,\"R\",\"1208A1.1\",\"SCCM\"\r\n"
       "77,3,,\"R\",\"1208A1.1\",\"SCCM\"\r\n"},
      {"no scale when the chart maximum is the flow zero; a header without a unit",
       FileWith("500,0,500,1,10", "2,600,0,\"R\"\r\n", "0", "Part #12"),
       "0.2,,,\"R\",\"1208A1.1\",\"\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(records::FormatTestCsv(records::ReadTestFile(c.file), "1208A1.1"),
              kHeaderRow + c.rows);
  }
}

// The memory wrapped during a long read phase: rows start with the oldest point kept (the
// first stabilisation point left), the newest read points come last, and time never goes back.
TEST(CsvExport, AWrappedTestComesOutAsRecorded) {
  std::vector<std::string> rows =
      Rows(records::FormatTestCsv(records::ReadTestFile(WrappedTest()), "1208A1.4"));
  ASSERT_EQ(rows.size(), 771u);
  EXPECT_EQ(rows[1], "23,4.6,,\"S\",\"1208A1.4\",\"SCCM\"\r");
  EXPECT_THAT(rows[170], StartsWith("39.9,7.98,,\"S\""));
  EXPECT_THAT(rows[171], StartsWith("40,8,,\"R\""));
  EXPECT_THAT(rows[541], StartsWith("77,0,,\"R\""));  // entry 0, the second pass
  EXPECT_THAT(rows[770], StartsWith("99.9,4.58,,\"R\""));
  for (std::size_t i = 2; i < rows.size(); ++i) {
    ASSERT_LT(TimeOf(rows[i - 1]), TimeOf(rows[i])) << rows[i - 1] << " then " << rows[i];
  }
}

// Where a wrapped memory read from a file began: read off the test status, or the file order.
TEST(CsvExport, AWrappedFileBeginsWhereTheStatusStepsBack) {
  struct Case {
    const char* name;
    Runs runs;
    std::size_t first;
  };
  const Case cases[] = {
      {"read phase over the fill", {{230, "R"}, {170, "S"}, {370, "R"}}, 230},
      {"fill over the end of the read phase", {{100, "S"}, {600, "R"}, {70, "F"}}, 700},
      {"one status throughout: the file order", {{770, "R"}}, 0},
      {"two tests in the memory: the file order",
       {{100, "R"}, {100, "F"}, {200, "R"}, {100, "F"}, {270, "S"}},
       0},
      {"statuses that do not run on round the file's end", {{100, "F"}, {500, "R"}, {170, "S"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    records::StoredTestFile file =
        records::ReadTestFile(FileWith("1000,0,500,1,10", DataLines(c.runs)));
    std::vector<records::RecordedPoint> points = records::RecordedOrder(file.data, std::nullopt);
    ASSERT_EQ(points.size(), 770u);
    EXPECT_EQ(static_cast<std::size_t>(points.front().line - file.data.data()), c.first);
  }
}

class CsvExporting : public ::testing::Test {
 protected:
  CsvExporting() : rig({.start = true}) {}
  app::Program& program() { return *rig.program; }
  void Export() { program().mainForm.ExportCsv.Click(); }
  ProgramRig rig;
};

TEST_F(CsvExporting, ChosenFilesGoBesideThemAndADamagedOneIsNamed) {
  WriteWhole(rig.Leak() / "1208A1.1", Fixture());
  WriteWhole(rig.Leak() / "1208A1.2", "\"only a header\"\r\n");
  program().selectedFiles[0] = (rig.Leak() / "1208A1.1").string();
  program().selectedFiles[1] = (rig.Leak() / "1208A1.2").string();
  Export();

  auto csv = rig.Leak() / "csv" / "1208A1.1.csv";
  EXPECT_EQ(ReadWhole(csv), records::FormatTestCsv(records::ReadTestFile(Fixture()), "1208A1.1"));
  EXPECT_FALSE(std::filesystem::exists(rig.Leak() / "csv" / "1208A1.2.csv"));
  ASSERT_EQ(rig.dialogs.Messages().size(), 1u);
  EXPECT_EQ(rig.dialogs.Messages()[0].rfind(
                (rig.Leak() / "1208A1.2").string() + " cannot be exported: ", 0),
            0u);
  EXPECT_EQ(program().mainForm.Notice.Text(), "Exported as CSV: " + csv.string());
  // The test files stay as they were, and the file list the operator picks from holds them only.
  EXPECT_EQ(ReadWhole(rig.Leak() / "1208A1.1"), Fixture());
}

// Hundreds of files are written one at a time with the pending events between them: the
// notice line says how far the export has come, a second choice of the item meanwhile does
// nothing, and files confirmed meanwhile wait for the next export.
TEST_F(CsvExporting, BetweenFilesTheEventsRunAndTheNoticeShowsHowFarItHasCome) {
  for (const char* name : {"1208A1.1", "1208A1.2", "1208A1.3"}) {
    WriteWhole(rig.Leak() / name, Fixture());
    program().selectedFiles[static_cast<std::size_t>(name[7] - '1')] = (rig.Leak() / name).string();
  }
  std::vector<std::string> notices;
  program().OnPendingEvents([&] {
    notices.push_back(program().mainForm.Notice.Text());
    if (notices.size() > 1) return;
    Export();
    program().selectedFiles.fill({});
  });
  Export();

  EXPECT_EQ(notices, (std::vector<std::string>{"Exporting as CSV: 1 of 3 files...",
                                               "Exporting as CSV: 2 of 3 files..."}));
  auto csv = rig.Leak() / "csv";
  EXPECT_EQ(program().mainForm.Notice.Text(),
            "Exported as CSV: " + (csv / "1208A1.1.csv").string() + ", " +
                (csv / "1208A1.2.csv").string() + ", " + (csv / "1208A1.3.csv").string());
  EXPECT_TRUE(rig.dialogs.Prompts().empty());  // the second export asked to replace nothing
}

TEST_F(CsvExporting, AnEarlierExportIsReplacedOnlyWhenTheOperatorSaysSo) {
  WriteWhole(rig.Leak() / "1208A1.1", Fixture());
  program().selectedFiles[0] = (rig.Leak() / "1208A1.1").string();
  std::filesystem::create_directory(rig.Leak() / "csv");
  auto csv = rig.Leak() / "csv" / "1208A1.1.csv";
  WriteWhole(csv, "kept");

  rig.dialogs.QueueAnswer("No");
  Export();
  EXPECT_EQ(ReadWhole(csv), "kept");
  ASSERT_EQ(rig.dialogs.Prompts().size(), 1u);
  EXPECT_EQ(rig.dialogs.Prompts()[0].prompt, "1208A1.1.csv already exists. Replace it?");

  rig.dialogs.QueueAnswer("Yes");
  Export();
  EXPECT_NE(ReadWhole(csv), "kept");
}

TEST_F(CsvExporting, WithNothingChosenTheChartMemoryIsExportedAndKept) {
  rig.Store({{0, 612, "F"}, {1, 640, "S"}, {2, 655, "R"}});
  program().graphSetup.HistMaxValue.SetText("1059");
  program().graphSetup.FlowZeroYaxisValue.SetText("490");
  program().setup.MaximumFlow.SetText("10");
  std::int16_t count = program().chartMemory.ChartCount;
  Export();

  std::string csv = ReadWhole(rig.Leak() / "csv" / "chart memory.csv");
  EXPECT_EQ(csv.substr(0, kHeaderRow.size()), kHeaderRow);
  EXPECT_NE(csv.find("0,2.14411247803163,,\"F\",\"chart memory\",\"SCCM\"\r\n"), std::string::npos);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);
  EXPECT_EQ(program().chartMemory.ChartCount, count);
}

// The memory knows where its recording began, which a file of one status cannot tell.
TEST_F(CsvExporting, AWrappedChartMemoryBeginsAtItsOldestEntry) {
  std::vector<Point> points;
  for (int k = 0; k < 800; ++k) {
    points.push_back({static_cast<std::int16_t>(k % 770), static_cast<std::int16_t>(500 + k), "R"});
  }
  rig.Store(points);
  program().graphSetup.HistMaxValue.SetText("1000");
  program().graphSetup.FlowZeroYaxisValue.SetText("500");
  program().setup.MaximumFlow.SetText("10");
  Export();

  std::vector<std::string> rows = Rows(ReadWhole(rig.Leak() / "csv" / "chart memory.csv"));
  ASSERT_EQ(rows.size(), 771u);
  EXPECT_NE(rows[1].find(",0.6,"), std::string::npos) << rows[1];        // point 30
  EXPECT_NE(rows[770].find(",15.98,"), std::string::npos) << rows[770];  // point 799
  for (std::size_t i = 2; i < rows.size(); ++i) ASSERT_LT(TimeOf(rows[i - 1]), TimeOf(rows[i]));
}

TEST_F(CsvExporting, AFolderThatCannotBeMadeIsAMessage) {
  WriteWhole(rig.Leak() / "csv", "a file where the folder would go");
  rig.Store({{0, 612, "F"}});
  Export();
  ASSERT_EQ(rig.dialogs.Messages().size(), 1u);
  EXPECT_NE(rig.dialogs.Messages()[0].find("could not be written"), std::string::npos);
  EXPECT_EQ(program().mainForm.Notice.Text(), "");
}

}  // namespace
