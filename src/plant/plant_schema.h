#pragma once

#include <QString>
#include <span>

namespace plant {

// The plant database's layout: what its tables hold and how one test's row is written and read.
// plant_tests has, under (station, path), every column of the station's index row and the
// test data file's exact bytes, which the server keeps compressed. The station is the login
// role of the station that sent it, and row-level security lets a role write only its own.
class PlantSchema {
 public:
  // The layout this program sends to; plant_layout on the server says which it has.
  static constexpr int kLayout = 2;
  // Role groups: a station's role sends its own tests, a reader's only reads.
  static constexpr const char* kStationGroup = "plant_station";
  static constexpr const char* kReaderGroup = "plant_reader";

  // The index row's columns that go to the server as they are, after path.
  static std::span<const char* const> ValueColumns();

  // The role groups and the tables of the layout in an empty database (the administrator's,
  // never a station's); AccessStatements() follow.
  static std::span<const char* const> CreateStatements();
  // The older layout's plant_tests made this layout's in place, its rows kept; the data lines'
  // table goes once the files are rebuilt, and AccessStatements() follow.
  static std::span<const char* const> MoveStatements();
  // Indexes, row-level security, grants and views on the tables of this layout.
  static std::span<const char* const> AccessStatements();

  // INSERT ... ON CONFLICT (station, path) DO UPDATE for one test; the station is the
  // server's current_user. Placeholders: path, ValueColumns() in order, the file's bytes.
  static QString UpsertTestStatement();
};

}  // namespace plant
