#pragma once

namespace core {

// Seconds from one time of day to a later one (seconds since midnight), across midnight too;
// never less than 0. A day's worth back is midnight; a little back is the system clock being
// set, which counts as no time.
double SecondsBetween(double from, double to);

}  // namespace core
