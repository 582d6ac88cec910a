#pragma once
// What the SSSE3 and AVX2 row kernels share: the portable kernels for the
// pixels after the last whole block, and the stores of one block of 16 pixels.
// The stores use only SSE2 instructions and have internal linkage on
// purpose: each kernel file gets its own copy compiled for its own
// instruction set, so no copy built for a larger set can be picked for the
// other.
#include <emmintrin.h>
#include <stdint.h>

namespace cantix {

// Defined with the dispatcher, in code built for any processor.
void FusedRowPortable(uint32_t* trail, const uint32_t* bar, uint8_t* bg, uint8_t* screen, int n,
                      uint8_t fadeStep, uint8_t darken);
void DarkenRowPortable(uint8_t* bytes, int n, uint8_t amount);
void ShowBackgroundPortable(uint8_t* bg, uint8_t* screen, int n, uint8_t darken);

} // namespace cantix

namespace cantix::simd {

// The darkened background bytes of the block.
static inline void StoreDarkened(uint8_t* bg, __m128i s0, __m128i s1, __m128i s2, __m128i dark) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bg), _mm_subs_epu8(s0, dark));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bg + 16), _mm_subs_epu8(s1, dark));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bg + 32), _mm_subs_epu8(s2, dark));
}

// A block where the picture is the background: copied as it is, then the
// background darkened.
static inline void StoreBackgroundShown(uint8_t* screen, uint8_t* bg, __m128i s0, __m128i s1,
                                        __m128i s2, __m128i dark) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(screen), s0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(screen + 16), s1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(screen + 32), s2);
    StoreDarkened(bg, s0, s1, s2, dark);
}

// Four groups of four composed pixels, each packed into its low 12 bytes,
// joined into the block's 48 bytes.
static inline void StorePacked(uint8_t* screen, __m128i d0, __m128i d1, __m128i d2, __m128i d3) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(screen), _mm_or_si128(d0, _mm_slli_si128(d1, 12)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(screen + 16),
                     _mm_or_si128(_mm_srli_si128(d1, 4), _mm_slli_si128(d2, 8)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(screen + 32),
                     _mm_or_si128(_mm_srli_si128(d2, 8), _mm_slli_si128(d3, 4)));
}

// The rows of a run of tiles, one row kernel call each (inlined in each
// kernel file).
template <void (*Row)(uint32_t*, const uint32_t*, uint8_t*, uint8_t*, int, uint8_t, uint8_t)>
static inline void EachFusedRow(uint32_t* trail, intptr_t trailStride, const uint32_t* bar,
                                intptr_t barStride, uint8_t* bg, intptr_t bgStride, uint8_t* screen,
                                intptr_t screenStride, int n, int rows, uint8_t fadeStep,
                                uint8_t darken) {
    for (int r = 0; r < rows; ++r)
        Row(trail + r * trailStride, bar + r * barStride, bg + r * bgStride,
            screen + r * screenStride, n, fadeStep, darken);
}

template <void (*Row)(uint8_t*, uint8_t*, int, uint8_t)>
static inline void EachBackgroundRow(uint8_t* bg, intptr_t bgStride, uint8_t* screen,
                                     intptr_t screenStride, int n, int rows, uint8_t darken) {
    for (int r = 0; r < rows; ++r)
        Row(bg + r * bgStride, screen + r * screenStride, n, darken);
}

} // namespace cantix::simd
