// The test history as the program runs it: what it does without its window (the first scan of
// a station given a plant database), what it says when the index cannot be written, and how an
// index deleted or damaged is made again from every folder the history knew.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/history_conditions.h"
#include "history/known_folders.h"
#include "records/test_file_writer.h"
#include "support/closed_port.h"
#include "support/program_rig.h"

namespace history {
namespace {
namespace fs = std::filesystem;

// One test file for part 12, series A1, built by FormatTestFile, so every stored name below parses
// as a real test.
std::string TestText() {
  records::SavedTest test;
  test.header = "Part #12  ,Set Pressure: 10.0 PSI,  Monday, December 08, 2003,  3:45:12 PM";
  test.scale = {1090, 392, 490, 1.6, 10};
  test.limits = {5, 10.6, 490, 10, 20, 1};
  test.testSeries = "A1";
  test.data = {{0, 700, 90, "R"}};
  return records::FormatTestFile(test);
}

class HistoryAtWorkTest : public ::testing::Test {
 protected:
  // Points the program's history at the rig's data folder before any test starts the program.
  HistoryAtWorkTest() { rig.program->UseHistoryFolder(Data().string()); }

  fs::path Data() const { return rig.Root() / "data"; }
  fs::path IndexFile() const { return Data() / TestHistory::kDatabaseName; }
  void Store(const fs::path& folder, const std::string& name) {
    fs::create_directories(folder);
    // Binary, so the formatted text reaches the file byte for byte.
    std::ofstream(folder / name, std::ios::binary) << TestText();
  }
  // The program's steps between events until the history's worker has nothing left.
  void Settle() {
    // The 20-second bound ends the loop even if background work never runs out; link statistics
    // are refreshed once afterwards.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (rig.program->HasBackgroundWork() && std::chrono::steady_clock::now() < deadline) {
      rig.program->BackgroundStep();
    }
    rig.program->RefreshLinkStatistics();
  }
  std::vector<std::string> Indexed() const {
    std::vector<std::string> names;
    // Reads the index file directly, apart from the program; names are sorted so the row order in
    // the index does not matter.
    TestIndex index(IndexFile().string());
    for (const TestIndexRow& row : index.AllRows()) names.push_back(FileNameOf(row.path));
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Condition() const {
    const core::Condition* c =
        rig.program->mainForm.Conditions.Find(app::HistoryConditions::kIndexKey);
    // Empty when no condition is listed under the history's index key.
    return c ? c->text : "";
  }
  TestHistoryWindow& Window() { return rig.program->testHistory; }

  support::ProgramRig rig;
};

TEST_F(HistoryAtWorkTest, AStationGivenAPlantDatabaseIndexesItsStoredTestsAtStartUp) {
  Store(rig.Leak(), "1208A1.1");
  Store(rig.Leak(), "1208A1.2");
  // The plant database is given a port from ClosedPort, yet both stored tests are still expected
  // in the index and the station named from user=LINE2, with the window never opened.
  rig.WriteStartFile("plantdb.txt", "host=127.0.0.1\nport=" + std::to_string(support::ClosedPort()) +
                                        "\ndbname=plant\nuser=LINE2\n");
  rig.Start();
  Settle();
  EXPECT_FALSE(Window().Visible());
  EXPECT_EQ(Indexed(), (std::vector<std::string>{"1208A1.1", "1208A1.2"}));
  EXPECT_TRUE(Window().Station.Visible());
  EXPECT_EQ(Window().Station.Caption(), "Station: LINE2");
}

TEST_F(HistoryAtWorkTest, AnIndexThatCannotBeWrittenIsSaidInTheWindowAndAsOneCondition) {
  rig.Start();
  rig.program->mainForm.TestHistoryItem.Click();
  Settle();
  {
    // A separate connection adds a trigger that aborts every insert into tests with "disk
    // refused"; the block ends the database and query objects before removeDatabase is called.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "refuser");
    db.setDatabaseName(QString::fromStdString(IndexFile().string()));
    ASSERT_TRUE(db.open());
    QSqlQuery refuse(db);
    ASSERT_TRUE(refuse.exec("CREATE TRIGGER refuse BEFORE INSERT ON tests"
                            " BEGIN SELECT RAISE(ABORT, 'disk refused'); END"))
        << refuse.lastError().text().toStdString();
  }
  QSqlDatabase::removeDatabase("refuser");
  // A new file gives the refresh something to insert, so the trigger fires.
  Store(rig.Leak(), "0101B2.1");
  Window().Refresh.Click();
  Settle();
  EXPECT_NE(Window().Summary.Caption().find(
                "The test history could not be brought up to date: the test index cannot be "
                "written: disk refused"),
            std::string::npos)
      << Window().Summary.Caption();
  // rfind from position 0 equal to 0 checks that the condition starts with this text.
  EXPECT_EQ(Condition().rfind("The test history cannot be brought up to date: ", 0), 0u)
      << Condition();

  // Saving 1208A1.1 is a second failure, this time taking a saved test.
  rig.FinishTest();
  rig.program->RefreshLinkStatistics();
  EXPECT_NE(Window().Summary.Caption().find("The test history could not take 1208A1.1: "),
            std::string::npos)
      << Window().Summary.Caption();
  EXPECT_EQ(Condition().rfind("The test history could not take 1 saved test: ", 0), 0u)
      << Condition();
  // The failed refresh and the failed save end up as one listed condition.
  EXPECT_EQ(rig.program->mainForm.Conditions.Items().size(), 1u);
}

// Deleted while the program runs, the index is made again at the next save or opening; a new
// index, however it came about, scans every folder the history knew.
TEST_F(HistoryAtWorkTest, AnIndexDeletedOrDamagedIsMadeAgainFromEveryKnownFolder) {
  const fs::path other = rig.Root() / "Other";
  Store(other, "0101B2.1");
  rig.Start();
  // Scanning from Other makes it a folder the history knows.
  ASSERT_TRUE(rig.files->ChangeDir(other.string()));
  rig.program->mainForm.TestHistoryItem.Click();
  Settle();
  ASSERT_EQ(Indexed(), std::vector<std::string>{"0101B2.1"});
  ASSERT_TRUE(rig.files->ChangeDir(rig.Leak().string()));

  // The index is removed while the program runs; the next save makes it again without raising a
  // condition.
  fs::remove(IndexFile());
  rig.FinishTest();
  rig.program->RefreshLinkStatistics();
  EXPECT_EQ(Condition(), "");
  ASSERT_TRUE(fs::exists(IndexFile()));
  // The new index scans both known folders: 0101B2.1 from Other and the saved 1208A1.1 from the
  // leak folder.
  Window().Refresh.Click();
  Settle();
  EXPECT_EQ(Indexed(), (std::vector<std::string>{"0101B2.1", "1208A1.1"}));
  EXPECT_EQ(Window().Summary.Caption(), "2 of 2 tests shown, 0 above the leak limit.");

  rig.NewRun();  // the next run finds the index damaged
  // After NewRun the index file holds plain text, which the next opening must treat as damaged and
  // rebuild.
  std::ofstream(IndexFile(), std::ios::trunc) << "not an index";
  rig.program->UseHistoryFolder(Data().string());
  rig.program->mainForm.TestHistoryItem.Click();
  Settle();
  EXPECT_EQ(Indexed(), (std::vector<std::string>{"0101B2.1", "1208A1.1"}));
}

}  // namespace
}  // namespace history
