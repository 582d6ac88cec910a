// The row kernels for processors with AVX2, 16 pixels per step in two
// 8-pixel halves. Compiled for AVX2 and, like the SSSE3 file, free of
// library headers so that no shared inline code carries AVX2 instructions;
// the dispatcher calls it only where the processor and the OS support AVX2.
#include <immintrin.h>
#include <stdint.h>

#include "visual/vis_simd_blocks.h"

namespace cantix::simd {

namespace {

struct Constants {
    __m256i OpacityMask = _mm256_set1_epi32(0x7F000000);
    __m256i KeepMask = _mm256_set1_epi32(static_cast<int>(0x80FFFFFFu));
    __m256i FullTop = _mm256_set1_epi32(127 << 24);
    __m256i TopByte = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // Per 128-bit half: four 3-byte pixels to four words, and back.
    __m256i Expand = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0, 1, 2,
                                      -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    __m256i Pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2,
                                    4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    // The weight pairs (opacity, 127 - opacity) of pixels 0 and 1, and of
    // pixels 2 and 3, of each half, four times each: one per channel byte.
    __m256i WeightsLo = _mm256_setr_epi8(3, 2, 3, 2, 3, 2, 3, 2, 7, 6, 7, 6, 7, 6, 7, 6, 3, 2, 3, 2,
                                         3, 2, 3, 2, 7, 6, 7, 6, 7, 6, 7, 6);
    __m256i WeightsHi =
        _mm256_setr_epi8(11, 10, 11, 10, 11, 10, 11, 10, 15, 14, 15, 14, 15, 14, 15, 14, 11, 10, 11,
                         10, 11, 10, 11, 10, 15, 14, 15, 14, 15, 14, 15, 14);
};

inline __m256i Select(__m256i no, __m256i yes, __m256i signs) {
    return _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(no), _mm256_castsi256_ps(yes),
                                                _mm256_castsi256_ps(signs)));
}

// Eight pixels: bar words a, faded trail words b with their opacity alone in
// the top byte of opacity, background words s (top byte 0). The rules from
// the last to the first, each choice overriding the ones before; the front
// flags are the words' sign bits, which pick lanes directly.
inline __m256i Compose8(const Constants& k, __m256i a, __m256i b, __m256i opacity, __m256i s) {
    const __m256i zero = _mm256_setzero_si256();
    // Byte 3 the opacity, byte 2 its complement to 127.
    const __m256i pair =
        _mm256_or_si256(opacity, _mm256_srli_epi32(_mm256_sub_epi8(k.FullTop, opacity), 8));
    const __m256i lo =
        _mm256_maddubs_epi16(_mm256_unpacklo_epi8(b, s), _mm256_shuffle_epi8(pair, k.WeightsLo));
    const __m256i hi =
        _mm256_maddubs_epi16(_mm256_unpackhi_epi8(b, s), _mm256_shuffle_epi8(pair, k.WeightsHi));
    const __m256i blend = _mm256_packus_epi16(_mm256_srli_epi16(lo, 7), _mm256_srli_epi16(hi, 7));

    const __m256i barBlack = _mm256_cmpeq_epi32(_mm256_slli_epi32(a, 8), zero);
    const __m256i bgBlack = _mm256_cmpeq_epi32(s, zero);
    __m256i d = _mm256_blendv_epi8(a, blend, barBlack);
    d = _mm256_blendv_epi8(s, d, bgBlack);
    d = Select(d, blend, b);
    return Select(d, a, a);
}

} // namespace

void FusedRowAvx2(uint32_t* trail, const uint32_t* bar, uint8_t* bg, uint8_t* screen, int n,
                  uint8_t fadeStep, uint8_t darken) {
    const Constants k;
    const __m256i step = _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(fadeStep) << 24));
    const __m128i dark = _mm_set1_epi8(static_cast<char>(darken));
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m256i* a = reinterpret_cast<const __m256i*>(bar + x);
        const __m256i a01 = _mm256_loadu_si256(a);
        const __m256i a23 = _mm256_loadu_si256(a + 1);
        __m256i* t = reinterpret_cast<__m256i*>(trail + x);
        __m256i b01 = _mm256_loadu_si256(t);
        __m256i b23 = _mm256_loadu_si256(t + 1);
        uint8_t* s = bg + 3 * x;
        uint8_t* out = screen + 3 * x;
        const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
        const __m128i s2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
        // No bar and no trail word that is in front or visible: the picture
        // is the background and the trail words stay as they are, which is
        // most of a real frame.
        const __m256i shown = _mm256_or_si256(
            _mm256_or_si256(a01, a23), _mm256_and_si256(_mm256_or_si256(b01, b23), k.TopByte));
        if (_mm256_testz_si256(shown, shown)) {
            StoreBackgroundShown(out, s, s0, s1, s2, dark);
            continue;
        }
        const __m256i o01 = _mm256_subs_epu8(_mm256_and_si256(b01, k.OpacityMask), step);
        const __m256i o23 = _mm256_subs_epu8(_mm256_and_si256(b23, k.OpacityMask), step);
        b01 = _mm256_or_si256(_mm256_and_si256(b01, k.KeepMask), o01);
        b23 = _mm256_or_si256(_mm256_and_si256(b23, k.KeepMask), o23);
        _mm256_storeu_si256(t, b01);
        _mm256_storeu_si256(t + 1, b23);
        const __m256i bg01 =
            _mm256_shuffle_epi8(_mm256_set_m128i(_mm_alignr_epi8(s1, s0, 12), s0), k.Expand);
        const __m256i bg23 = _mm256_shuffle_epi8(
            _mm256_set_m128i(_mm_srli_si128(s2, 4), _mm_alignr_epi8(s2, s1, 8)), k.Expand);

        const __m256i d01 = _mm256_shuffle_epi8(Compose8(k, a01, b01, o01, bg01), k.Pack);
        const __m256i d23 = _mm256_shuffle_epi8(Compose8(k, a23, b23, o23, bg23), k.Pack);
        const __m128i d0 = _mm256_castsi256_si128(d01);
        const __m128i d1 = _mm256_extracti128_si256(d01, 1);
        const __m128i d2 = _mm256_castsi256_si128(d23);
        const __m128i d3 = _mm256_extracti128_si256(d23, 1);

        StorePacked(out, d0, d1, d2, d3);
        StoreDarkened(s, s0, s1, s2, dark);
    }
    if (x < n)
        FusedRowPortable(trail + x, bar + x, bg + 3 * x, screen + 3 * x, n - x, fadeStep, darken);
}

void DarkenRowAvx2(uint8_t* bytes, int n, uint8_t amount) {
    const __m256i dark = _mm256_set1_epi8(static_cast<char>(amount));
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        __m256i* p = reinterpret_cast<__m256i*>(bytes + i);
        _mm256_storeu_si256(p, _mm256_subs_epu8(_mm256_loadu_si256(p), dark));
    }
    if (i < n) DarkenRowPortable(bytes + i, n - i, amount);
}

void ShowBackgroundAvx2(uint8_t* bg, uint8_t* screen, int n, uint8_t darken) {
    const __m256i dark = _mm256_set1_epi8(static_cast<char>(darken));
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        __m256i* s = reinterpret_cast<__m256i*>(bg + i);
        const __m256i v = _mm256_loadu_si256(s);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(screen + i), v);
        _mm256_storeu_si256(s, _mm256_subs_epu8(v, dark));
    }
    if (i + 16 <= n) {
        __m128i* s = reinterpret_cast<__m128i*>(bg + i);
        const __m128i v = _mm_loadu_si128(s);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(screen + i), v);
        _mm_storeu_si128(s, _mm_subs_epu8(v, _mm256_castsi256_si128(dark)));
        i += 16;
    }
    if (i < n) ShowBackgroundPortable(bg + i, screen + i, n - i, darken);
}

void FusedRowsAvx2(uint32_t* trail, intptr_t trailStride, const uint32_t* bar, intptr_t barStride,
                   uint8_t* bg, intptr_t bgStride, uint8_t* screen, intptr_t screenStride, int n,
                   int rows, uint8_t fadeStep, uint8_t darken) {
    EachFusedRow<FusedRowAvx2>(trail, trailStride, bar, barStride, bg, bgStride, screen,
                               screenStride, n, rows, fadeStep, darken);
}

void ShowBackgroundRowsAvx2(uint8_t* bg, intptr_t bgStride, uint8_t* screen, intptr_t screenStride,
                            int n, int rows, uint8_t darken) {
    EachBackgroundRow<ShowBackgroundAvx2>(bg, bgStride, screen, screenStride, n, rows, darken);
}

} // namespace cantix::simd
