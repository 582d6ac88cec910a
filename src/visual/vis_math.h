#pragma once
// The visualisation's rounding: to the nearest integer with halves going to
// the even neighbour, done by hand so that it does not depend on the
// floating-point rounding mode that the host may have left set.
#include <cmath>

namespace cantix {

// For values within the int range (all the visualisation rounds).
inline int RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    const int result = static_cast<int>(floor);
    // The parity of the integer part decides a half, as a remainder by 2 of
    // the floor would.
    return result + (fraction > 0.5 || (fraction == 0.5 && (result & 1) != 0));
}

// p / q (q > 0) rounded to the nearest integer, halves to the even one, in
// integers: the same result as RoundHalfEven of the quotient in doubles,
// since a quotient of ints that small is a half in doubles only when it is
// one exactly.
inline int RoundHalfEvenQuotient(int p, int q) {
    int whole = p / q;
    int rest = p % q;
    if (rest < 0) {
        rest += q;
        --whole;
    }
    return whole + (2 * rest > q || (2 * rest == q && (whole & 1) != 0));
}

inline constexpr double Pi = 3.14159265358979323846;

} // namespace cantix
