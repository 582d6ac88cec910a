// The row kernels for processors with SSSE3, 16 pixels per step. This file is
// compiled for SSSE3 and includes no library header, so that no shared
// inline code is ever emitted here with instructions a caller's processor
// may lack; the dispatcher calls it only where the processor has SSSE3.
#include <immintrin.h>
#include <stdint.h>

#include "visual/vis_simd_blocks.h"

namespace cantix::simd {

namespace {

// FusedRowSsse3 makes one per call as a local and passes it down by reference, so no SSSE3
// initialiser runs at program start.
struct Constants {
    __m128i OpacityMask = _mm_set1_epi32(0x7F000000);
    __m128i KeepMask = _mm_set1_epi32(static_cast<int>(0x80FFFFFFu));
    __m128i ColourMask = _mm_set1_epi32(0x00FFFFFF);
    __m128i Full = _mm_set1_epi32(127);
    __m128i Ones = _mm_set1_epi32(-1);
    __m128i TopByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Four 3-byte pixels to four words, and back.
    __m128i Expand = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    // An index of -1 makes the shuffle write a zero byte. Expand thus gives words with top byte 0,
    // and Pack leaves 12 pixel bytes followed by 4 zero bytes, dropping whatever the composed
    // words held in their top bytes.
    __m128i Pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
};

// Four pixels: bar words a, faded trail words b, background words s (top
// byte 0); gives the composed words.
inline __m128i Compose4(const Constants& k, __m128i a, __m128i b, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opacity = _mm_srli_epi32(_mm_and_si128(b, k.OpacityMask), 24);
    // Byte 0 of each word becomes the opacity and byte 1 its complement; the next step copies the
    // pair into the upper half. Opacity 100 gives 0x1B64, then 0x1B641B64.
    __m128i weights = _mm_or_si128(opacity, _mm_slli_epi32(_mm_sub_epi32(k.Full, opacity), 8));
    weights = _mm_or_si128(weights, _mm_slli_epi32(weights, 16));
    // Interleaving puts each trail byte beside its background byte, and doubling the weight words
    // gives every channel its own weight pair. The weights are the signed operand and stay within
    // 127; a sum is at most 255 x 127 = 32385, so the 16-bit addition never saturates. Trail 200
    // over background 40 at opacity 100 gives 20000 + 1080 = 21080, and 164 after the shift by 7.
    const __m128i lo =
        _mm_maddubs_epi16(_mm_unpacklo_epi8(b, s), _mm_unpacklo_epi32(weights, weights));
    const __m128i hi =
        _mm_maddubs_epi16(_mm_unpackhi_epi8(b, s), _mm_unpackhi_epi32(weights, weights));
    const __m128i blend = _mm_packus_epi16(_mm_srli_epi16(lo, 7), _mm_srli_epi16(hi, 7));

    // The arithmetic shift spreads the front flag over the whole word, giving a mask of all ones
    // or all zeros.
    const __m128i frontA = _mm_srai_epi32(a, 31);
    const __m128i frontB = _mm_srai_epi32(b, 31);
    const __m128i bgBlack = _mm_cmpeq_epi32(s, zero);
    const __m128i barBlack = _mm_cmpeq_epi32(_mm_and_si128(a, k.ColourMask), zero);
    // The background wins where neither word is in front and it is not black.
    const __m128i useS =
        _mm_andnot_si128(_mm_or_si128(_mm_or_si128(frontA, frontB), bgBlack), k.Ones);
    // The bar wins when in front, or over a black background when it has a colour and the trail is
    // not in front.
    const __m128i useA =
        _mm_or_si128(frontA, _mm_andnot_si128(_mm_or_si128(frontB, barBlack), bgBlack));
    // All remaining pixels take the blend. The three masks never overlap and together cover every
    // pixel, so the masked values can simply be joined with OR.
    const __m128i useBlend = _mm_andnot_si128(_mm_or_si128(useA, useS), k.Ones);
    return _mm_or_si128(_mm_or_si128(_mm_and_si128(a, useA), _mm_and_si128(s, useS)),
                        _mm_and_si128(blend, useBlend));
}

} // namespace

void FusedRowSsse3(uint32_t* trail, const uint32_t* bar, uint8_t* bg, uint8_t* screen, int n,
                   uint8_t fadeStep, uint8_t darken) {
    const Constants k;
    // The step sits in the top byte alone, so the bytewise subtraction below touches only the
    // opacity.
    const __m128i step = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(fadeStep) << 24));
    const __m128i dark = _mm_set1_epi8(static_cast<char>(darken));
    int x = 0;
    // One step takes 48 background bytes, three registers, and 16 words from each layer, four
    // registers each.
    for (; x + 16 <= n; x += 16) {
        uint8_t* s = bg + 3 * x;
        const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
        const __m128i s2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
        uint8_t* out = screen + 3 * x;
        __m128i a[4], b[4];
        for (int g = 0; g < 4; ++g) {
            a[g] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bar + x + 4 * g));
            b[g] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(trail + x + 4 * g));
        }
        // No bar and no trail word that is in front or visible: the picture
        // is the background and the trail words stay as they are.
        const __m128i shown = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(a[0], a[1]), _mm_or_si128(a[2], a[3])),
            _mm_and_si128(_mm_or_si128(_mm_or_si128(b[0], b[1]), _mm_or_si128(b[2], b[3])),
                          k.TopByte));
        // True only if all 16 bytes are zero. Skipping the blend is exact here: a coloured
        // background pixel is copied as it is, and a black one blends at opacity 0 to black,
        // whatever colour the trail word still holds.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(shown, _mm_setzero_si128())) == 0xFFFF) {
            StoreBackgroundShown(out, s, s0, s1, s2, dark);
            continue;
        }
        // Cuts the 48 bytes into groups starting at bytes 0, 12, 24 and 36; Expand reads only the
        // low 12 bytes of each.
        const __m128i groups[4] = {s0, _mm_alignr_epi8(s1, s0, 12), _mm_alignr_epi8(s2, s1, 8),
                                   _mm_srli_si128(s2, 4)};
        __m128i d[4];
        for (int g = 0; g < 4; ++g) {
            // The saturating subtraction stops at 0 as FadeWord does, and the front flag is masked
            // out beforehand so that it does not count as opacity.
            const __m128i faded =
                _mm_or_si128(_mm_and_si128(b[g], k.KeepMask),
                             _mm_subs_epu8(_mm_and_si128(b[g], k.OpacityMask), step));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(trail + x + 4 * g), faded);
            d[g] = _mm_shuffle_epi8(Compose4(k, a[g], faded, _mm_shuffle_epi8(groups[g], k.Expand)),
                                    k.Pack);
        }
        StorePacked(out, d[0], d[1], d[2], d[3]);
        // Darkens from the registers loaded at the top of the step, the same old values that were
        // composed.
        StoreDarkened(s, s0, s1, s2, dark);
    }
    // Up to 15 pixels remain: for n = 20 the loop does 16 and the portable kernel 4.
    if (x < n)
        FusedRowPortable(trail + x, bar + x, bg + 3 * x, screen + 3 * x, n - x, fadeStep, darken);
}

void DarkenRowSsse3(uint8_t* bytes, int n, uint8_t amount) {
    const __m128i dark = _mm_set1_epi8(static_cast<char>(amount));
    int i = 0;
    // Here n counts bytes, not pixels: 40 bytes take two steps and leave 8 for the portable loop.
    for (; i + 16 <= n; i += 16) {
        __m128i* p = reinterpret_cast<__m128i*>(bytes + i);
        _mm_storeu_si128(p, _mm_subs_epu8(_mm_loadu_si128(p), dark));
    }
    if (i < n) DarkenRowPortable(bytes + i, n - i, amount);
}

void ShowBackgroundSsse3(uint8_t* bg, uint8_t* screen, int n, uint8_t darken) {
    const __m128i dark = _mm_set1_epi8(static_cast<char>(darken));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        __m128i* s = reinterpret_cast<__m128i*>(bg + i);
        // Loaded once before either store, so the screen receives the bytes as they were before
        // darkening.
        const __m128i v = _mm_loadu_si128(s);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(screen + i), v);
        _mm_storeu_si128(s, _mm_subs_epu8(v, dark));
    }
    if (i < n) ShowBackgroundPortable(bg + i, screen + i, n - i, darken);
}

void FusedRowsSsse3(uint32_t* trail, intptr_t trailStride, const uint32_t* bar, intptr_t barStride,
                    uint8_t* bg, intptr_t bgStride, uint8_t* screen, intptr_t screenStride, int n,
                    int rows, uint8_t fadeStep, uint8_t darken) {
    // The row kernel is a template argument, so its call is bound at compile time rather than
    // through a pointer for each row.
    EachFusedRow<FusedRowSsse3>(trail, trailStride, bar, barStride, bg, bgStride, screen,
                                screenStride, n, rows, fadeStep, darken);
}

void ShowBackgroundRowsSsse3(uint8_t* bg, intptr_t bgStride, uint8_t* screen, intptr_t screenStride,
                             int n, int rows, uint8_t darken) {
    EachBackgroundRow<ShowBackgroundSsse3>(bg, bgStride, screen, screenStride, n, rows, darken);
}

} // namespace cantix::simd
