#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "history/test_index.h"

namespace history {

// The signature references shared through the plant database: each station sends its own, and
// every station uses the newest of the plant for a part. Made, used and destroyed on one worker
// thread: it holds a server connection of its own.
class PlantSignatures {
 public:
  virtual ~PlantSignatures() = default;
  // This station's reference for its part, replacing the one it sent before; why not, or empty.
  virtual std::string Send(const KeptReference& reference) = 0;
  // This station's reference for the part taken back; why not, or empty.
  virtual std::string Remove(double partNumber) = 0;
  // The newest reference of each part, whichever station made it; why not, or empty.
  virtual std::string Newest(std::vector<KeptReference>& newest) = 0;
  // Whether the last call failed only because the server could not be reached: the station's
  // plant status already says so, and the call is made again at the next opening.
  virtual bool Unreached() const = 0;
};

using PlantSignaturesMaker = std::function<std::unique_ptr<PlantSignatures>()>;

}  // namespace history
