#pragma once
// The visualisation's rounding: to the nearest integer with halves going to
// the even neighbour, done by hand so that it does not depend on the
// floating-point rounding mode that the host may have left set.
#include <cmath>

namespace cantix {

inline int RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double result = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) result = floor + 1.0;
    return static_cast<int>(result);
}

inline constexpr double Pi = 3.14159265358979323846;

} // namespace cantix
