#pragma once

#include <string>
#include <vector>

#include "history/plant_files.h"
#include "history/test_index_row.h"

namespace history {

// A test of another station, and where its copy is kept on this one.
struct FileCopy {
  std::string station;
  std::string path;   // on its own station
  std::string local;  // the copy here
};

// The test data files behind rows of the history's table, for graphing, the preview and the
// printout: this station's own files where they are, other stations' as copies fetched from
// the plant database into a folder of copies beside the index (<copies>/<station>/<file name>).
class PlantFileCopies {
 public:
  PlantFileCopies(std::string ownStation, std::string copiesFolder, char separator)
      : ownStation_(std::move(ownStation)),
        copiesFolder_(std::move(copiesFolder)),
        separator_(separator) {}

  // The file to open for each row, in order; the copies still to fetch go in `wanted`.
  std::vector<std::string> Paths(const std::vector<const TestIndexRow*>& rows,
                                 std::vector<FileCopy>& wanted) const;
  // Fetches every copy wanted, on the worker that owns `files`; empty text, or why one could
  // not be had.
  static std::string Fetch(PlantFiles& files, const std::vector<FileCopy>& wanted);

 private:
  // A station's name as a folder name: no separators, no "..", nothing a file system refuses.
  static std::string FolderName(const std::string& station);

  std::string ownStation_;
  std::string copiesFolder_;
  char separator_;
};

}  // namespace history
