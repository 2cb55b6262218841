/*
 * Writes `count` copies of a saved test spread over the past 364 days. Copy i is dated 1 + i % 364
 * days back and numbered i / 364 + 1 within its day. Its long-format text of today's date is
 * replaced by its own day's, and its chart values are moved by i % 5 - 2. Each file is named MMdd,
 * then the series, a dot and the number. Its modification time is set to 08:00 plus `number`
 * minutes on its day. The result is the count of files written.
 */
#include "stall/test_copies.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTime>
#include <cstdlib>
#include <string_view>

namespace stall {
namespace {

constexpr int kDays = 364;
constexpr int kHeaderLines = 5;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  // Only the first occurrence is replaced, and an empty `from` leaves the text unchanged.
  if (!from.empty() && at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The data lines' second field (the chart value) moved by `delta`; the end line, whose status
// is empty, stays as it is.
std::string WithFlowsMoved(const std::string& text, int delta) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (int line = 0; start < text.size(); ++line) {
    std::size_t end = text.find('\n', start);
    // Each row keeps its own newline, so rows appended unchanged keep the file's line endings. A
    // last line with no newline runs to the end of the text.
    end = end == std::string::npos ? text.size() : end + 1;
    std::string_view row(text.data() + start, end - start);
    std::size_t first = row.find(',');
    std::size_t second = first == std::string_view::npos ? first : row.find(',', first + 1);
    // A line counts as data when it comes after the five header lines, has at least two commas,
    // and holds no empty quoted field, which the end line's empty status would show.
    bool data = line >= kHeaderLines && second != std::string_view::npos &&
                row.find("\"\"") == std::string_view::npos;
    if (data) {
      // atoi reads the field between the first two commas. The line is then rebuilt around the
      // moved value, keeping everything from the second comma on.
      int y = std::atoi(std::string(row.substr(first + 1, second - first - 1)).c_str()) + delta;
      out.append(row.substr(0, first + 1)).append(std::to_string(y)).append(row.substr(second));
    } else {
      out.append(row);
    }
    start = end;
  }
  return out;
}

}  // namespace

int WriteTestCopies(const std::string& templateText, const std::string& folder, int count,
                    const std::string& testSeries) {
  const QDate today = QDate::currentDate();
  const std::string todayText =
      QLocale::system().toString(today, QLocale::LongFormat).toStdString();
  int written = 0;
  for (int i = 0; i < count; ++i) {
    // For example, i = 365 gives 2 days back, number 2 and a move of 365 % 5 - 2 = -2.
    QDate day = today.addDays(-(1 + i % kDays));
    int number = i / kDays + 1;
    std::string dayText = QLocale::system().toString(day, QLocale::LongFormat).toStdString();
    std::string text = WithFlowsMoved(Replaced(templateText, todayText, dayText), i % 5 - 2);
    QString name =
        day.toString("MMdd") + QString::fromStdString(testSeries) + "." + QString::number(number);
    QFile file(QString::fromStdString(folder) + "/" + name);
    // A file that cannot be opened is skipped and is not counted in the result.
    if (!file.open(QIODevice::WriteOnly)) continue;
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.setFileTime(QDateTime(day, QTime(8, 0).addSecs(number * 60)),
                     QFileDevice::FileModificationTime);
    ++written;
  }
  return written;
}

}  // namespace stall
