/*
 * Builds, runs and tears down a private PostgreSQL server for the tests. Create finds the server
 * programs, makes a temporary folder, picks a free loopback port, runs initdb, appends its own
 * settings, starts the server and adds a login role and a database. Every external program goes
 * through Run, which runs it as the postgres account when the tests are root and keeps the failure
 * text in why_. Start, Stop, Kill, Hold and HoldAll act on the running server. Query, Scalar and
 * AsAdministrator open short-lived named Qt connections over the Unix socket in the folder, as the
 * superuser. EnableTls needs a server that Create has already started, because it configures TLS
 * through Query.
 */
#include "plant/throwaway_cluster.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <cstdlib>

namespace plant_test {

namespace {

// kServerUser is the system account the server runs under when the tests run as root. kSuperuser
// is the database superuser that initdb creates and that every socket look-up logs in as.
constexpr const char* kServerUser = "postgres";
constexpr const char* kSuperuser = "kmadmin";

// A loopback port nobody listens on now.
int FreePort() {
  // Binding to port 0 makes the kernel pick a free port, which getsockname reads back. If either
  // call fails the result is 0. The socket is closed before returning so that the server can bind
  // the port itself.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);
  return port;
}

// Tries a fixed install path first, then `pg_config --bindir`. It returns empty unless initdb
// exists there, and Create reports an empty result as a missing server.
QString FindBinDir() {
  if (QFileInfo::exists(QStringLiteral("/usr/lib/postgresql/15/bin/initdb")))
    return QStringLiteral("/usr/lib/postgresql/15/bin");
  QProcess config;
  config.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
  if (!config.waitForFinished(10000) || config.exitCode() != 0) return {};
  QString dir = QString::fromLocal8Bit(config.readAllStandardOutput()).trimmed();
  return QFileInfo::exists(dir + QStringLiteral("/initdb")) ? dir : QString();
}

}  // namespace

// Stops the server only while running_ records a successful Start that has not been undone.
// Removing the folder deletes the data, log, socket and certificates with it.
ThrowawayCluster::~ThrowawayCluster() {
  if (running_) Stop();
  if (!folder_.isEmpty()) QDir(folder_).removeRecursively();
}

QString ThrowawayCluster::Bin(const char* name) const {
  return binDir_ + u'/' + QString::fromLatin1(name);
}

// Merged channels put stderr into the failure text. As root the command becomes `runuser -u
// postgres -- program args`. A 60 s timeout, a crash or a nonzero exit all return false. why_ then
// holds the program's file name, its output and, when Qt saw a process error such as a failed
// start, Qt's error string.
bool ThrowawayCluster::Run(const QString& program, const QStringList& args, bool asServerUser) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  if (asServerUser && ::geteuid() == 0)
    process.start(QStringLiteral("runuser"),
                  QStringList{QStringLiteral("-u"), QString::fromLatin1(kServerUser),
                              QStringLiteral("--"), program} +
                      args);
  else
    process.start(program, args);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    why_ = QFileInfo(program).fileName().toStdString() +
           " failed: " + QString::fromLocal8Bit(process.readAll()).trimmed().toStdString() +
           (process.error() == QProcess::UnknownError ? "" : process.errorString().toStdString());
    return false;
  }
  return true;
}

bool ThrowawayCluster::Create() {
  binDir_ = FindBinDir();
  if (binDir_.isEmpty()) {
    why_ = "no PostgreSQL server programs (initdb) on this machine";
    return false;
  }
  // mkdtemp rewrites the XXXXXX in place, so afterwards `pattern` holds the created folder's path.
  char pattern[] = "/tmp/km-plant-XXXXXX";
  if (!::mkdtemp(pattern)) {
    why_ = "no temporary folder";
    return false;
  }
  folder_ = QString::fromLocal8Bit(pattern);
  // As root, initdb and the server run as postgres, so that account must own the folder to create
  // the data directory in it.
  if (::geteuid() == 0) {
    passwd* user = ::getpwnam(kServerUser);
    if (!user || ::chown(pattern, user->pw_uid, user->pw_gid) != 0) {
      why_ = "running as root and there is no postgres user to run the server as";
      return false;
    }
  }
  port_ = FreePort();
  QString data = folder_ + QStringLiteral("/data");
  // Local socket log-ins are trusted, so the superuser look-ups need no password. TCP log-ins need
  // scram-sha-256 passwords, which is the path the stations' settings take. --no-sync skips
  // flushing to disk to save time.
  if (!Run(Bin("initdb"),
           {QStringLiteral("-D"), data, QStringLiteral("-U"), QString::fromLatin1(kSuperuser),
            QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--auth-local=trust"),
            QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("--no-sync")},
           true))
    return false;
  QFile conf(data + QStringLiteral("/postgresql.conf"));
  if (!conf.open(QIODevice::Append)) {
    why_ = "postgresql.conf cannot be written";
    return false;
  }
  // Appended lines come after the defaults in postgresql.conf, so they take effect. The socket
  // directory is folder_, which is why the look-ups pass folder_ as the host name.
  conf.write(QStringLiteral("listen_addresses = '127.0.0.1'\nport = %1\n"
                            "unix_socket_directories = '%2'\nfsync = off\n"
                            "max_connections = 20\nshared_buffers = 16MB\n")
                 .arg(port_)
                 .arg(folder_)
                 .toUtf8());
  conf.close();
  if (!Start()) return false;
  // ON_ERROR_STOP makes psql exit nonzero when a statement fails, so Run reports it. The role gets
  // kPassword and owns the database plant.
  return Run(
      Bin("psql"),
      {QStringLiteral("-h"), folder_, QStringLiteral("-p"), QString::number(port_),
       QStringLiteral("-U"), QString::fromLatin1(kSuperuser), QStringLiteral("-d"),
       QStringLiteral("postgres"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
       QStringLiteral("-c"),
       QStringLiteral("CREATE ROLE kmuser LOGIN PASSWORD '%1'").arg(QString::fromLatin1(kPassword)),
       QStringLiteral("-c"), QStringLiteral("CREATE DATABASE plant OWNER kmuser")},
      true);
}

bool ThrowawayCluster::Start() {
  // `-w -t 30` waits up to 30 s until the server accepts connections. running_ mirrors the outcome
  // so the destructor stops only a server that started.
  running_ = Run(Bin("pg_ctl"),
                 {QStringLiteral("-D"), folder_ + QStringLiteral("/data"), QStringLiteral("-l"),
                  folder_ + QStringLiteral("/server.log"), QStringLiteral("-w"),
                  QStringLiteral("-t"), QStringLiteral("30"), QStringLiteral("start")},
                 true);
  return running_;
}

bool ThrowawayCluster::Stop() {
  bool stopped = Run(Bin("pg_ctl"),
                     {QStringLiteral("-D"), folder_ + QStringLiteral("/data"), QStringLiteral("-m"),
                      QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")},
                     true);
  // A failed stop leaves running_ as it was, so the destructor tries again.
  running_ = running_ && !stopped;
  return stopped;
}

bool ThrowawayCluster::Kill() {
  bool stopped = Run(Bin("pg_ctl"),
                     {QStringLiteral("-D"), folder_ + QStringLiteral("/data"), QStringLiteral("-m"),
                      QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
                     true);
  running_ = running_ && !stopped;
  return stopped;
}

bool ThrowawayCluster::Hold(bool held) {
  QFile pidFile(folder_ + QStringLiteral("/data/postmaster.pid"));
  if (!pidFile.open(QIODevice::ReadOnly)) return false;
  // The first line of postmaster.pid is the main process's pid. An unreadable file or a pid that
  // parses to 0 returns false. Only that one process is signalled.
  pid_t pid = static_cast<pid_t>(pidFile.readLine().trimmed().toLongLong());
  return pid > 0 && ::kill(pid, held ? SIGSTOP : SIGCONT) == 0;
}

bool ThrowawayCluster::HoldAll(bool held) {
  QFile pidFile(folder_ + QStringLiteral("/data/postmaster.pid"));
  if (!pidFile.open(QIODevice::ReadOnly)) return false;
  const QByteArray postmaster = pidFile.readLine().trimmed();
  bool ok = ::kill(static_cast<pid_t>(postmaster.toLongLong()), held ? SIGSTOP : SIGCONT) == 0;
  // Its children: the fourth field of /proc/<pid>/stat is the parent's pid.
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 1 && fields[1] == postmaster) {
      // The kill comes before `&& ok`, so an earlier failure still lets every later child be
      // signalled, while ok keeps that failure.
      ok = ::kill(static_cast<pid_t>(entry.toLongLong()), held ? SIGSTOP : SIGCONT) == 0 && ok;
    }
  }
  return ok;
}

bool ThrowawayCluster::EnableTls() {
  const QString openssl = QStringLiteral("openssl");
  auto in = [this](const char* name) { return folder_ + u'/' + QString::fromLatin1(name); };
  auto authority = [&](const char* key, const char* cert) {
    return Run(openssl,
               {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                QStringLiteral("-keyout"), in(key), QStringLiteral("-out"), in(cert),
                QStringLiteral("-subj"), QStringLiteral("/CN=km-plant-test-ca"),
                QStringLiteral("-days"), QStringLiteral("2")},
               true);
  };
  QFile extensions(in("server.ext"));
  if (!extensions.open(QIODevice::WriteOnly) ||
      extensions.write("subjectAltName=IP:127.0.0.1\n") < 0) {
    why_ = "server.ext cannot be written";
    return false;
  }
  extensions.close();
  bool made = authority("ca.key", "ca.crt") && authority("other-ca.key", "other-ca.crt") &&
              Run(openssl,
                  {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), in("server.key"),
                   QStringLiteral("-out"), in("server.csr"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1")},
                  true) &&
              Run(openssl,
                  {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                   in("server.csr"), QStringLiteral("-CA"), in("ca.crt"), QStringLiteral("-CAkey"),
                   in("ca.key"), QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
                   in("server.crt"), QStringLiteral("-days"), QStringLiteral("2"),
                   QStringLiteral("-extfile"), in("server.ext")},
                  true) &&
              Run(QStringLiteral("chmod"), {QStringLiteral("600"), in("server.key")}, true);
  if (!made) return false;
  // ALTER SYSTEM stores the settings, and pg_reload_conf applies them without a restart. The loop
  // then polls `SHOW ssl` up to 100 times, 50 ms apart, about 5 s in all.
  Query(QStringLiteral("ALTER SYSTEM SET ssl_cert_file = '%1'").arg(in("server.crt")));
  Query(QStringLiteral("ALTER SYSTEM SET ssl_key_file = '%1'").arg(in("server.key")));
  Query(QStringLiteral("ALTER SYSTEM SET ssl = on"));
  Query(QStringLiteral("SELECT pg_reload_conf()"));
  for (int i = 0; i < 100 && Scalar(QStringLiteral("SHOW ssl")) != QStringLiteral("on"); ++i)
    QThread::msleep(50);
  if (Scalar(QStringLiteral("SHOW ssl")) == QStringLiteral("on")) return true;
  why_ = "the server did not take its certificate (see server.log)";
  return false;
}

// The port comes from Create. sslmode starts as "disable", and a test that wants TLS overrides it.
plant::PlantSettings ThrowawayCluster::SettingsFor(const std::string& station) const {
  plant::PlantSettings s;
  s.host = "127.0.0.1";
  s.port = port_;
  s.dbname = "plant";
  s.user = station;
  s.sslmode = "disable";
  return s;
}

// The inner scope destroys the QSqlDatabase handle before removeDatabase, which expects no copy of
// the connection to remain. If the open fails, a gtest failure is recorded and `work` is not run.
void ThrowawayCluster::AsAdministrator(const std::function<void(QSqlDatabase)>& work) const {
  const QString name = QStringLiteral("km-plant-test-admin");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(folder_);
    db.setPort(port_);
    db.setDatabaseName(QStringLiteral("plant"));
    db.setUserName(QString::fromLatin1(kSuperuser));
    if (db.open())
      work(db);
    else
      ADD_FAILURE() << db.lastError().text().toStdString();
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

std::vector<QStringList> ThrowawayCluster::Query(const QString& sql) const {
  std::vector<QStringList> rows;
  const QString name = QStringLiteral("km-plant-test-lookup");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(folder_);
    db.setPort(port_);
    db.setDatabaseName(QStringLiteral("plant"));
    db.setUserName(QString::fromLatin1(kSuperuser));
    QSqlQuery q(db);
    // Lowering client_min_messages keeps notices out of the results. On any failure the loop below
    // finds no rows, so the caller gets an empty vector besides the recorded failure.
    if (!db.open() || !q.exec(QStringLiteral("SET client_min_messages = warning")) || !q.exec(sql))
      ADD_FAILURE() << sql.toStdString() << ": " << db.lastError().text().toStdString()
                    << q.lastError().text().toStdString();
    while (q.next()) {
      QStringList row;
      // Each column is converted with QVariant::toString, so a NULL comes back as an empty string.
      for (int i = 0; i < q.record().count(); ++i) row << q.value(i).toString();
      rows.push_back(row);
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return rows;
}

QString ThrowawayCluster::Scalar(const QString& sql) const {
  std::vector<QStringList> rows = Query(sql);
  // Returns empty when there are no rows or no columns, which includes a query that failed.
  return rows.empty() || rows.front().empty() ? QString() : rows.front().front();
}

}  // namespace plant_test
