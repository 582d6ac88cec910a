// The per-pixel passes of a frame: the compose rules, the trail fade, the
// darkening, and every fast kernel against the plain passes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "visual/vis_passes.h"

namespace {

using cantix::ComposePixel;
using cantix::KernelLevel;
using cantix::TVisLayer;

// One pixel's input and the three bytes it must give. A word holds the front flag in bit 31, the
// opacity 0 to 127 in bits 24 to 30 and the colour below, blue in the lowest byte. So 0xBF405060
// is in front with opacity 63.
struct ComposeCase {
    // Also becomes the test's name once spaces are replaced, so two rows must not share it.
    const char* Name;
    std::uint32_t Bar;
    std::uint32_t Trail;
    std::uint8_t Background[3]; // blue, green, red
    // Blends weigh the trail by its opacity and the background by 127 minus it, then shift right
    // by 7. With opacity 63, blue is (96 * 63 + 100 * 64) >> 7 = 97. The weights sum to 127 while
    // the shift divides by 128, so 255 over 255 gives 253.
    std::uint8_t Expected[3];
};

// Trail colour 0x405060 is red 0x40, green 0x50, blue 0x60.
const ComposeCase ComposeCases[] = {
    {"front bar covers all", 0x80102030, 0xBF405060, {1, 2, 3}, {0x30, 0x20, 0x10}},
    {"front trail blends over lit background",
     0x00102030,
     0xBF405060,
     {100, 0, 200},
     {(0x60 * 63 + 100 * 64) >> 7, (0x50 * 63) >> 7, (0x40 * 63 + 200 * 64) >> 7}},
    {"lit background covers back bar and trail", 0x00102030, 0x3F405060, {0, 0, 1}, {0, 0, 1}},
    {"back bar shows on black", 0x00102030, 0x3F405060, {0, 0, 0}, {0x30, 0x20, 0x10}},
    {"back trail dimmed on black",
     0x7F000000,
     0x3F405060,
     {0, 0, 0},
     {(0x60 * 63) >> 7, (0x50 * 63) >> 7, (0x40 * 63) >> 7}},
    {"front trail of opacity 0 dims the background",
     0,
     0x80FFFFFF,
     {200, 100, 255},
     {(200 * 127) >> 7, (100 * 127) >> 7, (255 * 127) >> 7}},
    {"a blend stops at 253", 0, 0xFFFFFFFF, {255, 255, 255}, {253, 253, 253}},
    {"nothing anywhere stays black", 0, 0, {0, 0, 0}, {0, 0, 0}},
};

class ComposeRules : public testing::TestWithParam<ComposeCase> {};

// The rules are tried in a fixed order: front bar, front trail, lit background, back bar, back
// trail. A bar with colour 0 and no front flag counts as no bar whatever its opacity, which is why
// 0x7F000000 lets the back trail through.
TEST_P(ComposeRules, FirstRuleThatAppliesDecides) {
    const ComposeCase& c = GetParam();
    // Starts from a value that no table row expects, so a byte that ComposePixel leaves unwritten
    // fails even where black is the right answer.
    std::uint8_t d[3] = {7, 7, 7};
    ComposePixel(c.Bar, c.Trail, c.Background, d);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(int{d[i]}, int{c.Expected[i]}) << "byte " << i;

    // The same pixel through the whole-frame pass.
    TVisLayer bars(1, 1), trails(1, 1);
    bars.Pixels[0] = c.Bar;
    trails.Pixels[0] = c.Trail;
    plat::Bitmap24 background(1, 1), screen(1, 1);
    std::copy(c.Background, c.Background + 3, background.Row(0));
    cantix::ComposeFrame(bars, trails, background, screen, 1, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(int{screen.Row(0)[i]}, int{c.Expected[i]}) << "byte " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, ComposeRules, testing::ValuesIn(ComposeCases),
                         [](const testing::TestParamInfo<ComposeCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "front bar covers all" turns into front_bar_covers_all.
                             std::string name = info.param.Name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The step is taken from the seven opacity bits alone. For 0x85ABCDEF and step 10, opacity 5 stops
// at 0 and the word becomes 0x80ABCDEF; subtracting from the whole top byte would give 0x7B and
// lose the front flag.
TEST(FadeTrails, LowersOpacityOnlyAndNeverBelowZero) {
    struct Case {
        std::uint32_t Word;
        std::uint8_t Step;
        std::uint32_t Expected;
    };
    const Case cases[] = {
        {0x3F123456, 10, 0x35123456}, // opacity 63 - 10
        {0xBF123456, 10, 0xB5123456}, // the front flag stays
        {0x85ABCDEF, 10, 0x80ABCDEF}, // step above the opacity: 0
        {0x80ABCDEF, 10, 0x80ABCDEF}, // opacity 0 left alone
        {0x00ABCDEF, 255, 0x00ABCDEF}, {0x7F000001, 127, 0x00000001}, {0x7F000001, 0, 0x7F000001},
    };
    for (const Case& c : cases) {
        TVisLayer layer(1, 1);
        layer.Pixels[0] = c.Word;
        cantix::FadeTrails(layer, c.Step);
        EXPECT_EQ(layer.Pixels[0], c.Expected)
            << std::hex << c.Word << " step " << std::dec << int{c.Step};
        // The single-word form must agree with the layer pass on the same input.
        EXPECT_EQ(cantix::FadeWord(c.Word, c.Step), c.Expected);
    }
}

// Each byte is lowered on its own and stops at 0: with amount 12, 11 gives 0 where plain byte
// arithmetic would wrap to 255, and 13 gives 1.
TEST(DarkenBitmap, SubtractsWithoutWrapping) {
    plat::Bitmap24 b(2, 1);
    const std::uint8_t bytes[6] = {0, 11, 12, 13, 200, 255};
    std::copy(bytes, bytes + 6, b.Row(0));
    // The arguments after the amount are height, then width, the reverse of ComposeFrame.
    cantix::DarkenBitmap(b, 12, 1, 2);
    const std::uint8_t expected[6] = {0, 0, 0, 1, 188, 243};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(int{b.Row(0)[i]}, int{expected[i]}) << "byte " << i;
}

// Random surfaces that reach every compose rule: front flags, opacities 0
// and above, black and lit colours in all layers.
struct Surfaces {
    // Sparse: most bar words zero and most trail words spent (colour kept,
    // opacity 0, not in front), as in the idle parts of a real frame.
    Surfaces(int w, int h, std::mt19937& rng, bool sparse = false)
        : Bars(w, h), Trails(w, h), Background(w, h), Screen(w, h) {
        std::uniform_int_distribution<std::uint32_t> any;
        // Separate bit pairs of r make each of the three cuts in about one word of four,
        // independently, so a word can lose its colour yet keep its front flag and opacity.
        const auto word = [&] {
            const std::uint32_t r = any(rng);
            std::uint32_t v = any(rng);
            if ((r & 3) == 0) v &= 0xFF000000;  // no colour
            if ((r & 12) == 0) v &= 0x80FFFFFF; // opacity 0
            if ((r & 48) == 0) v = 0;
            return v;
        };
        // When sparse, about one bar word in 97 is still drawn, so idle runs are broken at
        // irregular places.
        for (auto& p : Bars.Pixels)
            p = sparse && any(rng) % 97 != 0 ? 0 : word();
        for (auto& p : Trails.Pixels) {
            p = word();
            // About one trail word in 89 keeps its flag and opacity; the others keep only their
            // colour.
            if (sparse && any(rng) % 89 != 0) p &= cantix::LayerColourMask;
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t r = any(rng);
                std::uint8_t* s = Background.Row(y) + 3 * x;
                // Half the pixels are black. In the others green and red are each dropped half the
                // time, so many are lit in a single channel, and a test for black that overlooks a
                // channel shows up.
                if (r & 1) {
                    s[0] = s[1] = s[2] = 0;
                } else {
                    s[0] = static_cast<std::uint8_t>(r >> 8);
                    s[1] = static_cast<std::uint8_t>((r & 2) ? 0 : r >> 16);
                    s[2] = static_cast<std::uint8_t>((r & 4) ? 0 : r >> 24);
                }
            }
        }
        Screen = Background; // anything: every pass rewrites it
    }
    TVisLayer Bars, Trails;
    plat::Bitmap24 Background, Screen;
};

// Compares Width() * 3 bytes of each row and stops at the first difference; byte 7 of a row is
// reported as pixel 2, byte 1. The fatal assertions leave only this helper, so the calling test
// goes on.
void ExpectSameBitmap(const plat::Bitmap24& a, const plat::Bitmap24& b, const char* what) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int i = 0; i < a.Width() * 3; ++i)
            ASSERT_EQ(int{a.Row(y)[i]}, int{b.Row(y)[i]})
                << what << " at pixel (" << i / 3 << ", " << y << ") byte " << i % 3;
}

class Kernels : public testing::TestWithParam<KernelLevel> {
protected:
    // A skip in SetUp keeps the test body from running, so instructions the processor lacks are
    // never executed.
    void SetUp() override {
        if (!cantix::KernelLevelSupported(GetParam())) GTEST_SKIP() << "not on this processor";
    }
};

TEST_P(Kernels, FusedRowEqualsThePlainPasses) {
    const cantix::PassKernels& k = cantix::KernelsFor(GetParam());
    // Guards against a different level being handed back, which would let the test pass without
    // touching the kernels it is named for.
    ASSERT_EQ(k.Level, GetParam());
    std::mt19937 rng(1234);
    // Widths of 15, 16, 17, 33 and 47 fall on and beside multiples of 16, where a kernel passes
    // from whole blocks to its tail; 1 and 3 are nearly all tail.
    const int sizes[][2] = {{1, 1},  {3, 7},  {15, 2},    {16, 3},  {17, 5},
                            {33, 9}, {47, 4}, {275, 116}, {1021, 3}};
    // 0 changes nothing, 127 empties the fullest trail, and 200 is above any opacity and must
    // still stop at 0.
    const std::uint8_t steps[] = {0, 1, 10, 63, 127, 200};
    for (const auto& size : sizes) {
        for (const std::uint8_t step : steps) {
            for (const bool sparse : {false, true}) {
                Surfaces plain(size[0], size[1], rng, sparse);
                // Copied before any pass runs, so both sides start from the same pixels.
                Surfaces fast = plain;
                // The order matters: the screen is composed from trails already faded and from the
                // background before it is darkened. FusedRow has to give the same result in one
                // walk over the row.
                cantix::FadeTrails(plain.Trails, step);
                cantix::ComposeFrame(plain.Bars, plain.Trails, plain.Background, plain.Screen,
                                     size[0], size[1]);
                cantix::DarkenBitmap(plain.Background, 16, size[1], size[0]);
                for (int y = 0; y < size[1]; ++y)
                    k.FusedRow(fast.Trails.Row(y), fast.Bars.Row(y), fast.Background.Row(y),
                               fast.Screen.Row(y), size[0], step, 16);
                SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]) + " step " +
                             std::to_string(step) + (sparse ? " sparse" : ""));
                ASSERT_EQ(plain.Trails.Pixels, fast.Trails.Pixels);
                ExpectSameBitmap(plain.Screen, fast.Screen, "screen");
                ExpectSameBitmap(plain.Background, fast.Background, "background");
            }
        }
    }
}

TEST_P(Kernels, DarkenRowEqualsThePlainPass) {
    const cantix::PassKernels& k = cantix::KernelsFor(GetParam());
    std::mt19937 rng(99);
    for (const int amount : {0, 1, 12, 16, 255}) {
        // DarkenRow counts bytes, not pixels, so these widths give runs of 3, 15, 33, 192 and 999
        // bytes.
        for (const int width : {1, 5, 11, 64, 333}) {
            Surfaces s(width, 3, rng);
            plat::Bitmap24 fast = s.Background;
            cantix::DarkenBitmap(s.Background, amount, 3, width);
            for (int y = 0; y < 3; ++y)
                k.DarkenRow(fast.Row(y), width * 3, static_cast<std::uint8_t>(amount));
            SCOPED_TRACE("amount " + std::to_string(amount) + " width " + std::to_string(width));
            ExpectSameBitmap(s.Background, fast, "darkened");
        }
    }
}

// Where no bar is drawn and every trail word is spent and not in front, the
// background kernel gives what all three plain passes give, at every width
// in bytes (so every tail of the SIMD forms is reached).
TEST_P(Kernels, ShowBackgroundEqualsThePlainPassesOverSpentTrails) {
    const cantix::PassKernels& k = cantix::KernelsFor(GetParam());
    std::mt19937 rng(5);
    for (const int width : {1, 5, 10, 11, 16, 21, 32, 43, 64, 275}) {
        Surfaces plain(width, 3, rng);
        for (auto& p : plain.Bars.Pixels)
            p = 0;
        // Clears the flag and the opacity but keeps the colour. Such a trail adds nothing over
        // black, so the screen is simply the background.
        for (auto& p : plain.Trails.Pixels)
            p &= cantix::LayerColourMask;
        Surfaces fast = plain;
        cantix::FadeTrails(plain.Trails, 10);
        cantix::ComposeFrame(plain.Bars, plain.Trails, plain.Background, plain.Screen, width, 3);
        cantix::DarkenBitmap(plain.Background, 16, 3, width);
        for (int y = 0; y < 3; ++y)
            k.ShowBackground(fast.Background.Row(y), fast.Screen.Row(y), 3 * width, 16);
        SCOPED_TRACE("width " + std::to_string(width));
        // The kernel is given no trails, so this holds only if the fade left every spent word as
        // it was.
        ASSERT_EQ(plain.Trails.Pixels, fast.Trails.Pixels);
        ExpectSameBitmap(plain.Screen, fast.Screen, "screen");
        ExpectSameBitmap(plain.Background, fast.Background, "background");
    }
}

// The kernels over a run of rows, as the tiled frame calls them: a block
// inside the surfaces, each row changed as the row kernel changes it and
// nothing outside the block; a bar stride of 0 over one row of zero words
// reads as a bar layer of zero words.
TEST_P(Kernels, RowsKernelsEqualTheRowKernelOnEveryRowOfTheBlock) {
    const cantix::PassKernels& k = cantix::KernelsFor(GetParam());
    std::mt19937 rng(77);
    // The fused block covers columns 5 to 41 of rows 2 to 5, and the background block the 20
    // columns from 42 to 61. Columns 62 to 69 and the rows above and below must stay as they were.
    const int w = 70, h = 9, x0 = 5, y0 = 2, n = 37, rows = 4;
    for (const bool zeroBars : {false, true}) {
        Surfaces rowWise(w, h, rng, true);
        if (zeroBars)
            for (auto& p : rowWise.Bars.Pixels)
                p = 0;
        Surfaces together = rowWise;
        // One row of n words is enough, since a stride of 0 makes the kernel read it again for
        // every row.
        const std::vector<std::uint32_t> noBars(static_cast<std::size_t>(n), 0);
        for (int y = y0; y < y0 + rows; ++y) {
            k.FusedRow(rowWise.Trails.Row(y) + x0, rowWise.Bars.Row(y) + x0,
                       rowWise.Background.Row(y) + 3 * x0, rowWise.Screen.Row(y) + 3 * x0, n, 10,
                       16);
            k.ShowBackground(rowWise.Background.Row(y) + 3 * (x0 + n),
                             rowWise.Screen.Row(y) + 3 * (x0 + n), 3 * 20, 16);
        }
        // Layer strides are given in words, here w, and bitmap strides come from Stride(); each
        // pointer already stands at the block's first pixel.
        k.FusedRows(together.Trails.Row(y0) + x0, w,
                    zeroBars ? noBars.data() : together.Bars.Row(y0) + x0, zeroBars ? 0 : w,
                    together.Background.Row(y0) + 3 * x0, together.Background.Stride(),
                    together.Screen.Row(y0) + 3 * x0, together.Screen.Stride(), n, rows, 10, 16);
        k.ShowBackgroundRows(together.Background.Row(y0) + 3 * (x0 + n),
                             together.Background.Stride(), together.Screen.Row(y0) + 3 * (x0 + n),
                             together.Screen.Stride(), 3 * 20, rows, 16);
        SCOPED_TRACE(zeroBars ? "zero bar row" : "bar layer");
        // Whole surfaces are compared, not just the block, so a write past its edges fails too.
        ASSERT_EQ(rowWise.Trails.Pixels, together.Trails.Pixels);
        ExpectSameBitmap(rowWise.Screen, together.Screen, "screen");
        ExpectSameBitmap(rowWise.Background, together.Background, "background");
    }
}

std::string LevelName(const testing::TestParamInfo<KernelLevel>& info) {
    switch (info.param) {
    case KernelLevel::Portable:
        return "Portable";
    case KernelLevel::Ssse3:
        return "Ssse3";
    case KernelLevel::Avx2:
        return "Avx2";
    }
    // Reached only by a level without a case above. Each new level needs its own case, as two
    // named Unknown would clash as test names.
    return "Unknown";
}

// All levels are listed on every machine; those the processor cannot run appear as skipped.
INSTANTIATE_TEST_SUITE_P(Levels, Kernels,
                         testing::Values(KernelLevel::Portable, KernelLevel::Ssse3,
                                         KernelLevel::Avx2),
                         LevelName);

} // namespace
