/*
 * Sorts out made files by their ending, lowering each letter of the name so "A.PDF" matches
 * ".pdf".
 */
#include "records/made_from_tests.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace records {

bool IsMadeFromTests(const std::string& name) {
  auto endsWith = [&name](std::string_view ending) {
    // The ending alone, ".csv" itself, does not match.
    return name.size() > ending.size() &&
           std::equal(ending.rbegin(), ending.rend(), name.rbegin(), [](char a, char b) {
             return a == std::tolower(static_cast<unsigned char>(b));
           });
  };
  return endsWith(".pdf") || endsWith(".csv") || endsWith(".part");
}

}  // namespace records
