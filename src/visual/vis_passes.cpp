/*
 * Draws a visualisation frame from a bar layer and a trail layer over a background bitmap, and
 * picks the code that does the row work. Run as whole-surface passes, the order that equals the
 * fused kernels is FadeTrails, ComposeFrame, DarkenBitmap, because composing needs the faded
 * trails and the background not yet darkened. The fused kernels take these steps pixel by pixel
 * and change trail and background in place, so they must run once per row and frame. KernelsFor
 * hands out a table of function pointers once KernelLevelSupported has asked the processor.
 */
#include "visual/vis_passes.h"

#include <algorithm>

namespace cantix {

void FadeTrails(TVisLayer& layer, std::uint8_t step) {
    for (std::uint32_t& word : layer.Pixels) {
        const unsigned opacity = (word >> 24) & 0x7F;
        // Fading would leave such a word unchanged, so the write is saved.
        if (opacity == 0) continue;
        // The comparison comes first because the unsigned difference would wrap: opacity 5 with
        // step 8 gives 0, not a huge number.
        const unsigned faded = step > opacity ? 0 : opacity - step;
        word = (word & (LayerFrontFlag | LayerColourMask)) | (faded << 24);
    }
}

void ComposeFrame(const TVisLayer& bars, const TVisLayer& trails, const plat::Bitmap24& background,
                  plat::Bitmap24& screen, int width, int height) {
    // A result of 0 or less, from an empty surface or from the arguments, leaves the loops idle.
    width = std::min({width, bars.Width, trails.Width, background.Width(), screen.Width()});
    height = std::min({height, bars.Height, trails.Height, background.Height(), screen.Height()});
    for (int r = 0; r < height; ++r) {
        const std::uint32_t* a = bars.Row(r);
        const std::uint32_t* b = trails.Row(r);
        const std::uint8_t* s = background.Row(r);
        std::uint8_t* d = screen.Row(r);
        for (int x = 0; x < width; ++x)
            ComposePixel(a[x], b[x], s + 3 * x, d + 3 * x);
    }
}

// Height comes before width here, the reverse of ComposeFrame; both are ints, so swapped arguments
// still compile.
void DarkenBitmap(plat::Bitmap24& bitmap, int amount, int height, int width) {
    width = std::min(width, bitmap.Width());
    height = std::min(height, bitmap.Height());
    for (int r = 0; r < height; ++r) {
        std::uint8_t* row = bitmap.Row(r);
        for (int i = 0; i < width * 3; ++i)
            row[i] = amount > row[i] ? 0 : row[i] - amount;
    }
}

void FusedRowPortable(std::uint32_t* trail, const std::uint32_t* bar, std::uint8_t* bg,
                      std::uint8_t* screen, int n, std::uint8_t fadeStep, std::uint8_t darken) {
    for (int x = 0; x < n; ++x) {
        const std::uint32_t b = FadeWord(trail[x], fadeStep);
        trail[x] = b;
        std::uint8_t* s = bg + 3 * x;
        ComposePixel(bar[x], b, s, screen + 3 * x);
        // Must follow ComposePixel, which reads the same bytes: with darken 4, a background byte
        // of 10 is shown as 10 and kept as 6 for the next frame.
        for (int c = 0; c < 3; ++c)
            s[c] = s[c] > darken ? static_cast<std::uint8_t>(s[c] - darken) : 0;
    }
}

void DarkenRowPortable(std::uint8_t* bytes, int n, std::uint8_t amount) {
    for (int i = 0; i < n; ++i)
        bytes[i] = bytes[i] > amount ? static_cast<std::uint8_t>(bytes[i] - amount) : 0;
}

void ShowBackgroundPortable(std::uint8_t* bg, std::uint8_t* screen, int n, std::uint8_t darken) {
    for (int i = 0; i < n; ++i) {
        screen[i] = bg[i];
        bg[i] = bg[i] > darken ? static_cast<std::uint8_t>(bg[i] - darken) : 0;
    }
}

// The strides count words for trail and bar but bytes for bg and screen, since they scale with the
// pointer types.
void FusedRowsPortable(std::uint32_t* trail, std::intptr_t trailStride, const std::uint32_t* bar,
                       std::intptr_t barStride, std::uint8_t* bg, std::intptr_t bgStride,
                       std::uint8_t* screen, std::intptr_t screenStride, int n, int rows,
                       std::uint8_t fadeStep, std::uint8_t darken) {
    for (int r = 0; r < rows; ++r)
        FusedRowPortable(trail + r * trailStride, bar + r * barStride, bg + r * bgStride,
                         screen + r * screenStride, n, fadeStep, darken);
}

void ShowBackgroundRowsPortable(std::uint8_t* bg, std::intptr_t bgStride, std::uint8_t* screen,
                                std::intptr_t screenStride, int n, int rows, std::uint8_t darken) {
    for (int r = 0; r < rows; ++r)
        ShowBackgroundPortable(bg + r * bgStride, screen + r * screenStride, n, darken);
}

namespace {

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
// Guards both the SIMD tables and the processor query, so that a build without it refers to no
// simd function and needs none to link.
#define CANTIX_X86_KERNELS 1
#endif

const PassKernels Portable{
    KernelLevel::Portable,  "portable",        FusedRowPortable,          DarkenRowPortable,
    ShowBackgroundPortable, FusedRowsPortable, ShowBackgroundRowsPortable};
#ifdef CANTIX_X86_KERNELS
const PassKernels Ssse3{KernelLevel::Ssse3,           "ssse3",
                        simd::FusedRowSsse3,          simd::DarkenRowSsse3,
                        simd::ShowBackgroundSsse3,    simd::FusedRowsSsse3,
                        simd::ShowBackgroundRowsSsse3};
const PassKernels Avx2{KernelLevel::Avx2,           "avx2",
                       simd::FusedRowAvx2,          simd::DarkenRowAvx2,
                       simd::ShowBackgroundAvx2,    simd::FusedRowsAvx2,
                       simd::ShowBackgroundRowsAvx2};
#endif

} // namespace

bool KernelLevelSupported(KernelLevel level) {
#ifdef CANTIX_X86_KERNELS
    // GCC requires this before __builtin_cpu_supports in code that may run ahead of the static
    // constructors; repeating it does no harm.
    __builtin_cpu_init();
    switch (level) {
    case KernelLevel::Portable:
        return true;
    case KernelLevel::Ssse3:
        return __builtin_cpu_supports("ssse3");
    case KernelLevel::Avx2:
        return __builtin_cpu_supports("avx2");
    }
    // Reached only by a value that is none of the enumerators.
    return false;
#else
    return level == KernelLevel::Portable;
#endif
}

KernelLevel BestKernelLevel() {
    if (KernelLevelSupported(KernelLevel::Avx2)) return KernelLevel::Avx2;
    if (KernelLevelSupported(KernelLevel::Ssse3)) return KernelLevel::Ssse3;
    return KernelLevel::Portable;
}

const PassKernels& KernelsFor(KernelLevel level) {
    // Falls back before the tables are chosen: asking for Avx2 on a processor that has only SSSE3
    // returns the Ssse3 table.
    if (!KernelLevelSupported(level)) level = BestKernelLevel();
#ifdef CANTIX_X86_KERNELS
    if (level == KernelLevel::Avx2) return Avx2;
    if (level == KernelLevel::Ssse3) return Ssse3;
#endif
    return Portable;
}

} // namespace cantix
