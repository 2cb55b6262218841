// The program as the operator runs it, ended by the system (a logout, `kill`) on a bad day: the
// settings file cannot be written and the plant server has stopped answering. It must end
// promptly, open no box, and say on standard error what could not be kept.
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "plant/plant_database_fixture.h"

namespace plant_test {
namespace {

using ProgramEndTest = PlantDatabaseTest;

TEST_F(ProgramEndTest, ASignalEndsTheProgramWithinSecondsWhenNothingCanBeKept) {
  QTemporaryDir root;
  // A folder where the settings' new file is written first: start-up reads nothing and asks
  // nothing, the settings cannot be written at the end.
  QDir(root.path()).mkpath("start/testconfig.txt.part");
  QDir(root.path()).mkpath("home/Leak");
  plant::PlantSettings s = Cluster().SettingsFor("LINE1");
  QFile plant(root.filePath("start/plantdb.txt"));
  ASSERT_TRUE(plant.open(QIODevice::WriteOnly));
  plant.write(QStringLiteral("host=%1\nport=%2\ndbname=%3\nuser=%4\nstation=LINE1\nsslmode=disable\n")
                  .arg(QString::fromStdString(s.host))
                  .arg(s.port)
                  .arg(QString::fromStdString(s.dbname), QString::fromStdString(s.user))
                  .toUtf8());
  plant.close();

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", root.filePath("home"));
  env.insert("XDG_DATA_HOME", root.filePath("data"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(root.filePath("start"));
  ASSERT_TRUE(Cluster().HoldAll(true));
  program.start(QStringLiteral(KM_DAQ_BINARY), {});
  ASSERT_TRUE(program.waitForStarted(5000));
  QThread::msleep(1500);  // up, and its plant sender waiting on the silent server

  QElapsedTimer ended;
  ended.start();
  ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
  bool finished = program.waitForFinished(3000);
  qint64 waited = ended.elapsed();
  ASSERT_TRUE(Cluster().HoldAll(false));
  if (!finished) {
    program.kill();
    program.waitForFinished();
  }
  EXPECT_TRUE(finished) << "still running after " << waited << " ms";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(program.readAllStandardError().indexOf("The settings could not be saved"), -1);
}

}  // namespace
}  // namespace plant_test
