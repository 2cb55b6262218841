/*
 * Counts a run's saved tests against the simulator's cycle. The new test files are sorted by
 * modification time. Each is placed in a plotting stretch by how many plot starts came before it.
 * The first file of each stretch is only left out. Each later file is compared with the previous
 * save's time to infer tests missing between them, and is read to count its points.
 */
#include "stall/saved_tests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "records/test_file_reader.h"

namespace stall {

int PointsOf(const std::string& text) {
  try {
    records::StoredTestFile file = records::ReadTestFile(text);
    return static_cast<int>(std::count_if(file.data.begin(), file.data.end(),
                                          [](const auto& line) { return !line.status.empty(); }));
  } catch (const records::TestFileError&) {
    // The result -1 is below any `pointsPerTest`, so a file that does not read is reported short
    // and loses all its points.
    return -1;
  }
}

SavedTestsCount CountSavedTests(const std::string& folder, const std::set<std::string>& before,
                                const std::vector<qint64>& plotStartsMs, int pointsPerTest,
                                double testSeconds) {
  QFileInfoList files = QDir(QString::fromStdString(folder)).entryInfoList(QDir::Files);
  // Test files only: a printout's PDF goes beside its last test.
  static const QRegularExpression testName("^[0-9]{4}.*\\.[0-9]+$");
  files.removeIf([&before](const QFileInfo& f) {
    return before.count(f.fileName().toStdString()) > 0 || !testName.match(f.fileName()).hasMatch();
  });
  std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
    return a.lastModified() < b.lastModified();
  });
  SavedTestsCount count;
  std::size_t stretch = 0;  // plotting stretches begun before the current file
  qint64 previous = -1;     // the last save of this stretch
  for (const QFileInfo& info : files) {
    qint64 savedMs = info.lastModified().toMSecsSinceEpoch();
    std::size_t begun = static_cast<std::size_t>(
        std::upper_bound(plotStartsMs.begin(), plotStartsMs.end(), savedMs) - plotStartsMs.begin());
    // The first file, or the first after another plot start, restarts the chain of saves: its own
    // test may have begun before plotting did.
    if (begun != stretch || previous < 0) {
      stretch = begun;
      previous = savedMs;
      ++count.leftOut;
      continue;
    }
    // This is the number of cycles since the previous save, less the one just saved. With
    // testSeconds 4.2, saves 8.4 s apart give lround(2.0) - 1 = 1 missing test. A gap that rounds
    // to zero cycles gives -1, which the clamps below treat as 0.
    int between = static_cast<int>(std::lround((savedMs - previous) / 1000.0 / testSeconds)) - 1;
    previous = savedMs;
    count.missing += std::max(0, between);
    count.expected += static_cast<long long>(pointsPerTest) * (1 + std::max(0, between));
    count.lost += static_cast<long long>(pointsPerTest) * std::max(0, between);
    ++count.whole;
    QFile file(info.filePath());
    int points = file.open(QIODevice::ReadOnly) ? PointsOf(file.readAll().toStdString()) : -1;
    if (points < pointsPerTest) {
      // A file that did not read counts as holding 0 points here, so all `pointsPerTest` of its
      // points are lost.
      count.lost += pointsPerTest - std::max(0, points);
      count.short_.push_back(info.fileName().toStdString() + ": " + std::to_string(points));
    }
  }
  return count;
}

}  // namespace stall
