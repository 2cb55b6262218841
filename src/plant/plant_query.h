#pragma once

#include <QSqlQuery>
#include <memory>

#include "history/plant_rows.h"
#include "plant/plant_query_sql.h"
#include "plant/plant_server.h"
#include "plant/plant_settings.h"

namespace plant {

// The whole plant's tests as the history window asks for them: counted, filtered, sorted and
// paged by the plant database server, through one connection of its own, made and used on the
// history's plant worker. A failed statement closes the connection; the next call connects
// afresh.
class PlantQuery : public history::PlantRows {
 public:
  explicit PlantQuery(PlantSettings settings) : server_(std::move(settings)) {}

  history::RowCounts Count(const history::RowQuery& query) override;
  history::RowTotal Total() override;
  history::RowPage Page(const history::RowQuery& query, std::int64_t first, int count) override;
  history::RowChart Chart(double partNumber, const history::HistoryFilter& filter,
                          std::size_t mostPoints) override;

 private:
  // Runs `sql` forward only; none (with `error` set and the connection closed) when the server
  // could not be reached or the statement failed.
  std::unique_ptr<QSqlQuery> Run(const PlantSql& sql, std::string& error);

  PlantServer server_;
};

}  // namespace plant
