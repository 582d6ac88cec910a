#pragma once
// The visualisation's rounding: to the nearest integer with halves going to
// the even neighbour, done by hand so that it does not depend on the
// floating-point rounding mode that the host may have left set.
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// RoundHalfEven of two values at once, the same steps lane by lane; the
// results in the two low int lanes.
inline __m128i RoundHalfEven2(__m128d value) {
    // The 64-bit compare masks narrowed to the two low int lanes.
    const auto narrow = [](__m128d mask) {
        return _mm_shuffle_epi32(_mm_castpd_si128(mask), _MM_SHUFFLE(3, 3, 2, 0));
    };
    const __m128i truncated = _mm_cvttpd_epi32(value);
    // A mask of all ones is -1: the floor.
    const __m128i result =
        _mm_add_epi32(truncated, narrow(_mm_cmpgt_pd(_mm_cvtepi32_pd(truncated), value)));
    const __m128d fraction = _mm_sub_pd(value, _mm_cvtepi32_pd(result));
    const __m128d half = _mm_set1_pd(0.5);
    const __m128i one = _mm_set1_epi32(1);
    const __m128i odd = _mm_cmpeq_epi32(_mm_and_si128(result, one), one);
    const __m128i up = _mm_or_si128(narrow(_mm_cmpgt_pd(fraction, half)),
                                    _mm_and_si128(narrow(_mm_cmpeq_pd(fraction, half)), odd));
    return _mm_sub_epi32(result, up);
}
#endif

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
