#include "plant/plant_query_sql.h"

#include <QStringList>

#include "plant/plant_schema.h"

namespace plant {
namespace {

using history::HistoryColumn;

// Written so the planner can use what it knows of the column (a coalesce() it cannot see into).
constexpr const char* kGood = "(damage IS NULL OR damage = '')";

// The stations whose names the typed one matches, letter case and blanks aside: the few names
// are found along the primary key, so the (station, time) index still serves the filter.
constexpr const char* kStationsNamed =
    "station = ANY (ARRAY(WITH RECURSIVE s(name) AS ("
    "SELECT min(station) FROM plant_tests UNION ALL "
    "SELECT (SELECT min(station) FROM plant_tests WHERE station > s.name) FROM s "
    "WHERE s.name IS NOT NULL) "
    "SELECT name FROM s WHERE lower(btrim(name)) = lower(btrim(?))))";

QString RowColumns() {
  QStringList names = {QStringLiteral("station"), QStringLiteral("path")};
  for (const char* c : PlantSchema::ValueColumns()) names << QString::fromLatin1(c);
  return names.join(u", ");
}

// A damaged file has no values but its time, as in the station's own table.
QString IfGood(const char* column) {
  return QStringLiteral("CASE WHEN %1 THEN %2 END")
      .arg(QString::fromLatin1(kGood), QString::fromLatin1(column));
}

// What a column sorts by; texts in byte order, as the station's own table sorts them.
QString SortKey(HistoryColumn column) {
  switch (column) {
    case HistoryColumn::File:
      return QStringLiteral("regexp_replace(path, '^.*[/\\\\]', '') COLLATE \"C\"");
    case HistoryColumn::Station:
      return QStringLiteral("station COLLATE \"C\"");
    case HistoryColumn::Tested:
      return QStringLiteral("tested_at_ms");
    case HistoryColumn::PartNumber:
      return IfGood("part_number");
    case HistoryColumn::TestSeries:
      return QStringLiteral("coalesce(%1, '') COLLATE \"C\"").arg(IfGood("test_series"));
    case HistoryColumn::SetPressure:
      return IfGood("set_pressure");
    case HistoryColumn::CalLeak:
      return IfGood("cal_leak");
    case HistoryColumn::FullScale:
      return IfGood(
          "CASE WHEN full_scale_flow ~ '^\\s*[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?"
          "\\s*$' THEN full_scale_flow::double precision ELSE 0 END");
    case HistoryColumn::LeakLimit:
      return IfGood("leak_limit");
    // Damaged files have no read phase: the index on the highest flow serves its sort.
    case HistoryColumn::ReadHighest:
      return QStringLiteral("read_highest");
    case HistoryColumn::ReadLast:
      return QStringLiteral("read_last");
    case HistoryColumn::AboveLimit:
      return IfGood("above_limit");
    case HistoryColumn::DataLines:
      return IfGood("data_lines");
    case HistoryColumn::Folder:
      return QStringLiteral("regexp_replace(path, '[/\\\\][^/\\\\]*$', '') COLLATE \"C\"");
    case HistoryColumn::Remark:
      return QStringLiteral("coalesce(damage, '') COLLATE \"C\"");
    case HistoryColumn::Signature:  // not a column of the plant's table
      break;
  }
  return QStringLiteral("tested_at_ms");
}

}  // namespace

PlantSql PlantQuerySql::Where(const history::HistoryFilter& filter) {
  QStringList terms;
  PlantSql sql;
  if (filter.fromMs) {
    terms << QStringLiteral("tested_at_ms >= ?");
    sql.values << QVariant::fromValue<qlonglong>(*filter.fromMs);
  }
  if (filter.toMs) {
    terms << QStringLiteral("tested_at_ms < ?");
    sql.values << QVariant::fromValue<qlonglong>(*filter.toMs);
  }
  if (filter.partNumber) {
    terms << QStringLiteral("part_number = ? AND ") + QString::fromLatin1(kGood);
    sql.values << *filter.partNumber;
  }
  if (!QString::fromStdString(filter.testSeries).trimmed().isEmpty()) {
    terms << QStringLiteral("lower(btrim(test_series)) = lower(btrim(?))");
    sql.values << QString::fromStdString(filter.testSeries);
  }
  if (!QString::fromStdString(filter.station).trimmed().isEmpty()) {
    terms << QString::fromLatin1(kStationsNamed);
    sql.values << QString::fromStdString(filter.station);
  }
  if (filter.aboveLimitOnly) terms << QStringLiteral("above_limit = 1");
  if (!terms.isEmpty()) sql.text = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
  return sql;
}

QString PlantQuerySql::OrderBy(HistoryColumn column, bool ascending) {
  // Rows without a value come first going up and last going down, as in the station's table;
  // every test has a time, and a plain order lets the time's index serve it.
  QString direction = ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
  if (column == HistoryColumn::Tested) {
    return QStringLiteral(" ORDER BY tested_at_ms %1, station, path").arg(direction);
  }
  direction += ascending ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
  return QStringLiteral(" ORDER BY %1 %2, tested_at_ms, station, path")
      .arg(SortKey(column), direction);
}

PlantSql PlantQuerySql::Count(const history::HistoryFilter& filter) {
  PlantSql sql = Where(filter);
  sql.text =
      QStringLiteral("SELECT count(*), count(*) FILTER (WHERE above_limit = 1) FROM plant_tests") +
      sql.text;
  return sql;
}

QString PlantQuerySql::Total() { return QStringLiteral("SELECT count(*) FROM plant_tests"); }

PlantSql PlantQuerySql::Page(const history::RowQuery& query, std::int64_t first, int count) {
  PlantSql sql = Where(query.filter);
  sql.text = QStringLiteral("SELECT %1 FROM plant_tests").arg(RowColumns()) + sql.text +
             OrderBy(query.sort, query.ascending) + QStringLiteral(" LIMIT ? OFFSET ?");
  sql.values << count << QVariant::fromValue<qlonglong>(first);
  return sql;
}

PlantSql PlantQuerySql::ChartStatistics(const history::HistoryFilter& partFilter) {
  PlantSql sql = Where(partFilter);
  sql.text = QStringLiteral(
                 "SELECT count(*), avg(v), avg(abs(v - before)),"
                 " (array_agg(limit_of ORDER BY at DESC, station DESC, path DESC))[1]"
                 " FROM (SELECT read_highest AS v, leak_limit AS limit_of, tested_at_ms AS at,"
                 " station, path, lag(read_highest) OVER (ORDER BY tested_at_ms, station, path)"
                 " AS before FROM plant_tests") +
             sql.text + (sql.text.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
             QStringLiteral("read_highest IS NOT NULL) tests");
  return sql;
}

PlantSql PlantQuerySql::ChartPoints(const history::HistoryFilter& partFilter,
                                    std::size_t mostPoints) {
  PlantSql sql = Where(partFilter);
  sql.text = QStringLiteral("SELECT tested_at_ms, read_highest, path, station FROM plant_tests") +
             sql.text + (sql.text.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
             QStringLiteral(
                 "read_highest IS NOT NULL ORDER BY tested_at_ms DESC, station DESC, path DESC"
                 " LIMIT ?");
  sql.values << QVariant::fromValue<qlonglong>(static_cast<qlonglong>(mostPoints));
  return sql;
}

}  // namespace plant
