#pragma once

#include <string>

#include "history/plant_link.h"

namespace plant {

// The station's plant database as "plantdb.txt" in `folder` gives it, ready for the history to
// start: what is wrong in the file, and the sender to start when the file is usable.
history::PlantSetup ReadPlantSetup(const std::string& folder);

}  // namespace plant
