/*
 * Checks NaturalLess on lists already in the wanted order. Each list is reversed, sorted with
 * NaturalLess and must come back exactly as written.
 */
#include "records/natural_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace records {
namespace {

TEST(NaturalOrderTest, NumbersInNamesSortByValue) {
  const std::vector<std::vector<std::string>> sorted = {
      {"1211A1.1", "1211A1.2", "1211A1.10", "1211A1.19", "1211A1.100"},
      {"0101M.2", "0101M.199", "0101M.200"},
      {"1208A1.9", "1208A2.1", "1208B1.1", "1209A1.1"},
      {"1208A1.07", "1208A1.7", "1208A1.8"},  // equal by value: a fixed order all the same
      {"1208", "1208A1.1", "1208A1.1.pdf", "csv"},
  };
  for (const std::vector<std::string>& names : sorted) {
    // Reversing puts every pair out of order first, so "1208A1.07" and "1208A1.7" return in place
    // only if NaturalLess itself orders them.
    std::vector<std::string> shuffled(names.rbegin(), names.rend());
    std::sort(shuffled.begin(), shuffled.end(), NaturalLess);
    EXPECT_EQ(shuffled, names);
  }
}

}  // namespace
}  // namespace records
