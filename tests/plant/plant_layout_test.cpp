// A plant database of the older layout (one row per data line): a station of this program
// waits with its tests queued and says why, and the administrator's move keeps every test,
// with its file rebuilt, after which the station sends again.
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "history/index_row_reader.h"
#include "plant/plant_database_fixture.h"
#include "plant/plant_migration.h"
#include "plant/plant_schema.h"
#include "plant/plant_send_pass.h"
#include "plant/station_index.h"
#include "records/test_file_reader.h"

namespace plant_test {
namespace {

// The tables as stations of the older program made them.
const char* const kOlderLayout[] = {
    "CREATE TABLE plant_tests (station TEXT NOT NULL, path TEXT NOT NULL, size BIGINT,"
    " modified_ms BIGINT, header TEXT, header_date TEXT, header_time TEXT, tested_at_ms BIGINT,"
    " tested_at_from_header INTEGER, part_number DOUBLE PRECISION, set_pressure DOUBLE PRECISION,"
    " cal_leak DOUBLE PRECISION, test_series TEXT, full_scale_flow TEXT,"
    " leak_limit DOUBLE PRECISION, zero_time DOUBLE PRECISION, data_lines INTEGER,"
    " read_highest DOUBLE PRECISION NULL, read_last DOUBLE PRECISION NULL, above_limit INTEGER,"
    " damage TEXT, revision BIGINT, sent_at TIMESTAMPTZ NOT NULL DEFAULT now(),"
    " PRIMARY KEY (station, path))",
    "CREATE TABLE plant_data_lines (station TEXT NOT NULL, path TEXT NOT NULL,"
    " line_no INTEGER NOT NULL, chart_x INTEGER, chart_y INTEGER, temp_comp_offset INTEGER,"
    " status TEXT, PRIMARY KEY (station, path, line_no), FOREIGN KEY (station, path)"
    " REFERENCES plant_tests (station, path) ON DELETE CASCADE)",
    "GRANT ALL ON plant_tests, plant_data_lines TO plant_station"};

// This returns the whole file, or an empty array when it cannot be opened.
QByteArray Bytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sends tests the way an older station did: rows written directly as the administrator, and this
// program's station sending as LINE1.
class PlantLayoutTest : public PlantDatabaseTest {
 protected:
  // The test as an older station sent it: its index row and its data lines.
  void SendAsOlderLayout(const std::string& station, const std::string& path) {
    const QByteArray bytes = Bytes(path);
    // IndexRowOf derives the header values and the damage text from the file's bytes.
    history::TestIndexRow row = history::IndexRowOf(path, bytes.toStdString(), {bytes.size(), 0});
    Cluster().AsAdministrator([&](QSqlDatabase db) {
      QSqlQuery q(db);
      // The older rows carry revision 1; later checks expect that revision for LINE1's tests.
      q.prepare(QStringLiteral(
          "INSERT INTO plant_tests (station, path, header, part_number, set_pressure, cal_leak,"
          " test_series, full_scale_flow, leak_limit, zero_time, damage, revision)"
          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"));
      for (QVariant v :
           {QVariant(QString::fromStdString(station)), QVariant(QString::fromStdString(path)),
            QVariant(QString::fromStdString(row.header)), QVariant(row.partNumber),
            QVariant(row.setPressure), QVariant(row.calLeak),
            QVariant(QString::fromStdString(row.testSeries)),
            QVariant(QString::fromStdString(row.fullScaleFlow)), QVariant(row.leakLimit),
            QVariant(row.zeroTime), QVariant(QString::fromStdString(row.damage))})
        q.addBindValue(v);
      // ASSERT inside the lambda returns only from the lambda, so later inserts are skipped but
      // the test goes on.
      ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
      if (!row.damage.empty()) return;  // the older layout kept no lines of a damaged file
      std::vector<records::DataLine> lines = records::ReadTestFile(bytes.toStdString()).data;
      // Data lines are numbered from 0 in the order ReadTestFile returns them, forming the older
      // layout's key with station and path.
      for (std::size_t i = 0; i < lines.size(); ++i) {
        q.prepare(QStringLiteral("INSERT INTO plant_data_lines VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (QVariant v :
             {QVariant(QString::fromStdString(station)), QVariant(QString::fromStdString(path)),
              QVariant(int(i)), QVariant(lines[i].x), QVariant(lines[i].y),
              QVariant(lines[i].offset), QVariant(QString::fromStdString(lines[i].status))})
          q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
      }
    });
  }

  // One send pass of LINE1's station index against the server.
  plant::PlantPassResult Send() {
    return plant::PlantSendPass::SendPendingOnce(station_.Path(), Cluster().SettingsFor("LINE1"));
  }

  StationIndex station_;
};

TEST_F(PlantLayoutTest, AStationWaitsForTheOlderLayoutToBeMovedAndNoTestIsLost) {
  // This drops the current-layout tables SetUp made and creates the older ones in a single batch
  // joined by ';'. The GRANT lets station roles write to them.
  DropTables();
  Cluster().Query(QStringList(std::begin(kOlderLayout), std::end(kOlderLayout)).join(u';'));
  std::string good = station_.SaveTest("1208A1.1", 12, 771);
  std::string damaged = station_.SaveTest("1208A2.1", 13, 0);
  SendAsOlderLayout("LINE1", good);
  SendAsOlderLayout("LINE1", damaged);
  // The same good file is also stored as LINE2's. LINE2 never sends here, so its row stays rebuilt
  // after the move.
  SendAsOlderLayout("LINE2", good);

  // Against the older layout the pass refuses to send, and both of LINE1's tests stay queued.
  plant::PlantPassResult waiting = Send();
  EXPECT_EQ(waiting.state, plant::PlantState::WrongLayout);
  EXPECT_EQ(waiting.error, plant::PlantServer::LayoutProblem(1, true));
  EXPECT_EQ(waiting.queued, 2);

  plant::AdminResult moved;
  Cluster().AsAdministrator([&](QSqlDatabase db) { moved = plant::PlantMigration(db).Run(); });
  ASSERT_TRUE(moved.ok) << moved.text;
  // The counts: 3 tests are LINE1's two and LINE2's one; the 2 rebuilt files are the good file of
  // each station; the 1 damaged test is LINE1's second.
  EXPECT_EQ(moved.text,
            "3 tests moved to layout 2; 2 files rebuilt from their data lines (each station sends "
            "its exact files again at its next start); 1 damaged tests had no data lines.\n");

  // The rebuilt file reads as the file did: line 1, the values the row kept, every data line.
  QByteArray rebuilt = QByteArray::fromHex(
      Cluster()
          .Scalar(QStringLiteral("SELECT encode(file_bytes, 'hex') FROM plant_tests"
                                 " WHERE station = 'LINE2' AND file_rebuilt"))
          .toLatin1());
  records::StoredTestFile original = records::ReadTestFile(Bytes(good).toStdString());
  records::StoredTestFile read = records::ReadTestFile(rebuilt.toStdString());
  EXPECT_EQ(read.data, original.data);
  // Member pointers compare these numeric values one by one.
  for (auto field : {&records::StoredTestValues::PartNumber, &records::StoredTestValues::LeakLimit,
                     &records::StoredTestValues::CalLeak, &records::StoredTestValues::ZeroTime,
                     &records::StoredTestValues::PressReference})
    EXPECT_EQ(read.values.*field, original.values.*field);
  EXPECT_EQ(read.values.Header, original.values.Header);
  EXPECT_EQ(read.values.FullScaleFlow, original.values.FullScaleFlow);
  EXPECT_EQ(read.values.TestSeries, original.values.TestSeries);
  // The move drops plant_data_lines once its lines are folded into files.
  EXPECT_EQ(Cluster().Scalar(QStringLiteral("SELECT to_regclass('plant_data_lines') IS NULL")),
            QStringLiteral("true"));

  // The station's queued tests go now, with their exact bytes in place of the rebuilt ones.
  plant::PlantPassResult sent = Send();
  EXPECT_EQ(sent.state, plant::PlantState::Idle);
  EXPECT_EQ(sent.queued, 0);
  std::vector<std::string> server = ServerTests();
  ASSERT_EQ(server.size(), 3u);
  // Rows sort by station, then path, so LINE1's 1208A1.1 and 1208A2.1 come first and LINE2's row
  // is last.
  EXPECT_EQ(server[0], Expect("LINE1", good, 1));
  EXPECT_EQ(server[1], Expect("LINE1", damaged, 1));
  EXPECT_EQ(Cluster().Scalar(QStringLiteral("SELECT count(*) FROM plant_tests WHERE file_rebuilt")),
            QStringLiteral("1"));  // LINE2's, until that station sends it again
}

// On the current layout, the move and Init only report that the tables are already there. Adding a
// station whose role exists fails.
TEST_F(PlantLayoutTest, TheAdministratorsCommandsRefuseWhatIsDoneAndCountPerStation) {
  station_.SaveTest("1208A1.1", 12, 771);
  ASSERT_EQ(Send().sent, 1);
  Cluster().AsAdministrator([](QSqlDatabase db) {
    plant::AdminResult again = plant::PlantMigration(db).Run();
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.text, "The plant tables are already of layout 2: nothing to move.\n");
    plant::PlantAdmin admin(db);
    EXPECT_EQ(admin.Init().text, "The plant tables are already there (layout 2).\n");
    EXPECT_FALSE(admin.AddStation("LINE1", "").ok);  // the role is there

    plant::AdminResult sizes = admin.Sizes();
    ASSERT_TRUE(sizes.ok) << sizes.text;
    // After the heading line, the LINE1 row is padded to 16 characters for the station and 10 for
    // the count of 1.
    EXPECT_EQ(sizes.text.substr(sizes.text.find('\n') + 1, 26), "LINE1           1         ");
    EXPECT_NE(sizes.text.find("bytes per test.\n"), std::string::npos) << sizes.text;
  });
}

}  // namespace
}  // namespace plant_test
