// The history's table as the user-interface thread keeps it while its worker filters and sorts:
// of the tables asked for in a row, only the newest is ever shown, and a saved test joins it.
#include "history/history_table.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/platform/local_file_system.h"
#include "history/index_row_fixture.h"

namespace history {
namespace {

class HistoryTableTest : public ::testing::Test {
 protected:
  HistoryTableTest() : files_(folder_.path().toStdString(), folder_.path().toStdString()) {
    history_.UseDataFolder(folder_.path().toStdString() + "/data");
    history_.Index()->RecordAll(
        {Row("a", 12, 2), Row("b", 7, 6), Row("c", 12, 4), Row("d", 0, std::nullopt, 0, "short")});
    window_.Summary.Observe([this] { captions_.push_back(window_.Summary.Caption()); });
  }

  // What the worker still has to give, taken as the program's steps between events take it.
  void Settle() {
    while (history_.Busy()) history_.Worker().TakeFinished(std::chrono::milliseconds(20));
  }
  std::vector<std::string> Files() {
    std::vector<std::string> files;
    for (const auto& row : window_.Tests.Rows()) files.push_back(row.cells.front());
    return files;
  }
  int Column(const char* heading) { return window_.Tests.ColumnOf(heading); }

  QTemporaryDir folder_;
  core::LocalFileSystem files_;
  TestHistory history_{files_};
  TestHistoryWindow window_;
  HistoryTable table_{window_, history_};
  std::vector<std::string> captions_;
};

TEST_F(HistoryTableTest, OnlyTheNewestTableAskedForIsShownAndASavedTestJoinsIt) {
  table_.ReadIndex();
  window_.PartNumber.SetText("7");
  table_.Refill();
  window_.PartNumber.SetText("12");
  table_.Refill();
  table_.Sort(Column("Read Highest"));
  table_.Sort(Column("Read Highest"));  // the other way round
  captions_.clear();
  Settle();
  EXPECT_EQ(Files(), (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(captions_, std::vector<std::string>{"2 of 4 tests shown, 0 above the leak limit."});
  EXPECT_EQ(window_.Tests.SortColumn(), Column("Read Highest"));
  EXPECT_FALSE(window_.Tests.SortAscending());

  table_.Merge(Row("e", 12, 9));
  Settle();
  EXPECT_EQ(Files(), (std::vector<std::string>{"e", "c", "a"}));
  EXPECT_EQ(window_.Tests.Rows().front().marked, true);
  EXPECT_EQ(window_.Summary.Caption(), "3 of 5 tests shown, 1 above the leak limit.");

  table_.Merge(Row("a", 12, 10));  // saved again: its row is replaced
  Settle();
  EXPECT_EQ(Files(), (std::vector<std::string>{"a", "e", "c"}));
  EXPECT_EQ(window_.Summary.Caption(), "3 of 5 tests shown, 2 above the leak limit.");

  window_.DateFrom.SetText("2003-13-01");
  table_.Refill();  // no worker needed to say so
  EXPECT_EQ(window_.Tests.RowCount(), 0);
  EXPECT_EQ(window_.Summary.Caption(), "From \"2003-13-01\" is not a date (yyyy-mm-dd).");

  window_.DateFrom.SetText("");
  window_.PartNumber.SetText("12x");
  table_.Refill();
  EXPECT_EQ(window_.Summary.Caption(), "Part # \"12x\" is not a number.");
}

}  // namespace
}  // namespace history
