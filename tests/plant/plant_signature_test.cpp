// Signature references shared through the plant database: each station writes only its own,
// every station takes the plant's newest of a part, and checks its tests of the part against it.
#include <chrono>
#include <filesystem>
#include <fstream>

#include "history/signature_files.h"
#include "plant/plant_database_fixture.h"
#include "plant/plant_signature_share.h"
#include "support/program_rig.h"

namespace plant_test {
namespace {

using history::KeptReference;
class PlantSignatureTest : public PlantDatabaseTest {
 protected:
  // The plant's newest reference of each part, as a station reads them.
  static std::vector<KeptReference> Newest(const std::string& station) {
    std::vector<KeptReference> newest;
    EXPECT_EQ(plant::PlantSignatureShare(Cluster().SettingsFor(station)).Newest(newest), "");
    return newest;
  }
};

TEST_F(PlantSignatureTest, EachStationWritesItsOwnAndTheNewestOfAPartIsUsed) {
  plant::PlantSignatureShare line1(Cluster().SettingsFor("LINE1"));
  plant::PlantSignatureShare line2(Cluster().SettingsFor("LINE2"));
  ASSERT_EQ(line1.Send({12, 1000, "line 1's"}), "");
  ASSERT_EQ(line2.Send({12, 2000, "line 2's"}), "");
  ASSERT_EQ(line2.Send({7, 1500, "of part 7"}), "");
  EXPECT_EQ(Newest("LINE7"),
            (std::vector<KeptReference>{{7, 1500, "of part 7"}, {12, 2000, "line 2's"}}));
  ASSERT_EQ(line1.Send({12, 3000, "line 1's again"}), "");  // replaces its own
  EXPECT_EQ(Newest("LINE7")[1], (KeptReference{12, 3000, "line 1's again"}));
  ASSERT_EQ(line1.Remove(12), "");  // takes back its own, never another's
  ASSERT_EQ(line1.Remove(7), "");
  EXPECT_EQ(Newest("LINE7"),
            (std::vector<KeptReference>{{7, 1500, "of part 7"}, {12, 2000, "line 2's"}}));
}

TEST_F(PlantSignatureTest, AStationChecksItsTestsAgainstAReferenceMadeAtAnother) {
  ASSERT_EQ(
      plant::PlantSignatureShare(Cluster().SettingsFor("LINE2")).Send(history::GoodReference(1000)),
      "");
  plant::PlantSettings plant = Cluster().SettingsFor("LINE1");
  support::ProgramRig rig;
  rig.WriteStartFile("plantdb.txt", "host=" + plant.host + "\nport=" + std::to_string(plant.port) +
                                        "\ndbname=" + plant.dbname +
                                        "\nuser=LINE1\nsslmode=disable\n");
  std::filesystem::create_directories(rig.Leak());
  for (int i = 0; i < 11; ++i) {
    std::ofstream(rig.Leak() / ("1208A1." + std::to_string(i)), std::ios::binary)
        << history::SignatureFileText(i);
  }
  std::ofstream(rig.Leak() / "1208A1.20", std::ios::binary) << history::SignatureFileText(3, true);
  rig.program->UseHistoryFolder((rig.Root() / "data").string());
  rig.Start();
  auto settle = [&rig] {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (rig.program->HasBackgroundWork() && std::chrono::steady_clock::now() < deadline)
      rig.program->BackgroundStep();
  };
  rig.program->mainForm.TestHistoryItem.Click();
  settle();
  history::TestHistoryWindow& window = rig.program->testHistory;
  const int signature = window.Tests.ColumnOf("Signature");
  std::map<std::string, std::string> cells;
  for (const auto& row : window.Tests.Rows()) {
    cells[row.cells.front()] = row.cells[static_cast<std::size_t>(signature)];
  }
  EXPECT_EQ(cells["1208A1.10"], "within") << window.Summary.Caption();
  EXPECT_EQ(cells["1208A1.20"].rfind("outside: fill ", 0), 0u) << cells["1208A1.20"];

  // A reference made here later is the plant's newest of the part.
  window.Tests.SetSelection({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  rig.dialogs.QueueAnswer("Yes");  // replaces the one taken from the plant
  window.MakeSignatureButton.Click();
  settle();
  std::vector<KeptReference> newest = Newest("LINE7");
  ASSERT_EQ(newest.size(), 1u);
  EXPECT_GT(newest[0].madeMs, 1000);
  EXPECT_EQ(rig.dialogs.Messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace plant_test
