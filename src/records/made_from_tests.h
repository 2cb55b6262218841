#pragma once

#include <string>

namespace records {

// A file the program makes from tests and leaves among them in older folders: a report PDF, a
// CSV export, or a file still being written (".part"). It is no test to pick.
bool IsMadeFromTests(const std::string& name);

}  // namespace records
