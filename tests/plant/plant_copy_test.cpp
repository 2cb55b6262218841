// Another station's test opened here: the history's "Whole Plant" table hands it to graphing
// as a copy fetched from the plant database, byte for byte the file its station wrote.
#include <QFile>
#include <chrono>
#include <filesystem>

#include "plant/plant_database_fixture.h"
#include "plant/plant_send_pass.h"
#include "plant/station_index.h"
#include "support/program_rig.h"

namespace plant_test {
namespace {

using PlantCopyTest = PlantDatabaseTest;

// This returns the whole file, or an empty array when the file cannot be opened.
QByteArray Bytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// LINE2 saves and sends one test to the plant database. The program under test then runs as LINE1
// and must open that test from the server.
TEST_F(PlantCopyTest, AnotherStationsTestIsGraphedFromACopyOfItsFile) {
  StationIndex line2;
  std::string theirs = line2.SaveTest("1208A7.1", 17, 771);
  ASSERT_EQ(
      plant::PlantSendPass::SendPendingOnce(line2.Path(), Cluster().SettingsFor("LINE2")).sent, 1);

  plant::PlantSettings plant = Cluster().SettingsFor("LINE1");
  support::ProgramRig rig;
  // The start file gives the plant connection as key=value lines, logging in as LINE1 with SSL
  // disabled.
  rig.WriteStartFile("plantdb.txt", "host=" + plant.host + "\nport=" + std::to_string(plant.port) +
                                        "\ndbname=" + plant.dbname +
                                        "\nuser=LINE1\nsslmode=disable\n");
  const std::filesystem::path data = rig.Root() / "data";
  rig.program->UseHistoryFolder(data.string());
  rig.Start();
  // Runs background work until done or for 20 s, then refreshes the link statistics once.
  auto settle = [&rig] {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (rig.program->HasBackgroundWork() && std::chrono::steady_clock::now() < deadline)
      rig.program->BackgroundStep();
    rig.program->RefreshLinkStatistics();
  };
  rig.program->mainForm.TestHistoryItem.Click();
  settle();
  history::TestHistoryWindow& window = rig.program->testHistory;
  // With Whole Plant on, the table lists the plant database's tests; LINE2's test is the only one.
  window.WholePlant.SetValue(1);
  settle();
  ASSERT_EQ(window.Tests.RowCount(), 1) << window.Summary.Caption();
  window.Tests.SetSelection({0});
  window.GraphButton.Click();
  settle();

  // The fetched copy is kept under data/plant-cache, in a folder named for the station, under the
  // test's own file name.
  const std::string copy = (data / "plant-cache" / "LINE2" / "1208A7.1").string();
  EXPECT_EQ(rig.program->selectedFiles[0], copy);
  EXPECT_EQ(Bytes(copy), Bytes(theirs));
  // 17 is the part number LINE2 saved, read back from the copy.
  EXPECT_EQ(rig.program->storedTestValues.PartNumber, 17);
  EXPECT_EQ(rig.dialogs.Messages(), std::vector<std::string>{});

  // With the server away the test cannot be opened, and the copy fetched before stays whole.
  ASSERT_TRUE(Cluster().Stop()) << Cluster().Why();
  // Graphing again with the server stopped must fail with a message.
  window.GraphButton.Click();
  settle();
  // The server is restarted before the checks, so a failing check does not leave it down for the
  // suite's later tests.
  ASSERT_TRUE(Cluster().Start()) << Cluster().Why();
  ASSERT_EQ(rig.dialogs.Messages().size(), 1u);
  EXPECT_EQ(rig.dialogs.Messages()[0].rfind("A test of another station cannot be opened: the test "
                                            "1208A7.1 of station LINE2: the plant database cannot "
                                            "be reached: ",
                                            0),
            0u)
      << rig.dialogs.Messages()[0];
  // The failed fetch must not overwrite or truncate the earlier copy.
  EXPECT_EQ(Bytes(copy), Bytes(theirs));
}

}  // namespace
}  // namespace plant_test
