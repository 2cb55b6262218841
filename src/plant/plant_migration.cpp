/*
 * Moves a plant database from layout 1 to layout 2 inside one transaction. Run checks the layout
 * and wraps Move in the transaction. Move locks the older tables and applies the schema changes.
 * It then rebuilds files through RebuildStep, which pages through plant_tests by (station, path)
 * key. Finally it drops the data-line table, creates the indexes and access rules, and checks the
 * counts. Any failure returns to Run, which rolls everything back.
 */
#include "plant/plant_migration.h"

#include <QByteArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <map>
#include <utility>
#include <vector>

#include "plant/plant_schema.h"
#include "records/test_file_writer.h"

namespace plant {

namespace {

using Key = std::pair<QString, QString>;  // station, path

// The older row's values that a rebuilt file's lines 1 to 5 take.
records::SavedTest HeaderOf(const QSqlQuery& q) {
  // Value indexes 2 to 9 follow the column order of RebuildStep's first SELECT; each older value
  // fills one slot of its line and the rest stay 0, while data is filled in later from the data
  // lines.
  records::SavedTest test;
  test.header = q.value(2).toString().toStdString();
  test.scale = {0, 0, 0, 0, q.value(3).toDouble()};
  test.setUp = {q.value(4).toDouble(), 0, 0, 0, 0, 0, q.value(5).toDouble()};
  test.limits = {q.value(6).toDouble(), q.value(7).toDouble(), 0, 0, 0, 0};
  test.zeroTime = {0, 0, 0, q.value(8).toDouble()};
  test.testSeries = q.value(9).toString().toStdString();
  return test;
}

}  // namespace

AdminResult PlantMigration::Run(const std::function<void(long long, long long)>& progress) {
  PlantAdmin admin(db_);
  std::string error;
  int layout = admin.Layout(error);
  // A negative layout means Layout could not tell, and `error` holds why.
  if (layout < 0) return {false, error + "\n"};
  if (layout != 1)
    return {false, layout == 0 ? "There are no plant tables to move: make them with "
                                 "km4400-plantadmin init.\n"
                               : "The plant tables are already of layout " +
                                     std::to_string(layout) + ": nothing to move.\n"};
  // The lock, the schema changes, every rebuilt file and the final counts all fall inside this one
  // transaction.
  if (!db_.transaction()) return {false, db_.lastError().text().toStdString() + "\n"};
  AdminResult result = Move(progress);
  if (!result.ok) {
    db_.rollback();
    return {false, result.text + "Nothing was moved.\n"};
  }
  if (!db_.commit()) return {false, db_.lastError().text().toStdString() + "\n"};
  return result;
}

AdminResult PlantMigration::Move(const std::function<void(long long, long long)>& progress) {
  QSqlQuery q(db_);
  auto failed = [](const QSqlQuery& query) {
    return AdminResult{false, query.lastError().text().toStdString() + "\n"};
  };
  // Stations of the older program wait while their tables are moved, and fail after it: their
  // tests stay queued until they run this program.
  if (!q.exec(QStringLiteral("LOCK TABLE plant_tests, plant_data_lines IN EXCLUSIVE MODE")) ||
      !q.exec(QStringLiteral("SELECT count(*) FROM plant_tests")) || !q.next())
    return failed(q);
  // The count taken under the lock is the figure every later check compares against.
  const long long before = q.value(0).toLongLong();
  for (const char* sql : PlantSchema::MoveStatements())
    if (!q.exec(QString::fromLatin1(sql))) return failed(q);
  QString station, path;
  long long moved = 0;
  // The loop ends when a step moves no test: with 450 tests and 200 per step, moved goes 0, 200,
  // 400, 450, then 450 again. progress is called after every step, the last one included.
  for (long long last = -1; moved != last;) {
    last = moved;
    if (!RebuildStep(station, path, moved, q)) return failed(q);
    if (progress) progress(moved, before);
  }
  // The data lines are dropped only after every file that can be rebuilt has been written from
  // them.
  if (!q.exec(QStringLiteral("DROP TABLE plant_data_lines"))) return failed(q);
  // The indexes and access rules are made after the bulk updates, so those updates do not have to
  // maintain the indexes.
  for (const char* sql : PlantSchema::AccessStatements())
    if (!q.exec(QString::fromLatin1(sql))) return failed(q);
  if (!q.exec(QStringLiteral("SELECT count(*), count(*) FILTER (WHERE file_bytes IS NULL)"
                             " FROM plant_tests")) ||
      !q.next())
    return failed(q);
  const long long after = q.value(0).toLongLong();
  const long long withoutFile = q.value(1).toLongLong();
  // Both the rows still present and the tests the steps walked must equal the starting count, or
  // the caller rolls back.
  if (after != before || moved != before)
    return {false, "The tests counted " + std::to_string(after) + " after the move, " +
                       std::to_string(before) + " before.\n"};
  return {true, std::to_string(after) + " tests moved to layout " +
                    std::to_string(PlantSchema::kLayout) + "; " +
                    std::to_string(after - withoutFile) +
                    " files rebuilt from their data lines (each station sends its exact files "
                    "again at its next start); " +
                    std::to_string(withoutFile) + " damaged tests had no data lines.\n"};
}

// Every statement runs on the caller's query, so when this returns false, Move's failed(q) reports
// that statement's lastError.
bool PlantMigration::RebuildStep(QString& station, QString& path, long long& moved, QSqlQuery& q) {
  // Keyset paging resumes strictly after the previous step's last key, in key order, so no test is
  // read twice and none is skipped.
  q.prepare(
      QStringLiteral(
          "SELECT station, path, header, full_scale_flow, part_number, set_pressure, leak_limit,"
          " cal_leak, zero_time, test_series FROM plant_tests"
          " WHERE (station, path) > (coalesce(?, ''), coalesce(?, ''))"
          " ORDER BY station, path LIMIT %1")
          .arg(kTestsPerStep));
  q.addBindValue(station);
  q.addBindValue(path);
  if (!q.exec()) return false;
  std::vector<std::pair<Key, records::SavedTest>> tests;
  while (q.next())
    tests.emplace_back(Key{q.value(0).toString(), q.value(1).toString()}, HeaderOf(q));
  if (tests.empty()) return true;
  // A single range read covers all data lines from this step's first key to its last; lines are
  // kept per key and ordered by line_no, and a key that matches no test here is simply never
  // looked up.
  q.prepare(QStringLiteral(
      "SELECT station, path, chart_x, chart_y, temp_comp_offset, status FROM plant_data_lines"
      " WHERE (station, path) >= (?, ?) AND (station, path) <= (?, ?)"
      " ORDER BY station, path, line_no"));
  // The front key is bound before the back key, filling the four placeholders in order: lower
  // bound, then upper bound.
  for (const Key* key : {&tests.front().first, &tests.back().first}) {
    q.addBindValue(key->first);
    q.addBindValue(key->second);
  }
  if (!q.exec()) return false;
  std::map<Key, std::vector<records::DataLine>> lines;
  while (q.next())
    lines[{q.value(0).toString(), q.value(1).toString()}].push_back(
        {static_cast<std::int16_t>(q.value(2).toInt()),
         static_cast<std::int16_t>(q.value(3).toInt()), q.value(4).toInt(),
         q.value(5).toString().toStdString()});
  for (auto& [key, test] : tests) {
    auto found = lines.find(key);
    if (found != lines.end()) {  // a damaged file kept no data lines: it has no file to rebuild
      test.data = std::move(found->second);
      std::string text = records::FormatTestFile(test);
      q.prepare(
          QStringLiteral("UPDATE plant_tests SET file_bytes = ?, file_rebuilt = true"
                         " WHERE station = ? AND path = ?"));
      q.addBindValue(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
      q.addBindValue(key.first);
      q.addBindValue(key.second);
      if (!q.exec()) return false;
    }
    // A test without data lines keeps a NULL file but still counts as moved, so the count check
    // still holds.
    ++moved;
  }
  // The last key read becomes the starting point for the next step.
  std::tie(station, path) = tests.back().first;
  return true;
}

}  // namespace plant
