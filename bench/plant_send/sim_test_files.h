#pragma once

#include <string>
#include <vector>

namespace plant_bench {

// The test data files a program writes in the automatic retriggering mode while the
// simulator runs its usual test (its default settings), `count` of them, as their bytes.
std::vector<std::string> SimTestFiles(int count);

}  // namespace plant_bench
