#pragma once

#include <QSqlDatabase>
#include <functional>
#include <string>

namespace plant {

// What one of the administrator's commands did, or why it could not.
struct AdminResult {
  bool ok = false;
  std::string text;  // lines for the administrator, each ending in a line break
};

// The plant administrator's work on the plant database, over a connection of a role that may
// make tables and roles (the database's owner, with CREATEROLE): the layout made, station and
// reader roles added, counts and sizes shown. Each command is one transaction: it happens
// whole or not at all. Moving the older layout is PlantMigration's.
class PlantAdmin {
 public:
  explicit PlantAdmin(QSqlDatabase db) : db_(std::move(db)) {}

  // Makes this program's layout in a database without plant tables.
  AdminResult Init();
  // A login role for a station, in the station group: its tests go under `name`. An empty
  // password makes a role without one (certificate log-in, or one set later).
  AdminResult AddStation(const std::string& name, const std::string& password);
  // A login role that reads the whole plant and writes nothing.
  AdminResult AddReader(const std::string& name, const std::string& password);
  // Per station: tests, the bytes their rows keep (compressed files included), their files'
  // own bytes, the newest test and the files rebuilt by a move; then the table's whole size
  // with its indexes, per test.
  AdminResult Sizes();

  // The server's layout: 0 none, 1 the older layout (one row per data line), else plant_layout's.
  int Layout(std::string& error);

 private:
  AdminResult AddRole(const std::string& name, const std::string& password, const char* group);
  // Runs `work` in a transaction, committed when it says ok.
  AdminResult InTransaction(const std::function<AdminResult()>& work);

  QSqlDatabase db_;
};

}  // namespace plant
