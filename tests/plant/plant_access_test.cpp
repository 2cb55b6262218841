// Every station in its own lane: a station's role writes only under its own name, a reader's
// role only reads, and the views give people times, verdicts and file names as such.
#include <QSqlError>
#include <QSqlQuery>

#include "plant/plant_admin.h"
#include "plant/plant_database_fixture.h"
#include "plant/plant_send_pass.h"
#include "plant/plant_server.h"
#include "plant/station_index.h"

namespace plant_test {
namespace {

class PlantAccessTest : public PlantDatabaseTest {
 protected:
  // What a statement does on the server as `role`: "ok N" (rows touched) or the server's reason.
  static std::string AsRole(const std::string& role, const QString& sql) {
    plant::PlantServer server(Cluster().SettingsFor(role));
    if (!server.Connect()) return "cannot connect: " + server.Failure().reason;
    QSqlQuery q(server.Database());
    if (!q.exec(sql)) return plant::PlantServer::Classify(q.lastError().databaseText()).reason;
    return "ok " + std::to_string(q.numRowsAffected());
  }
};

TEST_F(PlantAccessTest, AStationWritesOnlyUnderItsOwnNameAndAReaderOnlyReads) {
  StationIndex station;
  std::string path = station.SaveTest("1208A1.1", 12, 771);
  ASSERT_EQ(
      plant::PlantSendPass::SendPendingOnce(station.Path(), Cluster().SettingsFor("LINE1")).sent,
      1);
  Cluster().AsAdministrator([](QSqlDatabase db) {
    plant::AdminResult added =
        plant::PlantAdmin(db).AddReader("quality", ThrowawayCluster::kPassword);
    EXPECT_TRUE(added.ok) << added.text;
  });

  const QString other =
      QStringLiteral("INSERT INTO plant_tests (station, path) VALUES ('LINE1', 'x')");
  const QString overwrite = QStringLiteral("UPDATE plant_tests SET revision = 99");
  EXPECT_EQ(AsRole("LINE2", other),
            "new row violates row-level security policy for table \"plant_tests\"");
  EXPECT_EQ(AsRole("LINE2", overwrite), "ok 0");  // LINE1's row is not LINE2's to touch
  EXPECT_EQ(AsRole("LINE1", overwrite), "ok 1");
  EXPECT_EQ(AsRole("quality", other), "permission denied for table plant_tests");
  EXPECT_EQ(AsRole("quality", QStringLiteral("DELETE FROM plant_tests")),
            "permission denied for table plant_tests");
  EXPECT_EQ(AsRole("LINE2", QStringLiteral("DROP TABLE plant_tests")),
            "must be owner of table plant_tests");

  // What a person at psql sees, through a reader's role.
  plant::PlantServer reader(Cluster().SettingsFor("quality"));
  ASSERT_TRUE(reader.Connect()) << reader.Failure().reason;
  QSqlQuery q(reader.Database());
  ASSERT_TRUE(q.exec(
      QStringLiteral("SELECT station, file_name, above_limit, tested_at = '2003-12-08 "
                     "15:45:12+00', damage IS NULL,"
                     " last_sent_at IS NOT NULL FROM plant_test_results JOIN plant_station_activity"
                     " USING (station)")))
      << q.lastError().text().toStdString();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("LINE1"));
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("1208A1.1"));
  EXPECT_EQ(q.value(2).toBool(), true);
  EXPECT_TRUE(q.value(3).toBool());
  EXPECT_TRUE(q.value(4).toBool());
  EXPECT_TRUE(q.value(5).toBool());
  EXPECT_FALSE(q.next());
}

}  // namespace
}  // namespace plant_test
