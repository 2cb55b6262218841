/*
 * Closes a named Qt SQL connection without opening it, then removes it.
 */
#include "plant/sql_connection.h"

#include <QSqlDatabase>

namespace plant {

void CloseConnection(const QString& name) {
  if (!QSqlDatabase::contains(name)) return;
  QSqlDatabase::database(name, false).close();
  QSqlDatabase::removeDatabase(name);
}

}  // namespace plant
