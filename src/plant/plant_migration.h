#pragma once

#include <QSqlDatabase>
#include <functional>
#include <string>

#include "plant/plant_admin.h"

namespace plant {

// Moves a plant database of the older layout (one row per data line) to this program's: every
// test keeps its row and station, and gets its file rebuilt from its header and data lines as
// the station's file writer writes them. The older rows kept no more of lines 2 to 5 than the
// full scale flow, part number, set pressure, leak limit, calibrated leak, zero time and test
// series, so a rebuilt file holds 0 for the rest and is marked rebuilt; the station sends its
// exact file again at its next start. One transaction: all moved, or nothing.
class PlantMigration {
 public:
  // Tests read and rebuilt in one step, their data lines held in memory meanwhile.
  static constexpr int kTestsPerStep = 200;

  explicit PlantMigration(QSqlDatabase db) : db_(std::move(db)) {}

  // `progress` is told the tests moved so far and the whole count.
  AdminResult Run(const std::function<void(long long, long long)>& progress = {});

 private:
  AdminResult Move(const std::function<void(long long, long long)>& progress);
  // Rebuilds the files of the next step's tests after (station, path); false on a failure.
  bool RebuildStep(QString& station, QString& path, long long& moved, QSqlQuery& failed);

  QSqlDatabase db_;
};

}  // namespace plant
