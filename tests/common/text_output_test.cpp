// Text output on either backend: opaque output over a band is the band filled
// in the background colour followed by transparent output clipped to it. The
// lyric painter relies on this when it fills a run of bands once and draws
// their texts transparently.
#include <gtest/gtest.h>

#include <string>

#include "platform/bitmap.h"
#include "platform/text.h"
#include "support/pixels.h"

namespace {

using plat::Bitmap24;
using plat::Color;
using plat::Rect;
using plat::Rgb;

TEST(TextOutput, OpaqueEqualsFillThenTransparentInsideTheClip) {
    struct Case {
        const char* Name;
        std::string Font;
        int Points, Style;
        Rect Clip;
        int X, Y;
    };
    const std::string text = "Quick \xe9 jumps, W\xe6ll?";
    const Case cases[] = {
        {"plain, whole cell", "Arial", 12, 0, Rect{0, 10, 300, 40}, 4, 12},
        {"bold, cut on both sides", "Arial", 20, plat::fsBold, Rect{30, 15, 120, 35}, -10, 8},
        {"italic underline, left of the clip", "Times New Roman", 16,
         plat::fsItalic | plat::fsUnderline, Rect{0, 0, 90, 60}, -40, 20},
        {"strikeout, cut at the bottom", "Courier New", 14, plat::fsStrikeOut, Rect{0, 0, 300, 25},
         10, 12},
    };
    constexpr Color paper = Rgb(9, 99, 199);
    constexpr Color band = Rgb(64, 0, 64);
    plat::TextEngine engine;
    for (const Case& c : cases) {
        const plat::FontSpec font = test::Font(c.Font, c.Points, c.Style, Rgb(255, 255, 0));
        Bitmap24 opaque = test::Filled(300, 60, paper);
        engine.TextRect(opaque, font, c.Clip, c.X, c.Y, text, &band);
        Bitmap24 twoSteps = test::Filled(300, 60, paper);
        twoSteps.FillRect(c.Clip, band);
        engine.TextRect(twoSteps, font, c.Clip, c.X, c.Y, text, nullptr);
        int mismatches = 0, inked = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 300; ++x) {
                mismatches += opaque.Pixel(x, y) != twoSteps.Pixel(x, y);
                inked += opaque.Pixel(x, y) != paper && opaque.Pixel(x, y) != band;
            }
        EXPECT_EQ(mismatches, 0) << c.Name;
        EXPECT_GT(inked, 0) << c.Name << ": the text shows";
    }
}

} // namespace
