#pragma once

#include <string>

namespace records {

// Orders names as people read them: runs of digits by their value, the rest character by
// character, so that "1211A1.2" comes before "1211A1.10" and "0101M.2" before "0101M.199".
bool NaturalLess(const std::string& a, const std::string& b);

}  // namespace records
