// km4400-plantadmin: the plant administrator's command for the plant database. The connection
// comes from libpq's environment (PGHOST, PGPORT, PGDATABASE, PGUSER, PGSSLMODE ...) or from
// --db "key=value ..."; the password from PGPASSWORD or a libpq password file, never from the
// command line.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <iostream>
#include <string>
#include <vector>

#include "plant/plant_admin.h"
#include "plant/plant_migration.h"
#include "plantadmin/password_prompt.h"

namespace {

// Printed to standard output for --help (exit 0) and to standard error when no command is given
// (exit 2). Run also returns it as the failing text for an unknown command or a wrong number of
// arguments.
constexpr const char* kUsage =
    "Usage: km4400-plantadmin [--db \"host=... dbname=... user=...\"] COMMAND\n"
    "Commands:\n"
    "  init               make the plant tables, their roles' groups and views\n"
    "  add-station NAME   a login role for a station; its tests go under NAME\n"
    "  add-reader NAME    a login role that reads the whole plant\n"
    "  sizes              tests and bytes per station\n"
    "  migrate            move tables of the older layout (one row per data line)\n"
    "The password of a new role is read from standard input (empty: none).\n";

QSqlDatabase Open(const std::string& conninfo) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
  // Each space-separated key=value of --db becomes one Qt connect option, joined with ';'; a value
  // holding a space cannot be given this way.
  QStringList options = QString::fromStdString(conninfo).split(u' ', Qt::SkipEmptyParts);
  options << QStringLiteral("connect_timeout=10")
          << QStringLiteral("application_name=km4400-plantadmin");
  db.setConnectOptions(options.join(u';'));
  // A failed open is left to the caller, which checks isOpen and reports lastError.
  db.open();
  return db;
}

plant::AdminResult AddRole(QSqlDatabase db, const std::string& command, const std::string& name) {
  bool same = true;
  std::string password =
      plantadmin::ReadPassword("Password for " + name + " (empty: none): ", same);
  // Two different passwords typed at a terminal stop the command before any role is made.
  if (!same) return {false, "The two passwords differ; nothing was made.\n"};
  plant::PlantAdmin admin(db);
  return command == "add-station" ? admin.AddStation(name, password)
                                  : admin.AddReader(name, password);
}

plant::AdminResult Run(QSqlDatabase db, const std::vector<std::string>& args) {
  const std::string& command = args.front();
  // Run needs a non-empty args, which main guarantees; every command takes an exact argument
  // count.
  if (command == "init" && args.size() == 1) return plant::PlantAdmin(db).Init();
  if (command == "sizes" && args.size() == 1) return plant::PlantAdmin(db).Sizes();
  if (command == "migrate" && args.size() == 1) {
    plant::AdminResult moved = plant::PlantMigration(db).Run([](long long done, long long all) {
      // The carriage return redraws one progress line on standard error; the newline after it ends
      // that line before the result is printed.
      std::cerr << "\r" << done << " of " << all << " tests moved" << std::flush;
    });
    std::cerr << "\n";
    return moved;
  }
  if ((command == "add-station" || command == "add-reader") && args.size() == 2)
    return AddRole(db, command, args[1]);
  return {false, kUsage};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::string conninfo;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // A --db with no value after it falls through to args and ends in the usage text.
    if (arg == "--db" && i + 1 < argc)
      conninfo = argv[++i];
    else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else
      args.push_back(arg);
  }
  if (args.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  plant::AdminResult result;
  {
    QSqlDatabase db = Open(conninfo);
    if (!db.isOpen())
      result = {false, "The plant database cannot be opened: " +
                           db.lastError().text().toStdString() + "\n"};
    else
      result = Run(db, args);
    db.close();
  }
  QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
  (result.ok ? std::cout : std::cerr) << result.text;
  // 1 for any failed command, 0 otherwise.
  return result.ok ? 0 : 1;
}
