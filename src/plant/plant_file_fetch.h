#pragma once

#include <string>

#include "history/plant_files.h"
#include "plant/plant_server.h"
#include "plant/plant_settings.h"

namespace plant {

// Fetches other stations' test data files from the plant database over a server connection of
// its own (bounded as the sender's), for graphing, the preview and the printout here.
class PlantFileFetch : public history::PlantFiles {
 public:
  explicit PlantFileFetch(PlantSettings settings) : server_(std::move(settings)) {}

  std::string Fetch(const std::string& station, const std::string& path,
                    const std::string& target) override;

 private:
  PlantServer server_;
};

}  // namespace plant
