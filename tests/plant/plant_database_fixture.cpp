/*
 * Sets up one throw-away PostgreSQL cluster per suite, runs the administrator's Init on it and
 * adds a login role for each station in kStations; every test then reaches it through Cluster().
 * If the cluster cannot be created, the reason is kept and each test is skipped. Each test starts
 * by dropping the plant tables and running Init again. The helpers read plant_tests back as sorted
 * "station|path|revision|MD5" strings, in the same form Expect builds from a file on disk.
 */
#include "plant/plant_database_fixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtGlobal>

#include "plant/plant_admin.h"

namespace plant_test {

std::unique_ptr<ThrowawayCluster> PlantDatabaseTest::cluster_;
std::string PlantDatabaseTest::why_;

void PlantDatabaseTest::SetUpTestSuite() {
  cluster_ = std::make_unique<ThrowawayCluster>();
  // On failure the cluster is released, so SetUp finds it null and skips with the saved reason.
  if (!cluster_->Create()) {
    why_ = cluster_->Why();
    cluster_.reset();
    return;
  }
  cluster_->AsAdministrator([](QSqlDatabase db) {
    plant::PlantAdmin admin(db);
    plant::AdminResult made = admin.Init();  // the role groups
    EXPECT_TRUE(made.ok) << made.text;
    // Station roles are added once per suite; DropTables removes tables but leaves roles.
    for (const char* station : kStations) {
      plant::AdminResult added = admin.AddStation(station, ThrowawayCluster::kPassword);
      EXPECT_TRUE(added.ok) << added.text;
    }
  });
}

void PlantDatabaseTest::TearDownTestSuite() { cluster_.reset(); }

void PlantDatabaseTest::DropTables() {
  Cluster().Query(QStringLiteral(
      "DROP TABLE IF EXISTS plant_data_lines, plant_tests, plant_signatures, plant_layout"
      " CASCADE"));
}

void PlantDatabaseTest::SetUp() {
  // GTEST_SKIP in SetUp skips the test body, and TearDown still runs.
  if (!cluster_) GTEST_SKIP() << "no PostgreSQL server for the plant database tests: " << why_;
  qputenv("PGPASSWORD", ThrowawayCluster::kPassword);
  // Dropping and running Init again gives each test empty tables of the current layout, even after
  // a test built the older one.
  DropTables();
  Cluster().AsAdministrator([](QSqlDatabase db) {
    plant::AdminResult made = plant::PlantAdmin(db).Init();
    EXPECT_TRUE(made.ok) << made.text;
  });
}

void PlantDatabaseTest::TearDown() {
  qunsetenv("PGPASSWORD");
  if (cluster_) cluster_->Hold(false);  // a test that failed while holding it
}

std::vector<std::string> PlantDatabaseTest::ServerTests() {
  std::vector<std::string> tests;
  // md5 is computed by the server over the stored bytes, and ORDER BY makes the list comparable
  // index by index.
  for (const QStringList& row : Cluster().Query(
           QStringLiteral("SELECT station, path, revision, md5(file_bytes) FROM plant_tests"
                          " ORDER BY station, path")))
    tests.push_back(row.join(u'|').toStdString());
  return tests;
}

std::string PlantDatabaseTest::Expect(const std::string& station, const std::string& path,
                                      long long revision) {
  QFile file(QString::fromStdString(path));
  // If the file cannot be read, the failure is recorded and the MD5 is taken of empty content, so
  // the comparison also fails.
  if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read " << path;
  return station + "|" + path + "|" + std::to_string(revision) + "|" +
         QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex().toStdString();
}

}  // namespace plant_test
