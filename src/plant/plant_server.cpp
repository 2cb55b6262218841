/*
 * Opens and checks one named QPSQL connection per PlantServer. Connect registers the connection
 * once under a name made from the object's address. It reuses the connection while it still
 * answers; otherwise it reopens it with bounded libpq options, sets a statement timeout and reads
 * the server's layout. Fail and Drop both close the connection, and Fail also records a classified
 * reason, so the next Connect starts over. Failure() gives the send pass the last recorded reason.
 */
#include "plant/plant_server.h"

#include <QSqlQuery>
#include <QStringList>

#include "plant/plant_schema.h"
#include "plant/sql_connection.h"

namespace plant {

namespace {

// Seconds; libpq's connect_timeout counts per address tried.
constexpr int kConnectTimeoutS = 3;
// The same 15000 ms serves both as the session's statement_timeout and as libpq's
// tcp_user_timeout, which is also in milliseconds.
constexpr int kStatementTimeoutMs = 15000;

// A libpq connection value that may hold blanks or backslashes (a Windows path).
QString Quoted(const std::string& value) {
  QString text = QString::fromStdString(value);
  // The backslash is doubled first and the quote escaped second; the other order would double the
  // backslash added before each quote. For example, C:\a b becomes 'C:\\a b'.
  text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
  return u'\'' + text + u'\'';
}

QString ConnectOptions(const PlantSettings& s) {
  // With keepalive idle 5 s, interval 2 s and count 2, a silent peer is given up roughly 5 + 2·2 =
  // 9 seconds after its last traffic.
  QStringList options = {QStringLiteral("connect_timeout=%1").arg(kConnectTimeoutS),
                         QStringLiteral("keepalives=1"),
                         QStringLiteral("keepalives_idle=5"),
                         QStringLiteral("keepalives_interval=2"),
                         QStringLiteral("keepalives_count=2"),
                         QStringLiteral("tcp_user_timeout=%1").arg(kStatementTimeoutMs),
                         QStringLiteral("application_name=km4400")};
  if (!s.sslmode.empty()) options << QStringLiteral("sslmode=") + QString::fromStdString(s.sslmode);
  if (!s.sslrootcert.empty()) options << QStringLiteral("sslrootcert=") + Quoted(s.sslrootcert);
  // The options are joined with semicolons, the separator Qt's QPSQL connect options use.
  return options.join(u';');
}

}  // namespace

PlantServer::PlantServer(PlantSettings settings)
    : settings_(std::move(settings)),
      name_(QStringLiteral("km-plant-server-%1").arg(reinterpret_cast<quintptr>(this))) {}

PlantServer::~PlantServer() { CloseConnection(name_); }

bool PlantServer::Connect() {
  // Settings are applied only when the name is first registered; later Connect calls reuse them.
  if (!QSqlDatabase::contains(name_)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
    db.setHostName(QString::fromStdString(settings_.host));
    db.setPort(settings_.port);
    db.setDatabaseName(QString::fromStdString(settings_.dbname));
    db.setUserName(QString::fromStdString(settings_.user));
    db.setConnectOptions(ConnectOptions(settings_));
  }
  QSqlDatabase db = Database();
  // An open connection is reused only after a "SELECT 1" succeeds on it.
  if (db.isOpen() && Answers()) return true;
  db.close();  // an idle connection the server has since closed
  // isValid is false when the QPSQL driver could not be loaded.
  if (!db.isValid()) {
    failure_ = {PlantState::Unreachable, "the PostgreSQL driver of Qt (QPSQL) is not installed"};
    return false;
  }
  if (!db.open()) {
    Fail(db.lastError());
    return false;
  }
  QSqlQuery q(db);
  // statement_timeout is a session setting, so it is set again after each open.
  if (!q.exec(QStringLiteral("SET statement_timeout = %1").arg(kStatementTimeoutMs))) {
    Fail(q.lastError());
    return false;
  }
  // Cleared only once the session is ready, so an empty reason from LayoutProblem means success.
  failure_ = {};
  // to_regclass gives NULL for a missing table instead of raising an error, so this query also
  // works on an empty database.
  if (!q.exec(QStringLiteral("SELECT to_regclass('plant_layout') IS NOT NULL,"
                             " to_regclass('plant_data_lines') IS NOT NULL")) ||
      !q.next()) {
    Fail(q.lastError());
    return false;
  }
  bool hasLayout = q.value(0).toBool();
  bool hasDataLines = q.value(1).toBool();
  // 0 stands for no plant_layout table. LayoutProblem then chooses between an older layout
  // (plant_data_lines present) and no tables.
  int layout = 0;
  if (hasLayout) {
    if (!q.exec(QStringLiteral("SELECT max(layout) FROM plant_layout")) || !q.next()) {
      Fail(q.lastError());
      return false;
    }
    layout = q.value(0).toInt();
  }
  failure_.reason = LayoutProblem(layout, hasDataLines);
  if (failure_.reason.empty()) return true;
  failure_.state = PlantState::WrongLayout;
  // A wrong layout closes the connection, so no test is written; the next Connect checks the
  // layout again.
  Drop();
  return false;
}

// The station never makes or changes the server's tables: that is the administrator's, with
// the server's layout told here until it is put right.
std::string PlantServer::LayoutProblem(int layout, bool hasDataLines) {
  // For example, 3 against kLayout 2 is "newer"; 0 or 1 with plant_data_lines is "older"; anything
  // else not equal to 2 is "no plant tables yet".
  if (layout == PlantSchema::kLayout) return {};
  if (layout > PlantSchema::kLayout)
    return "the server's tables are of a newer layout (" + std::to_string(layout) +
           ") than this program's (" + std::to_string(PlantSchema::kLayout) +
           "): this station needs a newer program";
  if (hasDataLines)
    return "the server's tables are of an older layout (one row per data line): the plant's "
           "administrator moves them with km4400-plantadmin migrate";
  return "the server has no plant tables yet: the plant's administrator makes them with "
         "km4400-plantadmin init";
}

QSqlDatabase PlantServer::Database() const { return QSqlDatabase::database(name_, false); }

void PlantServer::Fail(const QSqlError& error) {
  // The server's own text is preferred; the driver's text is used when the server gave none.
  QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
  failure_ = Classify(text);
  Drop();
}

void PlantServer::Drop() {
  if (QSqlDatabase::contains(name_)) Database().close();
}

bool PlantServer::Answers() {
  QSqlQuery q(Database());
  return q.exec(QStringLiteral("SELECT 1"));
}

PlantFailure PlantServer::Classify(const QString& message) {
  // Keeps only the first line, then the text after the last "failed: " (8 characters), then
  // removes "FATAL:" and "ERROR:". For example, "... failed: FATAL:  password authentication
  // failed for user \"x\"" becomes "password authentication failed for user \"x\"", which is
  // Refused.
  QString first = message.trimmed().section(u'\n', 0, 0).trimmed();
  qsizetype cut = first.lastIndexOf(QStringLiteral("failed: "));
  if (cut >= 0) first = first.mid(cut + 8);
  first.remove(QStringLiteral("FATAL:")).remove(QStringLiteral("ERROR:"));
  first = first.simplified();
  if (first.isEmpty()) first = QStringLiteral("no answer from the server");
  static const char* const kRefusals[] = {"password", "authentication", "pg_hba.conf",
                                          "does not exist", "permission denied"};
  PlantState state = PlantState::Unreachable;
  // Any refusal word found makes the state Refused; anything else, timeouts included, stays
  // Unreachable.
  for (const char* r : kRefusals)
    if (first.contains(QString::fromLatin1(r), Qt::CaseInsensitive)) state = PlantState::Refused;
  return {state, first.toStdString()};
}

}  // namespace plant
