// What every text backend gives the same way, run on each: widths that add
// up, opaque output that fills its band and draws inside it, clipping that
// only cuts, transparent output that keeps the rest, and the canvas's text
// background. A backend's own tests hold it to more (the simulation to exact
// pixels, GDI to the fonts' tables).
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/text.h"
#include "support/pixels.h"

namespace {

using test::Count;
using test::Filled;

using plat::Bitmap24;
using plat::Color;
using plat::FontSpec;
using plat::Rect;
using plat::Rgb;
using plat::TextEngine;

using namespace test::text;
using test::Font;

// Doubling the text must exactly double the width, so no rounding or spacing may creep in where
// the two halves join.
TEST(TextContract, WidthsAddUpAndStylesChangeThem) {
    TextEngine engine;
    const auto f = Font("Arial", 20);
    const int hello = engine.TextExtent(f, "Hello").Width;
    EXPECT_GT(hello, 0);
    EXPECT_EQ(engine.TextExtent(f, "HelloHello").Width, 2 * hello);
    EXPECT_EQ(engine.TextExtent(f, "").Width, 0);
    // Empty text has no width but keeps the full line height, so a blank line still takes its
    // space.
    EXPECT_EQ(engine.TextExtent(f, "").Height, engine.Metrics(f).Height());
    EXPECT_GT(engine.TextExtent(Font("Arial", 20, plat::fsBold), "Hello").Width, hello);
    EXPECT_GT(engine.TextExtent(Font("Arial", 30), "Hello").Width, hello);
}

TEST(TextContract, OpaqueOutputFillsTheBandAndDrawsInsideIt) {
    TextEngine engine;
    const auto f = Font("Arial", 12);
    const int h = engine.Metrics(f).Height();
    // The starts are at the band's left edge, inside it, where the 40 columns before the text must
    // still be filled, and left of it, where the text is cut.
    for (int x : {0, 40, -30}) {
        Bitmap24 b = Filled(160, 60, Sentinel);
        const Rect band{0, 20, 160, 20 + h};
        engine.TextRect(b, f, band, x, band.Top, "A lyric line wider than its band, cut", &Band);
        // With no sentinel left inside the band, this count over the whole bitmap means that
        // exactly the h rows of the band were written.
        EXPECT_EQ(Count(b, Sentinel, b.Bounds()), 160 * (60 - h)) << "outside the band, x " << x;
        EXPECT_EQ(Count(b, Sentinel, band), 0) << "the band is covered, x " << x;
        EXPECT_GT(Count(b, Ink, band), 20) << "glyphs in the font colour, x " << x;
        EXPECT_GT(Count(b, Band, band), 160 * h / 2) << "background around them, x " << x;
    }
}

TEST(TextContract, ClippingCutsWithoutMovingGlyphs) {
    TextEngine engine;
    const std::string text = "Clipped text is cut at the edges";
    const auto f = Font("Arial", 20);
    const int h = engine.Metrics(f).Height();
    // The uncut drawing is the reference: every clipped drawing must match it pixel for pixel
    // inside its clip.
    Bitmap24 whole = Filled(240, h + 20, Band);
    engine.TextRect(whole, f, whole.Bounds(), -15, 10, text, &Band);
    // The clips cut columns, cut rows through the glyphs, reach past the bitmap, and span the
    // whole int range, where Right - Left would overflow.
    for (const Rect& clip : {Rect{30, 0, 120, h + 20}, Rect{0, 14, 240, 10 + h / 2},
                             Rect{-50, -50, 60, 300}, Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}}) {
        Bitmap24 cut = Filled(240, h + 20, Sentinel);
        engine.TextRect(cut, f, clip, -15, 10, text, &Band);
        for (int y = 0; y < h + 20; ++y)
            for (int x = 0; x < 240; ++x) {
                // Right and Bottom are exclusive: a clip from 30 to 120 covers columns 30 to 119.
                const bool in =
                    x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
                ASSERT_EQ(cut.Pixel(x, y), in ? whole.Pixel(x, y) : Sentinel)
                    << "at (" << x << ", " << y << ")";
            }
    }
}

TEST(TextContract, TransparentOutputAndFarPositionsKeepTheRest) {
    TextEngine engine;
    Bitmap24 b = Filled(100, 30, Sentinel);
    // A null background makes the output transparent, so pixels between the glyphs keep the
    // sentinel.
    engine.TextAt(b, Font("Arial", 12), 2, 2, "Caption", nullptr);
    // Glyphs are found by their coverage: a backend may smooth their edges.
    const int ink = test::CountCovered(b, Sentinel, Ink, b.Bounds());
    EXPECT_GT(ink, 20);
    EXPECT_LT(test::CountCovered(b, Sentinel, Ink, b.Bounds(), 1), 3 * ink)
        << "smoothing touches only the edges of the glyphs";
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            ASSERT_GE(test::Coverage(b.Pixel(x, y), Sentinel, Ink), 0)
                << "only glyph pixels change, and only towards the ink, at " << test::Where(x, y);

    // Only x is extreme; y 3 would still reach the clip. Adding a width or offset to such an x
    // could overflow and bring glyphs back into view.
    for (int distant : {INT_MIN, INT_MAX, -(1 << 28)}) {
        Bitmap24 c = Filled(50, 20, Sentinel);
        engine.TextRect(c, Font("Arial", 10), Rect{5, 5, 45, 15}, distant, 3, "far", &Band);
        // The clip is 40 by 10, so 400 pixels must be pure background, with no glyph among them,
        // and the other 600 stay untouched.
        EXPECT_EQ(Count(c, Band, c.Bounds()), 40 * 10) << distant;
        EXPECT_EQ(Count(c, Sentinel, c.Bounds()), 50 * 20 - 40 * 10) << distant;
    }
}

TEST(TextContract, CanvasTextUsesTheTextBackground) {
    TextEngine engine;
    Bitmap24 b = Filled(120, 40, Sentinel);
    plat::Canvas canvas(b, engine);
    canvas.SetFont(Font("Arial", 12));
    // The brush gets a colour of its own, so the last check can tell whether the text was filled
    // with it instead of the text background.
    canvas.SetBrushColor(Rgb(0, 80, 0));
    canvas.SetTextBackground(Band);
    const int h = canvas.TextHeight("Line");
    canvas.TextRect(Rect{0, 10, 120, 10 + h}, 3, 10, "Line");
    // The rectangle is one text height tall, so 40 - h full rows keep the sentinel.
    EXPECT_EQ(Count(b, Sentinel, b.Bounds()), 120 * (40 - h));
    EXPECT_GT(Count(b, Band, b.Bounds()), 120 * h / 2);
    EXPECT_EQ(Count(b, Rgb(0, 80, 0), b.Bounds()), 0);
}

} // namespace
