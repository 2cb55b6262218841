#include "history/quality_yield.h"

#include <QDateTime>
#include <QTimeZone>
#include <map>
#include <utility>

namespace history {
namespace {

std::string PeriodOf(const QDate& date, YieldPeriod period) {
  if (period == YieldPeriod::kDay) return date.toString(Qt::ISODate).toStdString();
  int year = 0;
  const int week = date.weekNumber(&year);
  return QString("%1-W%2").arg(year).arg(week, 2, 10, QLatin1Char('0')).toStdString();
}

// The period of each test, worked out once a local day and the next day from the day before,
// through the time zone's own rules: the C library's local time reads the system's time zone
// file at each call, which over a plant's tests would hold the event loop far too long.
class Periods {
 public:
  explicit Periods(YieldPeriod period) : period_(period) {}

  const std::string& Of(std::int64_t ms) {
    if (ms >= dayStartMs_ && ms < dayEndMs_) return text_;
    const bool after = dayEndMs_ > dayStartMs_ && ms >= dayEndMs_;
    if (after && ms < EndOf(day_.addDays(1))) {
      day_ = day_.addDays(1);
      dayStartMs_ = dayEndMs_;
      dayEndMs_ = EndOf(day_);
    } else {
      day_ = QDateTime::fromMSecsSinceEpoch(ms, zone_).date();
      dayStartMs_ = day_.startOfDay(zone_).toMSecsSinceEpoch();
      dayEndMs_ = EndOf(day_);
    }
    text_ = PeriodOf(day_, period_);
    return text_;
  }

 private:
  std::int64_t EndOf(const QDate& day) const {
    return day.addDays(1).startOfDay(zone_).toMSecsSinceEpoch();
  }

  YieldPeriod period_;
  QTimeZone zone_ = QTimeZone::systemTimeZone();
  QDate day_;
  std::int64_t dayStartMs_ = 0;
  std::int64_t dayEndMs_ = 0;  // `day_` is [start, end); none yet
  std::string text_;
};

}  // namespace

std::vector<YieldRow> YieldBy(const std::vector<QualityTest>& tests, YieldPeriod period) {
  std::map<std::pair<double, std::string>, YieldRow> rows;
  Periods periods(period);
  YieldRow* last = nullptr;  // tests in time order mostly fall in the row of the one before
  for (const QualityTest& test : tests) {
    const std::string& when = periods.Of(test.testedAtMs);
    if (!last || last->partNumber != test.partNumber || last->period != when) {
      last = &rows[{test.partNumber, when}];
      last->partNumber = test.partNumber;
      last->period = when;
    }
    YieldRow& row = *last;
    ++row.tests;
    if (!test.withinSignature) ++row.withoutSignature;
    if (test.withinLeakLimit && test.withinSignature.value_or(true)) ++row.good;
  }
  std::vector<YieldRow> ordered;
  for (auto& [key, row] : rows) ordered.push_back(std::move(row));
  return ordered;
}

}  // namespace history
