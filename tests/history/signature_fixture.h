#pragma once

#include <string>
#include <vector>

#include "history/signature_curve.h"

namespace history {

// A curve of part 12 at full scale 10, a tenth of a second a point, with the flows given.
inline SignatureCurve Curve(const std::string& name, std::vector<double> zero,
                            std::vector<double> fill, std::vector<double> stab,
                            std::vector<double> read) {
  SignatureCurve curve;
  curve.name = name;
  curve.partNumber = 12;
  curve.fullScale = 10;
  curve.secondsPerPoint = 0.1;
  curve.phases = {std::move(zero), std::move(fill), std::move(stab), std::move(read)};
  return curve;
}

// Ten good tests worked by hand. Each test i strays from the mean by d[i] =
// -2 -1 -1 0 0 0 0 1 1 2 (mean 0, squares 12, sample variance 12 / 9, sd 1.1547):
//   fill position 0: 100 + d      -> mean 100, sd 1.1547, k 4: +-4.6188 (95.3812 to 104.6188)
//   fill position 1: 50 for all    -> sd 0, the floor 0.2 (2 % of 10): 49.8 to 50.2
//   fill position 2: 10 + 3d       -> mean 10, sd 3.4641, +-13.8564
//   fill position 3: 7, the last test alone (four fill points) -> sd 0, the floor
//   stabilisation: 1 and 1 for all; read: five points of 0.1 d -> sd 0.11547, +-0.46188
// No zero time.
inline std::vector<SignatureCurve> GoodTests() {
  const double d[] = {-2, -1, -1, 0, 0, 0, 0, 1, 1, 2};
  std::vector<SignatureCurve> tests;
  for (int i = 0; i < 10; ++i) {
    std::vector<double> fill = {100 + d[i], 50, 10 + 3 * d[i]};
    if (i == 9) fill.push_back(7);
    const double r = 0.1 * d[i];
    tests.push_back(Curve("1208A1." + std::to_string(i + 1), {}, fill, {1, 1}, {r, r, r, r, r}));
  }
  return tests;
}

}  // namespace history
