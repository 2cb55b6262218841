#include "plant/plant_schema.h"

#include <QStringList>
#include <QVariant>
#include <array>

namespace plant {

namespace {

constexpr std::array<const char*, 20> kValueColumns = {"size",
                                                       "modified_ms",
                                                       "header",
                                                       "header_date",
                                                       "header_time",
                                                       "tested_at_ms",
                                                       "tested_at_from_header",
                                                       "part_number",
                                                       "set_pressure",
                                                       "cal_leak",
                                                       "test_series",
                                                       "full_scale_flow",
                                                       "leak_limit",
                                                       "zero_time",
                                                       "data_lines",
                                                       "read_highest",
                                                       "read_last",
                                                       "above_limit",
                                                       "damage",
                                                       "revision"};

constexpr const char* kLayoutTable =
    "CREATE TABLE plant_layout (layout INTEGER NOT NULL,"
    " made_at TIMESTAMPTZ NOT NULL DEFAULT now())";

// The stations' signature references: one per station and part, the newest of a part used.
constexpr const char* kSignatureTable =
    "CREATE TABLE plant_signatures (station TEXT NOT NULL DEFAULT current_user,"
    " part_number DOUBLE PRECISION NOT NULL, made_ms BIGINT NOT NULL, reference TEXT NOT NULL,"
    " sent_at TIMESTAMPTZ NOT NULL DEFAULT now(), PRIMARY KEY (station, part_number))";

constexpr const char* kTables[] = {
    // Role groups are the cluster's: made once, kept when a database is made again.
    "DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'plant_station')"
    " THEN CREATE ROLE plant_station NOLOGIN; END IF; END $$",
    "DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'plant_reader')"
    " THEN CREATE ROLE plant_reader NOLOGIN; END IF; END $$",
    kLayoutTable, "INSERT INTO plant_layout (layout) VALUES (2)",
    "CREATE TABLE plant_tests ("
    " station TEXT NOT NULL DEFAULT current_user, path TEXT NOT NULL, size BIGINT,"
    " modified_ms BIGINT, header TEXT, header_date TEXT, header_time TEXT, tested_at_ms BIGINT,"
    " tested_at_from_header INTEGER, part_number DOUBLE PRECISION,"
    " set_pressure DOUBLE PRECISION, cal_leak DOUBLE PRECISION, test_series TEXT,"
    " full_scale_flow TEXT, leak_limit DOUBLE PRECISION, zero_time DOUBLE PRECISION,"
    " data_lines INTEGER, read_highest DOUBLE PRECISION NULL, read_last DOUBLE PRECISION NULL,"
    " above_limit INTEGER, damage TEXT, revision BIGINT, file_bytes BYTEA,"
    " file_rebuilt BOOLEAN NOT NULL DEFAULT false,"
    " sent_at TIMESTAMPTZ NOT NULL DEFAULT now(), PRIMARY KEY (station, path))",
    kSignatureTable};

// The older layout's table takes the new columns in place; its rows keep their stations.
constexpr const char* kMoveTable[] = {
    kLayoutTable, "INSERT INTO plant_layout (layout) VALUES (2)",
    "ALTER TABLE plant_tests ALTER COLUMN station SET DEFAULT current_user,"
    " ADD COLUMN file_bytes BYTEA, ADD COLUMN file_rebuilt BOOLEAN NOT NULL DEFAULT false",
    kSignatureTable};

// The filters of the history's plant view and of people's queries; the primary key serves the
// station's own upserts.
constexpr const char* kAccess[] = {
    "CREATE INDEX plant_tests_tested_at ON plant_tests (tested_at_ms)",
    "CREATE INDEX plant_tests_part ON plant_tests (part_number, tested_at_ms)",
    "CREATE INDEX plant_tests_station ON plant_tests (station, tested_at_ms)",
    // The history puts tests without a flow first going up and last going down: this order
    // read forwards or backwards.
    "CREATE INDEX plant_tests_read_highest ON plant_tests (read_highest NULLS FIRST)",
    // A station's role writes only rows under its own name; everyone who may read reads all.
    "ALTER TABLE plant_tests ENABLE ROW LEVEL SECURITY",
    "CREATE POLICY plant_tests_read ON plant_tests FOR SELECT USING (true)",
    "CREATE POLICY plant_tests_own_insert ON plant_tests FOR INSERT TO plant_station"
    " WITH CHECK (station = current_user)",
    "CREATE POLICY plant_tests_own_update ON plant_tests FOR UPDATE TO plant_station"
    " USING (station = current_user) WITH CHECK (station = current_user)",
    "REVOKE ALL ON plant_tests, plant_layout FROM PUBLIC",
    "GRANT SELECT, INSERT, UPDATE ON plant_tests TO plant_station",
    "GRANT SELECT ON plant_tests TO plant_reader",
    "GRANT SELECT ON plant_layout TO plant_station, plant_reader",
    // For people at psql, a spreadsheet or a dashboard: times as time stamps, the verdict as a
    // boolean, the file's name apart from its folder. Flows are in the instrument's flow units
    // (SCCM), pressures in PSI.
    "CREATE VIEW plant_test_results WITH (security_invoker = true) AS SELECT station,"
    " regexp_replace(path, '^.*[/\\\\]', '') AS file_name, path,"
    " to_timestamp(tested_at_ms / 1000.0) AS tested_at, tested_at_from_header <> 0 AS"
    " tested_at_from_header, part_number, test_series, set_pressure, cal_leak, full_scale_flow,"
    " leak_limit, read_highest, read_last, above_limit <> 0 AS above_limit, data_lines,"
    " NULLIF(damage, '') AS damage, header, to_timestamp(modified_ms / 1000.0) AS file_modified_at,"
    " size AS file_size, sent_at FROM plant_tests",
    "CREATE VIEW plant_station_activity WITH (security_invoker = true) AS SELECT station,"
    " count(*) AS tests, max(sent_at) AS last_sent_at,"
    " to_timestamp(max(tested_at_ms) / 1000.0) AS last_tested_at,"
    " count(*) FILTER (WHERE above_limit <> 0) AS tests_above_limit FROM plant_tests GROUP BY "
    "station",
    "GRANT SELECT ON plant_test_results, plant_station_activity TO plant_station, plant_reader",
    // Every station reads every reference and writes, replaces and takes back only its own.
    "ALTER TABLE plant_signatures ENABLE ROW LEVEL SECURITY",
    "CREATE POLICY plant_signatures_read ON plant_signatures FOR SELECT USING (true)",
    "CREATE POLICY plant_signatures_own ON plant_signatures FOR ALL TO plant_station"
    " USING (station = current_user) WITH CHECK (station = current_user)",
    "REVOKE ALL ON plant_signatures FROM PUBLIC",
    "GRANT SELECT, INSERT, UPDATE, DELETE ON plant_signatures TO plant_station",
    "GRANT SELECT ON plant_signatures TO plant_reader"};

QString ColumnList() {
  QStringList names;
  for (const char* c : kValueColumns) names << QString::fromLatin1(c);
  return names.join(u", ");
}

}  // namespace

std::span<const char* const> PlantSchema::ValueColumns() { return kValueColumns; }

std::span<const char* const> PlantSchema::CreateStatements() { return kTables; }

std::span<const char* const> PlantSchema::MoveStatements() { return kMoveTable; }

std::span<const char* const> PlantSchema::AccessStatements() { return kAccess; }

QString PlantSchema::UpsertTestStatement() {
  QStringList marks, updates;
  for (const char* c : kValueColumns) {
    marks << QStringLiteral("?");
    updates << QStringLiteral("%1 = EXCLUDED.%1").arg(QString::fromLatin1(c));
  }
  updates << QStringLiteral("file_bytes = EXCLUDED.file_bytes")
          << QStringLiteral("file_rebuilt = false") << QStringLiteral("sent_at = now()");
  return QStringLiteral(
             "INSERT INTO plant_tests (path, %1, file_bytes) VALUES (?, %2, ?)"
             " ON CONFLICT (station, path) DO UPDATE SET %3")
      .arg(ColumnList(), marks.join(u", "), updates.join(u", "));
}

}  // namespace plant
