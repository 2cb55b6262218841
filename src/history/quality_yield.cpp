#include "history/quality_yield.h"

#include <QDateTime>
#include <map>
#include <utility>

namespace history {
namespace {

std::string PeriodOf(std::int64_t testedAtMs, YieldPeriod period) {
  const QDate date = QDateTime::fromMSecsSinceEpoch(testedAtMs, Qt::LocalTime).date();
  if (period == YieldPeriod::kDay) return date.toString(Qt::ISODate).toStdString();
  int year = 0;
  const int week = date.weekNumber(&year);
  return QString("%1-W%2").arg(year).arg(week, 2, 10, QLatin1Char('0')).toStdString();
}

}  // namespace

std::vector<YieldRow> YieldBy(const std::vector<QualityTest>& tests, YieldPeriod period) {
  std::map<std::pair<double, std::string>, YieldRow> rows;
  for (const QualityTest& test : tests) {
    const std::string when = PeriodOf(test.testedAtMs, period);
    YieldRow& row = rows[{test.partNumber, when}];
    row.partNumber = test.partNumber;
    row.period = when;
    ++row.tests;
    if (!test.withinSignature) ++row.withoutSignature;
    if (test.withinLeakLimit && test.withinSignature.value_or(true)) ++row.good;
  }
  std::vector<YieldRow> ordered;
  for (auto& [key, row] : rows) ordered.push_back(std::move(row));
  return ordered;
}

}  // namespace history
