/*
 * Copies one station's stored test file out of the plant database into a local file. It connects
 * through its own PlantServer and reads file_bytes for the (station, path) key. The bytes are
 * written through QSaveFile, so the target is replaced only once the whole write is committed. It
 * returns an empty string on success, or else a phrase giving the reason.
 */
#include "plant/plant_file_fetch.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace plant {

std::string PlantFileFetch::Fetch(const std::string& station, const std::string& path,
                                  const std::string& target) {
  if (!server_.Connect())
    return "the plant database cannot be reached: " + server_.Failure().reason;
  QSqlQuery q(server_.Database());
  q.prepare(QStringLiteral("SELECT file_bytes FROM plant_tests WHERE station = ? AND path = ?"));
  q.addBindValue(QString::fromStdString(station));
  q.addBindValue(QString::fromStdString(path));
  if (!q.exec()) {
    // Fail takes the statement's error, so the message below reads its reason back from Failure().
    server_.Fail(q.lastError());
    return "the plant database cannot be read: " + server_.Failure().reason;
  }
  if (!q.next()) return "it is not in the plant database";
  // A NULL file_bytes is what the migration leaves for a test whose older rows kept no data lines.
  if (q.value(0).isNull())
    return "the plant database has no file for it (a damaged test moved from the older layout)";
  QString file = QString::fromStdString(target);
  QSaveFile copy(file);
  // The folder is made first; the || chain stops at the first failing step, and commit alone puts
  // the file in place.
  if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !copy.open(QIODevice::WriteOnly) ||
      copy.write(q.value(0).toByteArray()) < 0 || !copy.commit())
    return "its copy cannot be written to " + target + ": " + copy.errorString().toStdString();
  return {};
}

}  // namespace plant
