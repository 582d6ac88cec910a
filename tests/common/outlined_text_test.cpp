// Outlined text on a transparent picture: the text engine's greyscale
// coverage mask, the outline grown around it, the shadow cast from it, and
// the picture's alpha (opaque text, a dark outline, nothing away from it).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/layered_window.h"
#include "platform/text.h"
#include "viewer/outlined_text.h"

namespace {

using cantix::TOutlinedText;
using cantix::TOutlineStyle;

plat::FontSpec Font() {
    plat::FontSpec f;
    f.Name = "Arial";
    f.Size = 24; // 32 pixels
    f.Style = plat::fsBold;
    f.FontColor = plat::Rgb(200, 30, 40); // the mask ignores the colour
    return f;
}

TEST(TextMask, IsGreyscaleCoverageOfTheGlyphsWithRoomAround) {
    auto& engine = plat::TextEngine::Shared();
    const plat::CoverageMask mask = engine.TextMask(Font(), "HOW");
    const plat::Size cell = engine.TextExtent(Font(), "HOW");
    ASSERT_GT(mask.Origin.X, 0);
    EXPECT_EQ(mask.Width, cell.Width + 2 * mask.Origin.X);
    EXPECT_EQ(mask.Height, cell.Height + 2 * mask.Origin.Y);
    int solid = 0, partial = 0;
    for (std::uint8_t a : mask.Alpha) {
        solid += a == 255 ? 1 : 0;
        partial += a > 0 && a < 255 ? 1 : 0;
    }
    EXPECT_GT(solid, 100) << "the stems are fully covered";
    EXPECT_GT(partial, 20) << "the curves of O and W are smoothed in grey";
    // The padding holds no ink of an upright font.
    for (int y = 0; y < mask.Height; ++y)
        for (int x = 0; x < mask.Origin.X / 2; ++x)
            ASSERT_EQ(mask.At(x, y), 0) << x << "," << y;
    // The colour of the font does not change the coverage.
    plat::FontSpec other = Font();
    other.FontColor = plat::Rgb(0, 0, 0);
    EXPECT_EQ(engine.TextMask(other, "HOW").Alpha, mask.Alpha);
    // Cut at the width asked for.
    EXPECT_EQ(engine.TextMask(Font(), "HOW", plat::TextEncoding::Ansi, 20).Width, 20);
}

TEST(OutlinedText, GrowSquareAndBoxBlurActOnTheirWindows) {
    // One inked pixel in the middle of a 7 x 7 plane.
    std::vector<std::uint8_t> plane(49, 0);
    plane[3 * 7 + 3] = 255;
    cantix::GrowSquare(plane, 7, 7, 1);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(plane[static_cast<size_t>(y * 7 + x)],
                      std::abs(x - 3) <= 1 && std::abs(y - 3) <= 1 ? 255 : 0)
                << x << "," << y;
    // A 3 x 3 block blurred by a 3 x 3 box: full in its middle, 4/9 at its
    // corners' corners, 1/9 where only a corner reaches.
    cantix::BoxBlur(plane, 7, 7, 1);
    EXPECT_EQ(plane[3 * 7 + 3], 255);
    EXPECT_EQ(plane[2 * 7 + 2], (255 * 4 + 4) / 9);
    EXPECT_EQ(plane[1 * 7 + 1], (255 + 4) / 9);
    EXPECT_EQ(plane[0], 0);
    // The blur keeps the ink's sum away from the edges.
    int sum = 0;
    for (std::uint8_t v : plane)
        sum += v;
    EXPECT_NEAR(sum, 9 * 255, 9);
}

struct Outlined {
    static constexpr int W = 220, H = 90;
    static constexpr plat::Color Ink = plat::Rgb(255, 220, 0);
    TOutlineStyle style = TOutlineStyle::ForFontPixels(32);
    plat::CoverageMask mask = plat::TextEngine::Shared().TextMask(Font(), "HI");
    TOutlinedText layers{W, H};
    plat::Picture32 picture{W, H};
    Outlined() {
        layers.Stamp(mask, 20, 20);
        layers.BuildHalo(style, plat::Rect{20 - mask.Origin.X, 20 - mask.Origin.Y,
                                           20 - mask.Origin.X + mask.Width,
                                           20 - mask.Origin.Y + mask.Height});
        layers.ColourInto(picture, 0, H, 0, W, W, Ink, Ink);
        Measure();
    }
    // The ink's coverage at a picture point.
    int Cover(int x, int y) const {
        const int mx = x - 20 + mask.Origin.X, my = y - 20 + mask.Origin.Y;
        return mx >= 0 && my >= 0 && mx < mask.Width && my < mask.Height ? mask.At(mx, my) : 0;
    }
    // Distance in the square metric to the nearest inked pixel (solid: fully
    // inked), up to the halo's reach and one more.
    int Distance(int x, int y, bool solid = false) const {
        return (solid ? toSolid : toInk)[static_cast<size_t>(y * W + x)];
    }
    std::vector<int> toInk, toSolid;
    void Measure() {
        const int limit = style.Reach() + 1;
        toInk.assign(W * H, limit);
        toSolid.assign(W * H, limit);
        for (int j = 0; j < H; ++j)
            for (int i = 0; i < W; ++i) {
                const int c = Cover(i, j);
                if (c == 0) continue;
                for (int y = std::max(0, j - limit); y < std::min(H, j + limit + 1); ++y)
                    for (int x = std::max(0, i - limit); x < std::min(W, i + limit + 1); ++x) {
                        const int d = std::max(std::abs(x - i), std::abs(y - j));
                        int& ink = toInk[static_cast<size_t>(y * W + x)];
                        ink = std::min(ink, d);
                        if (c == 255) {
                            int& s = toSolid[static_cast<size_t>(y * W + x)];
                            s = std::min(s, d);
                        }
                    }
            }
    }
};

TEST(OutlinedText, TextIsOpaqueInItsColourWithADarkOutlineAndTransparentElsewhere) {
    Outlined o;
    int text = 0, outline = 0, far = 0;
    for (int y = 0; y < Outlined::H; ++y)
        for (int x = 0; x < Outlined::W; ++x) {
            const std::uint32_t p = o.picture.At(x, y);
            if (o.Cover(x, y) == 255) {
                // Inside the glyphs: exactly the ink, fully opaque.
                ASSERT_EQ(p, plat::Premultiplied(255, 220, 0, 255)) << x << "," << y;
                ++text;
                continue;
            }
            if (o.Cover(x, y) > 0) continue; // the glyphs' smoothed edge
            const int d = o.Distance(x, y);
            if (o.Distance(x, y, true) <= o.style.Outline) {
                // The outline: opaque enough to read, and dark.
                EXPECT_GE(plat::AlphaOf(p), 200) << x << "," << y;
                EXPECT_LE(plat::PremulRedOf(p), o.style.OutlineGrey) << x << "," << y;
                EXPECT_LE(plat::PremulGreenOf(p), o.style.OutlineGrey) << x << "," << y;
                ++outline;
            } else if (d <= o.style.Outline) {
                continue; // the outline's smoothed edge, grown from the glyphs'
            } else if (d > o.style.Reach()) {
                // Beyond everything the halo reaches: the background shows.
                ASSERT_EQ(p, 0u) << x << "," << y;
                ++far;
            } else {
                // The shadow alone: at most its own alpha, never coloured.
                EXPECT_LE(plat::AlphaOf(p), o.style.ShadowAlpha) << x << "," << y;
                EXPECT_LE(plat::PremulRedOf(p), o.style.OutlineGrey) << x << "," << y;
            }
        }
    EXPECT_GT(text, 100);
    EXPECT_GT(outline, 100);
    EXPECT_GT(far, 5000);
}

TEST(OutlinedText, TheShadowFallsBelowAndRightOfTheText) {
    Outlined o;
    // Sum of alpha outside the outline, right of and below the ink against
    // left of and above it.
    long long belowRight = 0, aboveLeft = 0;
    for (int y = 0; y < Outlined::H; ++y)
        for (int x = 0; x < Outlined::W; ++x) {
            if (o.Distance(x, y) <= o.style.Outline) continue;
            const int a = plat::AlphaOf(o.picture.At(x, y));
            // The nearest ink lies on one side or the other.
            bool right = false, left = false;
            for (int k = 1; k <= o.style.Reach(); ++k) {
                left = left || o.Cover(x - k, y - k) > 0;
                right = right || o.Cover(x + k, y + k) > 0;
            }
            if (left && !right) belowRight += a;
            if (right && !left) aboveLeft += a;
        }
    EXPECT_GT(belowRight, 4 * aboveLeft + 1000);
}

TEST(OutlinedText, ColoursSplitAtTheBorderOnlyInTheColumnsAsked) {
    Outlined o;
    const plat::Picture32 whole = o.picture;
    const plat::Color sung = plat::Rgb(255, 255, 255), rest = plat::Rgb(0, 255, 0);
    // Only columns 40..60 are redrawn, split at 50.
    o.layers.ColourInto(o.picture, 0, Outlined::H, 40, 60, 50, sung, rest);
    for (int y = 0; y < Outlined::H; ++y)
        for (int x = 0; x < Outlined::W; ++x) {
            const std::uint32_t p = o.picture.At(x, y);
            if (x < 40 || x >= 60) {
                ASSERT_EQ(p, whole.At(x, y)) << x << "," << y;
            } else if (o.Cover(x, y) == 255) {
                ASSERT_EQ(p, x < 50 ? 0xFFFFFFFFu : plat::Premultiplied(0, 255, 0, 255))
                    << x << "," << y;
            } else {
                ASSERT_EQ(plat::AlphaOf(p), plat::AlphaOf(whole.At(x, y))) << x << "," << y;
            }
        }
}

} // namespace
