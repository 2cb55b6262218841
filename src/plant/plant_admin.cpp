/*
 * Carries out the plant administrator's commands over one connection. Layout reads which layout
 * the server has, and Init and Sizes check it before doing anything else. Init, AddStation and
 * AddReader run their statements through InTransaction, so a failing statement rolls back the
 * whole command; Sizes only reads. Each result's text is made of lines ending in a line break.
 */
#include "plant/plant_admin.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QVariant>

#include "plant/plant_schema.h"

namespace plant {

namespace {

// The query's last error as a failed result, ended by a line break like every AdminResult text.
AdminResult Failed(const QSqlQuery& q) {
  return {false, q.lastError().text().toStdString() + "\n"};
}

// Pads with blanks up to `width`; text as wide or wider gets one blank so the columns stay apart:
// "Station" at 16 is 7 letters and 9 blanks, a 20-letter name becomes 21 characters.
std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

}  // namespace

int PlantAdmin::Layout(std::string& error) {
  QSqlQuery q(db_);
  // to_regclass gives NULL for a table that does not exist, so a missing table yields false
  // instead of an error.
  if (!q.exec(QStringLiteral("SELECT to_regclass('plant_layout') IS NOT NULL,"
                             " to_regclass('plant_data_lines') IS NOT NULL")) ||
      !q.next()) {
    error = q.lastError().text().toStdString();
    return -1;
  }
  // Without plant_layout, plant_data_lines alone marks the older layout (1); with neither table
  // the result is 0.
  if (!q.value(0).toBool()) return q.value(1).toBool() ? 1 : 0;
  if (!q.exec(QStringLiteral("SELECT max(layout) FROM plant_layout")) || !q.next()) {
    error = q.lastError().text().toStdString();
    return -1;
  }
  // max of an empty plant_layout is NULL, which toInt reads as 0.
  return q.value(0).toInt();
}

AdminResult PlantAdmin::InTransaction(const std::function<AdminResult()>& work) {
  // A failed `work` is rolled back and its own text returned; on success its text is returned
  // after the commit.
  if (!db_.transaction()) return {false, db_.lastError().text().toStdString() + "\n"};
  AdminResult result = work();
  if (!result.ok) {
    db_.rollback();
    return result;
  }
  if (!db_.commit()) return {false, db_.lastError().text().toStdString() + "\n"};
  return result;
}

AdminResult PlantAdmin::Init() {
  std::string error;
  int layout = Layout(error);
  // Only layout 0 goes on: a read error, the older layout and any present layout each stop Init
  // with their own message.
  if (layout < 0) return {false, error + "\n"};
  if (layout == 1)
    return {false,
            "The plant tables are of the older layout (one row per data line): move them with "
            "km4400-plantadmin migrate.\n"};
  if (layout > 0)
    return {false, "The plant tables are already there (layout " + std::to_string(layout) + ").\n"};
  return InTransaction([this]() -> AdminResult {
    QSqlQuery q(db_);
    // Both statement lists run in the one transaction; the first that fails ends the loop and
    // everything made so far is rolled back.
    for (auto statements : {PlantSchema::CreateStatements(), PlantSchema::AccessStatements()})
      for (const char* sql : statements)
        if (!q.exec(QString::fromLatin1(sql))) return Failed(q);
    return {true, "The plant tables are made (layout " + std::to_string(PlantSchema::kLayout) +
                      "). Add each station with km4400-plantadmin add-station NAME.\n"};
  });
}

AdminResult PlantAdmin::AddStation(const std::string& name, const std::string& password) {
  return AddRole(name, password, PlantSchema::kStationGroup);
}

AdminResult PlantAdmin::AddReader(const std::string& name, const std::string& password) {
  return AddRole(name, password, PlantSchema::kReaderGroup);
}

AdminResult PlantAdmin::AddRole(const std::string& name, const std::string& password,
                                const char* group) {
  if (name.empty()) return {false, "A role needs a name.\n"};
  return InTransaction([&]() -> AdminResult {
    QSqlDriver* driver = db_.driver();
    // The driver quotes the name as an identifier, so any characters stay one role name; the group
    // is inserted as given.
    QString role = driver->escapeIdentifier(QString::fromStdString(name), QSqlDriver::TableName);
    QString sql = QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE %2").arg(role, QLatin1String(group));
    if (!password.empty()) {
      // A literal the server hashes at once; never a command-line argument.
      QSqlField field(QStringLiteral("p"), QMetaType(QMetaType::QString));
      field.setValue(QString::fromStdString(password));
      // formatValue turns the field's value into an escaped SQL string literal.
      sql += QStringLiteral(" PASSWORD ") + driver->formatValue(field);
    }
    QSqlQuery q(db_);
    if (!q.exec(sql)) return Failed(q);
    return {true, "The role " + name + " is made, in " + group + ".\n"};
  });
}

AdminResult PlantAdmin::Sizes() {
  std::string error;
  // Anything but this program's layout stops here; a negative layout carries Layout's error text.
  if (int layout = Layout(error); layout != PlantSchema::kLayout)
    return {false, layout < 0 ? error + "\n"
                              : "The plant tables are not of this program's layout (" +
                                    std::to_string(layout) +
                                    "): see km4400-plantadmin init or migrate.\n"};
  QSqlQuery q(db_);
  // One line per station: rows, bytes the rows take as stored, the files' own bytes, the newest
  // test from its ms, and rebuilt files; coalesce turns a NULL sum into 0.
  if (!q.exec(QStringLiteral(
          "SELECT station, count(*), coalesce(sum(pg_column_size(t.*)), 0),"
          " coalesce(sum(size), 0), to_char(to_timestamp(max(tested_at_ms) / 1000.0),"
          " 'YYYY-MM-DD HH24:MI TZ'), count(*) FILTER (WHERE file_rebuilt)"
          " FROM plant_tests t GROUP BY station ORDER BY station")))
    return Failed(q);
  std::string text = Padded("Station", 16) + Padded("Tests", 10) + Padded("Bytes kept", 14) +
                     Padded("File bytes", 14) + Padded("Newest test", 22) + "Rebuilt\n";
  while (q.next())
    text += Padded(q.value(0).toString().toStdString(), 16) +
            Padded(q.value(1).toString().toStdString(), 10) +
            Padded(q.value(2).toString().toStdString(), 14) +
            Padded(q.value(3).toString().toStdString(), 14) +
            Padded(q.value(4).toString().toStdString(), 22) + q.value(5).toString().toStdString() +
            "\n";
  if (!q.exec(QStringLiteral("SELECT (SELECT count(*) FROM plant_tests),"
                             " pg_total_relation_size('plant_tests')")) ||
      !q.next())
    return Failed(q);
  long long tests = q.value(0).toLongLong();
  long long bytes = q.value(1).toLongLong();
  text += "The table with its indexes and compressed files: " + std::to_string(bytes) + " bytes";
  // Skipped for an empty table to avoid dividing by zero; the division is whole-number, so
  // 10000000 bytes over 3 tests reads 3333333.
  if (tests > 0) text += ", " + std::to_string(bytes / tests) + " bytes per test";
  return {true, text + ".\n"};
}

}  // namespace plant
