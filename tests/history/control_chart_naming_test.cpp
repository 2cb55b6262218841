// What a control chart was drawn from: its filters said in the window's heading, and a file
// name for its picture that differs from one filter to the next.
#include "history/control_chart_naming.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/platform/local_file_system.h"
#include "core/text_box.h"
#include "doubles/scripted_dialogs.h"
#include "history/control_chart_actions.h"

namespace history {
namespace {

HistoryFilter Filter(const char* from, const char* to, const char* series,
                     const char* station = "") {
  HistoryFilter filter;
  if (*from) filter.fromMs = DayStartMs(from);
  // As the window reads "To": the end of that day.
  if (*to) filter.toMs = *DayStartMs(to) + 24LL * 3600 * 1000;
  filter.testSeries = series;
  filter.station = station;
  return filter;
}

TEST(ControlChartNaming, TheFiltersAreSaidInTheHeadingAndTheFileName) {
  struct Case {
    HistoryFilter filter;
    const char* heading;
    const char* file;
  };
  const Case cases[] = {
      {Filter("", "", ""), "Filters: none, every test", "Part 12 control chart.png"},
      {Filter("2003-12-01", "2003-12-31", " A1 "),
       "Filters: tested 2003-12-01 to 2003-12-31, series A1",
       "Part 12 2003-12-01 to 2003-12-31 series A1 control chart.png"},
      {Filter("2003-12-01", "", ""), "Filters: tested from 2003-12-01",
       "Part 12 from 2003-12-01 control chart.png"},
      {Filter("", "2003-12-31", "", "Line 3"), "Filters: tested to 2003-12-31, station Line 3",
       "Part 12 to 2003-12-31 station Line 3 control chart.png"},
      {Filter("", "", "B/2:x"), "Filters: series B/2:x", "Part 12 series B_2_x control chart.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    EXPECT_EQ(ControlChartNaming::FiltersText(c.filter), c.heading);
    EXPECT_EQ(ControlChartNaming::FileName(12, c.filter, "png"), c.file);
  }
}

// The window shows the filters of the chart it holds, and saving proposes that chart's name:
// two charts of one part under different series are not saved over each other.
TEST(ControlChartNaming, SavingProposesTheNameOfTheChartShown) {
  namespace fs = std::filesystem;
  core::LocalFileSystem files(fs::temp_directory_path().string(),
                              fs::temp_directory_path().string());
  doubles::ScriptedDialogs dialogs;
  core::TextBox notice{"Notice"};
  ControlChartWindow window;
  window.SetRenderer([](const std::string&, const std::string&) { return std::string(); });
  ControlChartActions actions(window, dialogs, files, notice, [](const ChartPoint&) {});

  std::vector<std::string> proposed;
  for (const char* series : {"A1", "B2"}) {
    actions.Show(BuildControlChart(12, {{0, 3, "/leak/1208A1.1", ""}}, 5), Filter("", "", series));
    EXPECT_EQ(window.Filters.Caption(), std::string("Filters: series ") + series);
    dialogs.QueueAnswer("");  // cancelled: nothing written
    window.SavePdf.Click();
    ASSERT_EQ(dialogs.Prompts().size(), proposed.size() + 1);
    proposed.push_back(fs::path(dialogs.Prompts().back().defaultAnswer).filename().string());
  }
  EXPECT_EQ(proposed, (std::vector<std::string>{"Part 12 series A1 control chart.pdf",
                                                "Part 12 series B2 control chart.pdf"}));
}

}  // namespace
}  // namespace history
