#pragma once

#include <string>

#include "history/signature_reference.h"

namespace history {

// A reference as plain text, one value or one position a line, so it can be kept in the test
// index or beside it and read by eye:
//   KM4400 signature reference 1
//   part 12
//   made 1765627200000            (ms since the epoch)
//   k 4, floor-share 0.02, length-margin 0.1, full-scale 10, seconds-per-point 0.1, a line each
//   test <file>                   (one line per reference test)
//   phase Z <positions>           (then Z, F, S and R in turn)
//   lengths 26 27 26 ...          (each reference test's points in the phase)
//   at <mean> <deviation>         (one line per position)
//   end
std::string SignatureText(const SignatureReference& reference);

// Throws SignatureError naming the line that is wrong, for text that is not a reference.
SignatureReference SignatureFromText(const std::string& text);

}  // namespace history
