#pragma once

#include <functional>
#include <memory>
#include <string>

namespace history {

// Other stations' test data files, as the plant database keeps them. Made, used and destroyed
// on one worker thread: it holds a server connection of its own.
class PlantFiles {
 public:
  virtual ~PlantFiles() = default;
  // Writes the bytes the server keeps for `station`'s test `path` to `target`, whole or not at
  // all (a good copy is never replaced by half of one); returns why not, or empty text.
  virtual std::string Fetch(const std::string& station, const std::string& path,
                            const std::string& target) = 0;
};

using PlantFilesMaker = std::function<std::unique_ptr<PlantFiles>()>;

}  // namespace history
