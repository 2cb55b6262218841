/*
 * Maps index rows to the files to open. Rows of this station, or with no station, keep their own
 * path. Other stations' rows get a copy path under the copies folder and are appended to `wanted`.
 * Fetch then fetches those copies in order and stops at the first failure, whose message names the
 * test and the station.
 */
#include "history/plant_file_copies.h"

#include <cctype>

namespace history {

std::vector<std::string> PlantFileCopies::Paths(const std::vector<const TestIndexRow*>& rows,
                                                std::vector<FileCopy>& wanted) const {
  std::vector<std::string> paths;
  for (const TestIndexRow* row : rows) {
    if (row->station.empty() || row->station == ownStation_) {
      paths.push_back(row->path);
      continue;
    }
    std::string local =
        copiesFolder_ + separator_ + FolderName(row->station) + separator_ + FileNameOf(row->path);
    wanted.push_back({row->station, row->path, local});
    paths.push_back(local);
  }
  return paths;
}

std::string PlantFileCopies::Fetch(PlantFiles& files, const std::vector<FileCopy>& wanted) {
  for (const FileCopy& copy : wanted) {
    std::string error = files.Fetch(copy.station, copy.path, copy.local);
    if (!error.empty())
      return "the test " + FileNameOf(copy.path) + " of station " + copy.station + ": " + error;
  }
  return {};
}

std::string PlantFileCopies::FolderName(const std::string& station) {
  std::string name;
  for (char c : station) {
    bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ' ';
    // Every character but letters, digits, '-', '_' and space becomes '_', so "A/B" becomes "A_B"
    // and ".." becomes "__".
    name += plain ? c : '_';
  }
  // A station name that is empty still gets a folder of its own.
  return name.empty() ? "_" : name;
}

}  // namespace history
