#pragma once

#include <string>
#include <vector>

namespace history {

// The folders the history scans, kept in a small text file beside the index as well (one a
// line), so that an index deleted or set aside as damaged is rebuilt from every folder tests
// were saved in, not only from the leak folder of the day.
class KnownFolders {
 public:
  static constexpr const char* kFileName = "test-history-folders.txt";

  // The folders the file names; none when there is no file.
  static std::vector<std::string> Read(const std::string& filePath);
  // Writes the whole list in place of the file; why it could not, or empty.
  static std::string Write(const std::string& filePath, const std::vector<std::string>& folders);
};

}  // namespace history
