#pragma once
// The per-pixel passes of a visualisation frame. Two forms of each:
//
// - the plain passes (FadeTrails, ComposeFrame, DarkenBitmap), one loop per
//   pass over whole surfaces, written as directly as the rules read; they
//   are the reference that every fast form must match bit for bit;
// - row kernels that do fade, compose and darken of one row in a single
//   pass over memory (fade the trail word in a register and store it,
//   compose with the faded word and the old background, store the darkened
//   background), in a portable form and in SIMD forms chosen at run time
//   from what the processor offers.
#include <cstdint>

#include "platform/bitmap.h"
#include "visual/vis_layer.h"

namespace cantix {

// The blend of a trail word over a background byte with the word's opacity
// a (0..127): (trail x a + background x (127 - a)) >> 7, at most 253.
constexpr std::uint8_t BlendByte(unsigned trail, unsigned background, unsigned opacity) {
    return static_cast<std::uint8_t>((trail * opacity + background * (127u - opacity)) >> 7);
}

// The compose rules for one pixel: bar word a, trail word b, background
// bytes s (blue, green, red), result written to d.
inline void ComposePixel(std::uint32_t a, std::uint32_t b, const std::uint8_t* s, std::uint8_t* d) {
    const unsigned opacity = (b >> 24) & 0x7F;
    const auto blend = [&] {
        d[0] = BlendByte(b & 0xFF, s[0], opacity);
        d[1] = BlendByte((b >> 8) & 0xFF, s[1], opacity);
        d[2] = BlendByte((b >> 16) & 0xFF, s[2], opacity);
    };
    const auto copyBar = [&] {
        d[0] = static_cast<std::uint8_t>(a);
        d[1] = static_cast<std::uint8_t>(a >> 8);
        d[2] = static_cast<std::uint8_t>(a >> 16);
    };
    if (a & LayerFrontFlag) {
        copyBar();
    } else if (b & LayerFrontFlag) {
        blend();
    } else if (s[0] != 0 || s[1] != 0 || s[2] != 0) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
    } else if (a & LayerColourMask) {
        copyBar();
    } else {
        blend();
    }
}

// Lowers the opacity of one trail word by step, not below 0; the front flag
// and the colour stay.
constexpr std::uint32_t FadeWord(std::uint32_t word, unsigned step) {
    const unsigned opacity = (word >> 24) & 0x7F;
    const unsigned faded = opacity > step ? opacity - step : 0;
    return (word & (LayerFrontFlag | LayerColourMask)) | (faded << 24);
}

// --- the plain passes ------------------------------------------------------

void FadeTrails(TVisLayer& layer, std::uint8_t step);
// Over height rows of width pixels, clipped to all four surfaces.
void ComposeFrame(const TVisLayer& bars, const TVisLayer& trails, const plat::Bitmap24& background,
                  plat::Bitmap24& screen, int width, int height);
// Every byte of height rows of width pixels becomes byte - amount, or 0.
void DarkenBitmap(plat::Bitmap24& bitmap, int amount, int height, int width);

// --- row kernels -------------------------------------------------------------

// Fade, compose and darken over n pixels of one row.
using FusedRowKernel = void (*)(std::uint32_t* trail, const std::uint32_t* bar, std::uint8_t* bg,
                                std::uint8_t* screen, int n, std::uint8_t fadeStep,
                                std::uint8_t darken);
// Saturating subtraction of amount from n bytes.
using DarkenRowKernel = void (*)(std::uint8_t* bytes, int n, std::uint8_t amount);
// The fused kernel where every bar word is 0 and every trail word has
// opacity 0 and no front flag: the picture is the background, which is then
// darkened; neither layer needs to be read. n bytes of each.
using ShowBackgroundKernel = void (*)(std::uint8_t* bg, std::uint8_t* screen, int n,
                                      std::uint8_t darken);

// The fused and the background kernels over rows rows of n pixels (n bytes)
// each, one call for the rows of a run of tiles: each surface's rows stride
// apart, in its own units (a stride of 0 reads one row for every row).
using FusedRowsFunction = void(std::uint32_t* trail, std::intptr_t trailStride,
                               const std::uint32_t* bar, std::intptr_t barStride, std::uint8_t* bg,
                               std::intptr_t bgStride, std::uint8_t* screen,
                               std::intptr_t screenStride, int n, int rows, std::uint8_t fadeStep,
                               std::uint8_t darken);
using ShowBackgroundRowsFunction = void(std::uint8_t* bg, std::intptr_t bgStride,
                                        std::uint8_t* screen, std::intptr_t screenStride, int n,
                                        int rows, std::uint8_t darken);
using FusedRowsKernel = FusedRowsFunction*;
using ShowBackgroundRowsKernel = ShowBackgroundRowsFunction*;

enum class KernelLevel { Portable, Ssse3, Avx2 };

struct PassKernels {
    KernelLevel Level;
    const char* Name;
    FusedRowKernel FusedRow;
    DarkenRowKernel DarkenRow;
    ShowBackgroundKernel ShowBackground;
    FusedRowsKernel FusedRows;
    ShowBackgroundRowsKernel ShowBackgroundRows;
};

// The best level this processor runs.
KernelLevel BestKernelLevel();
bool KernelLevelSupported(KernelLevel level);
// The kernels of a level; a level the processor lacks gives the best one it has.
const PassKernels& KernelsFor(KernelLevel level);

// The portable kernels, also the tail of the SIMD ones.
void FusedRowPortable(std::uint32_t* trail, const std::uint32_t* bar, std::uint8_t* bg,
                      std::uint8_t* screen, int n, std::uint8_t fadeStep, std::uint8_t darken);
void DarkenRowPortable(std::uint8_t* bytes, int n, std::uint8_t amount);
void ShowBackgroundPortable(std::uint8_t* bg, std::uint8_t* screen, int n, std::uint8_t darken);
FusedRowsFunction FusedRowsPortable;
ShowBackgroundRowsFunction ShowBackgroundRowsPortable;

namespace simd {
// Defined in files compiled for their instruction sets; call only where the
// processor has them.
void FusedRowSsse3(std::uint32_t* trail, const std::uint32_t* bar, std::uint8_t* bg,
                   std::uint8_t* screen, int n, std::uint8_t fadeStep, std::uint8_t darken);
void DarkenRowSsse3(std::uint8_t* bytes, int n, std::uint8_t amount);
void ShowBackgroundSsse3(std::uint8_t* bg, std::uint8_t* screen, int n, std::uint8_t darken);
FusedRowsFunction FusedRowsSsse3;
ShowBackgroundRowsFunction ShowBackgroundRowsSsse3;
void FusedRowAvx2(std::uint32_t* trail, const std::uint32_t* bar, std::uint8_t* bg,
                  std::uint8_t* screen, int n, std::uint8_t fadeStep, std::uint8_t darken);
void DarkenRowAvx2(std::uint8_t* bytes, int n, std::uint8_t amount);
void ShowBackgroundAvx2(std::uint8_t* bg, std::uint8_t* screen, int n, std::uint8_t darken);
FusedRowsFunction FusedRowsAvx2;
ShowBackgroundRowsFunction ShowBackgroundRowsAvx2;
} // namespace simd

} // namespace cantix
