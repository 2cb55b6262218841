/*
 * Shares signature references through the plant database's plant_signatures table. Each public
 * call connects first, and that connection step also confirms that the table exists. Statements
 * then go through Run, which records a failed statement on the server object. Every method returns
 * a sentence on failure and an empty string on success. Unreached reflects only whether the latest
 * connection attempt failed.
 */
#include "plant/plant_signature_share.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace plant {

std::string PlantSignatureShare::Connect() {
  unreached_ = !server_.Connect();
  if (unreached_) return "the plant database cannot be reached: " + server_.Failure().reason;
  // A plant database made before the stations shared references has no table for them.
  QSqlQuery q(server_.Database());
  // to_regclass yields null for a missing table, so this query gives one boolean row; a failed
  // query or a missing row counts as an unusable database.
  if (!q.exec(QStringLiteral("SELECT to_regclass('plant_signatures') IS NOT NULL")) || !q.next()) {
    server_.Fail(q.lastError());
    return "the plant database cannot be used: " + server_.Failure().reason;
  }
  if (!q.value(0).toBool()) {
    return "the plant database has no table for signature references (plant_signatures): its "
           "administrator adds it";
  }
  return {};
}

std::string PlantSignatureShare::Run(QSqlQuery& query) {
  if (query.exec()) return {};
  server_.Fail(query.lastError());
  return "the plant database cannot be used: " + server_.Failure().reason;
}

std::string PlantSignatureShare::Send(const history::KeptReference& reference) {
  if (std::string why = Connect(); !why.empty()) return why;
  QSqlQuery q(server_.Database());
  // A second send for the same station and part replaces its time and reference and stamps sent_at
  // anew, rather than adding a row.
  q.prepare(QStringLiteral(
      "INSERT INTO plant_signatures (part_number, made_ms, reference) VALUES (?, ?, ?)"
      " ON CONFLICT (station, part_number) DO UPDATE SET made_ms = EXCLUDED.made_ms,"
      " reference = EXCLUDED.reference, sent_at = now()"));
  q.addBindValue(reference.partNumber);
  q.addBindValue(qint64(reference.madeMs));
  q.addBindValue(QString::fromStdString(reference.text));
  return Run(q);
}

std::string PlantSignatureShare::Remove(double partNumber) {
  if (std::string why = Connect(); !why.empty()) return why;
  QSqlQuery q(server_.Database());
  q.prepare(QStringLiteral(
      "DELETE FROM plant_signatures WHERE station = current_user AND part_number = ?"));
  q.addBindValue(partNumber);
  return Run(q);
}

std::string PlantSignatureShare::Newest(std::vector<history::KeptReference>& newest) {
  // The vector is emptied first, so on any failure the caller gets no references at all.
  newest.clear();
  if (std::string why = Connect(); !why.empty()) return why;
  QSqlQuery q(server_.Database());
  q.setForwardOnly(true);
  // DISTINCT ON keeps the first row of each part in this order: the newest made_ms, and among
  // equal times the station that sorts first.
  q.prepare(QStringLiteral(
      "SELECT DISTINCT ON (part_number) part_number, made_ms, reference FROM plant_signatures"
      " ORDER BY part_number, made_ms DESC, station"));
  if (std::string why = Run(q); !why.empty()) return why;
  while (q.next()) {
    newest.push_back(
        {q.value(0).toDouble(), q.value(1).toLongLong(), q.value(2).toString().toStdString()});
  }
  return {};
}

}  // namespace plant
