#include "plant/plant_query.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <memory>

#include "history/index_row_columns.h"
#include "plant/plant_query_sql.h"

namespace plant {

std::unique_ptr<QSqlQuery> PlantQuery::Run(const PlantSql& sql, std::string& error) {
  bool wasOpen = server_.Database().isOpen();
  if (!server_.Connect()) {
    error = server_.Failure().reason;
    return nullptr;
  }
  auto q = std::make_unique<QSqlQuery>(server_.Database());
  // The window's questions want the first rows at once: no compiling of expressions for a
  // page of a hundred rows, and the tables read from memory or a solid-state disk, so an
  // index that gives the order is worth its scattered reads.
  if (!wasOpen) q->exec(QStringLiteral("SET jit = off; SET random_page_cost = 1.1"));
  q->setForwardOnly(true);
  bool ran = q->prepare(sql.text);
  for (const QVariant& value : sql.values) q->addBindValue(value);
  if (ran) ran = q->exec();
  if (!ran) {
    server_.Fail(q->lastError());
    error = server_.Failure().reason;
    return nullptr;
  }
  return q;
}

history::RowCounts PlantQuery::Count(const history::RowQuery& query) {
  history::RowCounts counts;
  auto q = Run(PlantQuerySql::Count(query.filter), counts.error);
  if (!q || !q->next()) return counts;
  counts.shown = q->value(0).toLongLong();
  counts.aboveLimit = q->value(1).toLongLong();
  return counts;
}

history::RowTotal PlantQuery::Total() {
  history::RowTotal total;
  auto q = Run({PlantQuerySql::Total(), {}}, total.error);
  if (q && q->next()) total.tests = q->value(0).toLongLong();
  return total;
}

history::RowPage PlantQuery::Page(const history::RowQuery& query, std::int64_t first, int count) {
  history::RowPage page;
  auto q = Run(PlantQuerySql::Page(query, first, count), page.error);
  if (!q) return page;
  history::IndexRowColumns columns(q->record());
  while (q->next()) page.rows.push_back(columns.Read(*q));
  return page;
}

history::RowChart PlantQuery::Chart(double partNumber, const history::HistoryFilter& filter,
                                    std::size_t mostPoints) {
  history::RowChart answer;
  auto q = Run(PlantQuerySql::ChartStatistics(filter), answer.error);
  if (!q || !q->next()) return answer;
  history::ChartStatistics statistics;
  statistics.tests = static_cast<std::size_t>(q->value(0).toLongLong());
  statistics.mean = q->value(1).toDouble();
  if (!q->value(2).isNull()) statistics.averageMovingRange = q->value(2).toDouble();
  if (!q->value(3).isNull()) statistics.leakLimit = q->value(3).toDouble();
  q.reset();  // a forward-only result still open would lose the next one's rows
  q = Run(PlantQuerySql::ChartPoints(filter, mostPoints), answer.error);
  if (!q) return answer;
  std::vector<history::ChartPoint> points;
  while (q->next()) {
    points.push_back({q->value(0).toLongLong(), q->value(1).toDouble(),
                      q->value(2).toString().toStdString(), q->value(3).toString().toStdString()});
  }
  std::reverse(points.begin(), points.end());  // came newest first
  answer.chart = history::BuildControlChart(partNumber, std::move(points), statistics);
  return answer;
}

}  // namespace plant
