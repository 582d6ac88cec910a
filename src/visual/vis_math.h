#pragma once
// The visualisation's rounding: to the nearest integer with halves going to
// the even neighbour, done by hand so that it does not depend on the
// floating-point rounding mode that the host may have left set.
#include <cmath>

namespace cantix {

// For values within the int range (all the visualisation rounds).
inline int RoundHalfEven(double value) {
    // The floor from the truncation toward zero (one conversion, no call):
    // one less where truncation went up, for negative values with a fraction.
    const int truncated = static_cast<int>(value);
    const int result = truncated - (static_cast<double>(truncated) > value);
    const double fraction = value - static_cast<double>(result);
    // The parity of the integer part decides a half, as a remainder by 2 of
    // the floor would.
    // Bitwise, not short-circuit: no branch on a fraction that is random.
    return result + static_cast<int>((fraction > 0.5) | ((fraction == 0.5) & ((result & 1) != 0)));
}

// The values k x p / q for k = 0, 1, 2, ... (q > 0) rounded to the nearest
// integer, halves to the even one, in integers and without a division per
// value: the same results as RoundHalfEven of each quotient in doubles, since
// a quotient of ints that small is a half in doubles only when it is one
// exactly.
class RoundedMultiples {
public:
    RoundedMultiples(int p, int q) : q_(q), stepWhole_(p / q), stepRest_(p % q) {
        if (stepRest_ < 0) {
            stepRest_ += q;
            --stepWhole_;
        }
    }
    // The value for the current k (0 at first).
    int Value() const {
        return whole_ + (2 * rest_ > q_ || (2 * rest_ == q_ && (whole_ & 1) != 0));
    }
    // On to the next k.
    void Next() {
        whole_ += stepWhole_;
        rest_ += stepRest_;
        if (rest_ >= q_) {
            rest_ -= q_;
            ++whole_;
        }
    }

private:
    int q_;
    int stepWhole_;
    int stepRest_;
    int whole_ = 0;
    int rest_ = 0;
};

inline constexpr double Pi = 3.14159265358979323846;

} // namespace cantix
