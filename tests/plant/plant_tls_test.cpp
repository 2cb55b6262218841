// TLS with the server's certificate checked (sslmode=verify-full): a station that trusts the
// authority that signed it sends over an encrypted connection; one that trusts another refuses
// the server, and its tests stay queued.
#include <QSqlQuery>
#include <QStandardPaths>

#include "plant/plant_database_fixture.h"
#include "plant/plant_send_pass.h"
#include "plant/plant_server.h"
#include "plant/station_index.h"

namespace plant_test {
namespace {

using PlantTlsTest = PlantDatabaseTest;

TEST_F(PlantTlsTest, VerifyFullSendsToTheRightServerAndRefusesAWrongCertificate) {
  if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
    GTEST_SKIP() << "no openssl to make the certificates with";
  ASSERT_TRUE(Cluster().EnableTls()) << Cluster().Why();
  StationIndex station;
  std::string path = station.SaveTest("1208A1.1", 12, 771);
  plant::PlantSettings settings = Cluster().SettingsFor("LINE1");
  settings.sslmode = "verify-full";

  settings.sslrootcert = Cluster().OtherAuthority().toStdString();
  plant::PlantPassResult refused = plant::PlantSendPass::SendPendingOnce(station.Path(), settings);
  EXPECT_EQ(refused.state, plant::PlantState::Unreachable);
  EXPECT_NE(refused.error.find("certificate verify failed"), std::string::npos) << refused.error;
  EXPECT_EQ(station.Queued(), 1);

  settings.sslrootcert = Cluster().TlsAuthority().toStdString();
  plant::PlantServer server(settings);
  ASSERT_TRUE(server.Connect()) << server.Failure().reason;
  QSqlQuery q(server.Database());
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")));
  ASSERT_TRUE(q.next());
  EXPECT_TRUE(q.value(0).toBool());
  EXPECT_EQ(plant::PlantSendPass::SendPendingOnce(station.Path(), settings).sent, 1);
  EXPECT_EQ(ServerTests(), (std::vector{Expect("LINE1", path, 1)}));
}

}  // namespace
}  // namespace plant_test
