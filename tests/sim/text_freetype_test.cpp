// Text in the simulation: GDI's measures from the fonts' own tables, the
// mapping of Windows font names, clipped opaque output, the code page, the
// style bits and the glyph cache.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// The sizes are compared first, since the loop takes its limits from the first bitmap and would
// read outside a smaller second one.
bool SamePixels(const Bitmap24& a, const Bitmap24& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

// The installed file of a family, found through fontconfig independently of
// the engine, and its Windows ascent and descent.
struct FontFile {
    std::string Path;
    // These values are in font units, not pixels, and stay 0 if the font file could not be found
    // or opened.
    int UnitsPerEm = 0;
    int WinAscent = 0;
    int WinDescent = 0;
};

// Asks fontconfig for the file and FreeType for its tables without going through the engine, so
// that the expected measures do not come from the code under test.
FontFile FindFamily(const char* family) {
    FontFile out;
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    // Fontconfig expects both substitutions to be applied to a pattern before it is matched.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* file = nullptr;
    // The string belongs to the matched pattern, so it is copied into Path before the pattern is
    // destroyed below.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        out.Path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);

    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (!out.Path.empty() && FT_Init_FreeType(&lib) == 0) {
        if (FT_New_Face(lib, out.Path.c_str(), 0, &face) == 0) {
            out.UnitsPerEm = face->units_per_EM;
            // The table may be absent, which gives a null pointer and leaves both measures at 0.
            // It belongs to the face and has to be read before the face is released.
            if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
                out.WinAscent = os2->usWinAscent;
                out.WinDescent = os2->usWinDescent;
            }
            FT_Done_Face(face);
        }
        FT_Done_FreeType(lib);
    }
    return out;
}

// --- metrics ------------------------------------------------------------------------

TEST(TextMetrics, HeightIsTheWindowsAscentPlusDescentAtTheEm) {
    const FontFile sans = FindFamily("Liberation Sans");
    ASSERT_FALSE(sans.Path.empty()) << "fonts-liberation is not installed";
    // The unit count divides the measures below, so a font that could not be read must stop the
    // test here.
    ASSERT_GT(sans.UnitsPerEm, 0);
    TextEngine engine;
    for (int points : {5, 8, 10, 11, 12, 20, 30}) {
        // A point is 96 / 72 pixels: Arial 30 pt has an em of 40 pixels.
        const double em = std::round(points * 96.0 / 72.0);
        // Ascent and descent are rounded separately and then added. Rounding their sum once could
        // differ by a pixel from the height expected here.
        const long ascent = std::lround(sans.WinAscent * em / sans.UnitsPerEm);
        const long descent = std::lround(sans.WinDescent * em / sans.UnitsPerEm);
        const auto metrics = engine.Metrics(Font("Arial", points));
        EXPECT_EQ(metrics.Ascent, ascent) << points << " pt";
        EXPECT_EQ(metrics.Descent, descent) << points << " pt";
        EXPECT_EQ(engine.TextExtent(Font("Arial", points), "Hg").Height, ascent + descent)
            << points << " pt";
    }
    // For 30 points the em is 40 pixels and the cell about 1.12 em high.
    EXPECT_NEAR(engine.TextExtent(Font("Arial", 30), "x").Height, 40 * 1.117, 1.5);
}

TEST(TextMetrics, EmptyTextHasNoWidthButTheFontsHeight) {
    TextEngine engine;
    const auto f = Font("Arial", 10);
    EXPECT_EQ(engine.TextExtent(f, "").Width, 0);
    // An empty text still has the height of a line, so a caller can lay out blank lines by
    // measuring them.
    EXPECT_EQ(engine.TextExtent(f, "").Height, engine.Metrics(f).Height());
}

TEST(TextMetrics, WidthIsTheSumOfWholePixelAdvancesWithoutKerning) {
    TextEngine engine;
    // Pairs a kerning layout would pull together.
    for (const char* text : {"AV", "To", "Wa", "LT", "ff", "r.", "Hello, World!"}) {
        const std::string s(text);
        for (const auto& f : {Font("Arial", 30), Font("Times New Roman", 11, plat::fsBold)}) {
            int sum = 0;
            // Each character is measured alone. Because every advance is a whole number of pixels,
            // the sum must match exactly and needs no tolerance.
            for (char c : s)
                sum += engine.TextExtent(f, std::string(1, c)).Width;
            EXPECT_EQ(engine.TextExtent(f, s).Width, sum) << '"' << s << "\" in " << f.Name;
        }
    }
}

TEST(TextMetrics, WidthsAgreeWithWhatGdiReportsForTheSameFont) {
    // Extents GDI gave (GetTextExtentPoint32A, 96 DPI) for Arial, which the
    // test system provides as Liberation Sans. See the fixture for how they
    // were taken.
    std::ifstream in(std::string(CANTIX_TEST_DATA) + "/text/gdi_extents_arial.txt");
    ASSERT_TRUE(in) << "fixture missing";
    TextEngine engine;
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        // Blank lines and lines that start with # hold no data.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int points = 0, style = 0, width = 0, height = 0;
        std::string hex;
        // A line holds the points, the style bits, the width and height to expect, and the text as
        // hexadecimal digits. The digits let the text contain spaces and bytes above 127 without
        // upsetting the split at white space.
        fields >> points >> style >> width >> height >> hex;
        std::string text;
        // Two digits make one byte, so 4869 becomes "Hi". The condition i + 1 < size keeps an odd
        // last digit from being read as a pair.
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        const auto extent = engine.TextExtent(Font("Arial", points, style), text);
        EXPECT_EQ(extent.Width, width) << line;
        EXPECT_EQ(extent.Height, height) << line;
        ++checked;
    }
    // Without this a file that holds only comments would pass with nothing compared.
    EXPECT_GT(checked, 0);
}

TEST(TextMetrics, OddSizesAreHeldToTheSupportedRange) {
    TextEngine engine;
    const auto smallest = engine.TextExtent(Font("Arial", plat::MinFontPoints), "Ag");
    const auto largest = engine.TextExtent(Font("Arial", plat::MaxFontPoints), "Ag");
    // Zero and negative sizes all measure like the smallest size. The lowest int also exposes
    // arithmetic that is done before the limit is applied, as the highest does in the check after
    // the loop.
    for (int points : {0, -5, INT_MIN})
        EXPECT_EQ(engine.TextExtent(Font("Arial", points), "Ag"), smallest) << points;
    EXPECT_EQ(engine.TextExtent(Font("Arial", INT_MAX), "Ag"), largest);
    // Makes sure that the upper limit still allows really large text and that the comparison above
    // is not between two small sizes.
    EXPECT_GT(largest.Height, 600);
}

// --- font names -----------------------------------------------------------------------

TEST(TextFonts, WindowsNamesUseTheirMetricCompatibleFonts) {
    struct Case {
        const char* Windows;
        const char* Installed;
    };
    // Names are matched without regard to case. An unknown name and an empty one both end at the
    // sans serif font, so a text is never left without a font.
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"MS Sans Serif", "Liberation Sans"},
        {"No Such Font At All", "Liberation Sans"},
        {"", "Liberation Sans"},
    };
    TextEngine engine;
    // The last byte is e acute in Windows-1252, so the comparison covers an accented letter as
    // well.
    const std::string sample = "The quick brown fox, 0123 \xE9";
    for (const Case& c : cases) {
        for (int style : {0, 1, 2, 3}) { // regular, bold, italic, both
            const auto windows = Font(c.Windows, 14, style);
            const auto installed = Font(c.Installed, 14, style);
            EXPECT_EQ(engine.TextExtent(windows, sample), engine.TextExtent(installed, sample))
                << c.Windows << " style " << style;
            // Equal extents could come from two different fonts with the same widths, so the drawn
            // pixels are compared too.
            Bitmap24 a = Filled(300, 30, Band), b = Filled(300, 30, Band);
            engine.TextAt(a, windows, 2, 2, sample, nullptr);
            engine.TextAt(b, installed, 2, 2, sample, nullptr);
            EXPECT_TRUE(SamePixels(a, b)) << c.Windows << " style " << style;
        }
    }
    // And the families really differ from each other.
    EXPECT_NE(engine.TextExtent(Font("Times New Roman", 14), sample),
              engine.TextExtent(Font("Courier New", 14), sample));
    // If every name led to the same font, all the cases above would pass; these two checks rule
    // that out.
    EXPECT_NE(engine.TextExtent(Font("Arial", 14), sample),
              engine.TextExtent(Font("Courier New", 14), sample));
}

TEST(TextFonts, InstalledFamiliesAreUsedByTheirOwnName) {
    TextEngine engine;
    const std::string sample = "Installed families";
    // An unknown name falls back to Liberation Sans. A different extent shows that this family was
    // found by its name and did not take that way out.
    EXPECT_NE(engine.TextExtent(Font("DejaVu Sans", 12), sample),
              engine.TextExtent(Font("Liberation Sans", 12), sample));
}

// --- output -----------------------------------------------------------------------------

struct BandCase {
    const char* Name;
    // The left end of the text in the bitmap. It may be negative, which pushes the start of the
    // text out of view.
    int X;
    std::string Text;
};

TEST(TextOutput, OpaqueOutputFillsTheBandAndDrawsOnlyInsideIt) {
    TextEngine engine;
    const auto f = Font("Arial", 12);
    // The band is made exactly as high as a line, so the text's own cell reaches its top and
    // bottom edges.
    const int h = engine.Metrics(f).Height();
    const BandCase cases[] = {
        {"flush left", 0, "Lyric line"},
        {"centred", 40, "Lyric line"},
        {"overhanging both sides", -30, "A lyric line far wider than its band, cut at both ends"},
        {"empty", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Bitmap24 b = Filled(160, 60, Sentinel);
        const Rect band{0, 20, 160, 20 + h};
        // The background colour is passed by pointer. Where the pointer is null, the text is drawn
        // over what is already there.
        engine.TextRect(b, f, band, c.X, band.Top, c.Text, &Band);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 160; ++x) {
                // Rows above and below the band must keep the starting colour exactly. Inside it a
                // pixel must be explainable as ink mixed over the band colour, and Coverage
                // answers below 0 if it is not.
                const Color p = b.Pixel(x, y);
                if (y < band.Top || y >= band.Bottom)
                    ASSERT_EQ(p, Sentinel) << "outside the band at (" << x << ", " << y << ")";
                else
                    ASSERT_GE(test::Coverage(p, Band, Ink), 0)
                        << "no blend of ink over the band at (" << x << ", " << y << ")";
            }
        // Counting the ink shows that glyphs were drawn at all, since a band with nothing but
        // background would pass the pixel checks above.
        const int ink = test::CountCovered(b, Band, Ink, band);
        if (c.Text.empty())
            EXPECT_EQ(ink, 0);
        else
            EXPECT_GT(ink, 20) << "the glyphs are drawn";
    }
}

TEST(TextOutput, BackgroundFillsExactlyTheClipRectangle) {
    TextEngine engine;
    // The clips lie inside the bitmap, across its top left corner, across its bottom right corner,
    // inverted with the left edge at 40 and the right at 30, and over the full range of int. The
    // inverted one must fill nothing. In the last one, right minus left does not fit in an int.
    const Rect clips[] = {{10, 5, 70, 25},
                          {-20, -20, 30, 10},
                          {50, 30, 200, 90},
                          {40, 10, 30, 20},
                          {INT_MIN, INT_MIN, INT_MAX, INT_MAX}};
    for (const Rect& clip : clips) {
        Bitmap24 b = Filled(100, 40, Sentinel);
        // Glyphs far away: only the background lands in the bitmap.
        engine.TextRect(b, Font("Arial", 10), clip, 5000, 5000, "text", &Band);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x) {
                // The right and bottom edges are outside: a clip from 10 to 70 fills columns 10 to
                // 69. For the inverted clip no column passes the test, so the whole bitmap is
                // expected untouched.
                const bool in =
                    x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
                ASSERT_EQ(b.Pixel(x, y), in ? Band : Sentinel)
                    << "at (" << x << ", " << y << ") for clip " << clip.Left << "," << clip.Top
                    << "," << clip.Right << "," << clip.Bottom;
            }
    }
}

// Clipping only cuts: inside the clip rectangle the glyphs are exactly those
// of the same text drawn without a clip.
TEST(TextOutput, ClippingCutsWithoutMovingGlyphs) {
    TextEngine engine;
    const std::string text = "Clipped text is cut at the edges of its rectangle";
    for (const auto& f : {Font("Arial", 30), Font("Times New Roman", 11, plat::fsItalic),
                          Font("Arial", 20, plat::fsBold | plat::fsUnderline)}) {
        // The bitmaps get 20 rows more than the line is high, which leaves 10 above the text and
        // 10 below it.
        const int h = engine.Metrics(f).Height();
        Bitmap24 whole = Filled(240, h + 20, Band);
        // The reference picture. The text starts 15 pixels left of the bitmap, so its first glyphs
        // are already cut, and each clipped picture below starts at the same place.
        engine.TextRect(whole, f, whole.Bounds(), -15, 10, text, &Band);
        // The whole bitmap, a range of columns, a range of rows that ends within the letters, a
        // single pixel, and the right end. Edges in the middle of glyphs would show a glyph that
        // moved or was dropped for being only partly visible.
        const Rect clips[] = {{0, 0, 240, h + 20},
                              {30, 0, 120, h + 20},
                              {0, 14, 240, 10 + h / 2},
                              {100, 18, 101, 19},
                              {200, 0, 240, h + 20}};
        for (const Rect& clip : clips) {
            // A different starting colour from that of the reference, so a pixel changed outside
            // the clip cannot pass for background.
            Bitmap24 cut = Filled(240, h + 20, Sentinel);
            engine.TextRect(cut, f, clip, -15, 10, text, &Band);
            for (int y = 0; y < h + 20; ++y)
                for (int x = 0; x < 240; ++x) {
                    const bool in =
                        x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
                    ASSERT_EQ(cut.Pixel(x, y), in ? whole.Pixel(x, y) : Sentinel)
                        << f.Name << " at (" << x << ", " << y << ")";
                }
        }
    }
}

TEST(TextOutput, TextWiderThanTheClipReachesItsRightEdge) {
    TextEngine engine;
    const auto f = Font("Arial", 12);
    const std::string text(200, 'W');
    // The test proves something only if the text is really wider than the clip.
    ASSERT_GT(engine.TextExtent(f, text).Width, 100);
    Bitmap24 b = Filled(120, 30, Sentinel);
    const Rect clip{0, 0, 100, 30};
    engine.TextRect(b, f, clip, 0, 5, text, &Band);
    // Looks for solid ink in the last ten columns before the edge, where it would be missing if
    // output stopped at the last glyph that fits whole.
    EXPECT_GT(Count(b, Ink, Rect{90, 0, 100, 30}), 0) << "glyphs run up to the cut";
    EXPECT_EQ(Count(b, Sentinel, Rect{100, 0, 120, 30}), 20 * 30) << "nothing beyond it";
}

TEST(TextOutput, WildPositionsAndLongTextsStayInside) {
    TextEngine engine;
    // Long enough that its width in pixels, added to a start near either end of the int range,
    // puts the arithmetic of positions to the test.
    const std::string longText(100000, 'm');
    struct Case {
        int X, Y;
    };
    for (Case c : {Case{INT_MIN, 0}, Case{INT_MAX, 0}, Case{0, INT_MIN}, Case{0, INT_MAX},
                   Case{-400000, 3}, Case{INT_MIN, INT_MIN}}) {
        Bitmap24 b = Filled(50, 20, Sentinel);
        engine.TextRect(b, Font("Arial", 10), Rect{5, 5, 45, 15}, c.X, c.Y, longText, &Band);
        // The clip of 40 by 10 pixels is filled wherever the text starts, so 1000 - 400 = 600
        // pixels keep the starting colour, even where no glyph comes near the bitmap.
        EXPECT_EQ(Count(b, Sentinel, b.Bounds()), 50 * 20 - 40 * 10) << c.X << "," << c.Y;
        // The same positions without a clip or a background. No pixel is checked afterwards; the
        // call only has to return.
        engine.TextAt(b, Font("Arial", 10), c.X, c.Y, longText, nullptr);
    }
    // A long text starting far to the left still shows its part that
    // reaches the bitmap.
    Bitmap24 b = Filled(50, 20, Band);
    const int w = engine.TextExtent(Font("Arial", 10), longText).Width;
    // Starting at 40 - w puts the end of the text at column 40, so only its last few glyphs fall
    // into the bitmap. Giving up on a text because it starts far outside would leave the picture
    // blank.
    engine.TextAt(b, Font("Arial", 10), 40 - w, 2, longText, nullptr);
    EXPECT_GT(Count(b, Ink, b.Bounds()), 0);
}

TEST(TextOutput, TransparentOutputLeavesTheBackgroundAlone) {
    TextEngine engine;
    Bitmap24 b = Filled(100, 30, Sentinel);
    engine.TextAt(b, Font("Arial", 12), 2, 2, "Caption", nullptr);
    EXPECT_GT(test::CountCovered(b, Sentinel, Ink, b.Bounds()), 20);
    // Every pixel is the background as it was, or ink blended over it.
    const int touched = test::CountCovered(b, Sentinel, Ink, b.Bounds(), 1);
    // The 3000 pixels must divide into untouched and blended ones with none left over, so a pixel
    // of any other colour makes the sum fail.
    EXPECT_EQ(Count(b, Sentinel, b.Bounds()), 100 * 30 - touched);

    const Color back = Rgb(9, 9, 9);
    Bitmap24 o = Filled(100, 30, Sentinel);
    engine.TextAt(o, Font("Arial", 12), 2, 2, "Caption", &back);
    const auto cell = engine.TextExtent(Font("Arial", 12), "Caption");
    // Background and blended pixels together must number the width times the height of the
    // measured text, so the opaque cell is neither smaller nor larger than TextExtent says.
    EXPECT_EQ(Count(o, back, b.Bounds()) + test::CountCovered(o, back, Ink, b.Bounds(), 1),
              cell.Width * cell.Height)
        << "an opaque cell covers the text's extent";
}

// Text is smoothed as Windows' standard font smoothing draws it: the edges of
// a glyph are the text colour blended into what lies below by the share of
// the pixel the glyph covers, whatever that is.
TEST(TextOutput, GlyphEdgesBlendTheInkIntoWhatLiesBelow) {
    TextEngine engine;
    const auto f = Font("Arial", 20);
    const Color other = Rgb(200, 40, 90);
    // The same text is drawn over two backgrounds. The share of ink worked out from each must
    // agree, which would not hold if the edges were mixed for one fixed background.
    Bitmap24 onBand = Filled(120, 40, Band), onOther = Filled(120, 40, other);
    engine.TextAt(onBand, f, 4, 4, "Oval", nullptr);
    engine.TextAt(onOther, f, 4, 4, "Oval", nullptr);
    int partial = 0, solid = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            // The share runs from 0 for pure background to 255 for pure ink, and a negative value
            // means that no share explains the colour.
            const int a = test::Coverage(onBand.Pixel(x, y), Band, Ink);
            const int b = test::Coverage(onOther.Pixel(x, y), other, Ink);
            ASSERT_GE(a, 0) << test::Where(x, y);
            ASSERT_GE(b, 0) << test::Where(x, y);
            // One share per pixel, on either background (within rounding).
            ASSERT_LE(std::abs(a - b), 3) << test::Where(x, y);
            // Each comparison adds 0 or 1. Counting both kinds rules out text without smoothing,
            // which has no partial pixels, and text so faint that it has no solid ones.
            partial += a > 0 && a < 255;
            solid += a == 255;
        }
    EXPECT_GT(solid, 40) << "stems are solid ink";
    EXPECT_GT(partial, 40) << "curves and edges are grey levels";
}

// --- code page and style bits ------------------------------------------------------------

TEST(TextCodePage, Windows1252BytesDrawTheirOwnGlyphs) {
    TextEngine engine;
    const auto f = Font("Arial", 20);
    // Draws a text at a fixed place on a fresh bitmap, so two pictures differ only by their
    // glyphs.
    auto picture = [&](const std::string& text) {
        Bitmap24 b = Filled(40, 40, Band);
        engine.TextAt(b, f, 5, 2, text, nullptr);
        return b;
    };
    struct Case {
        const char* Byte;
        const char* LookAlike; // the unaccented letter, or another sign
    };
    // A control character without a glyph of its own, which gives the picture of the missing-glyph
    // box to compare with.
    const Bitmap24 missing = picture("\x01");
    // The bytes 0x80, 0x93 and 0x99 are the euro sign, a curly quote and the trade mark sign in
    // Windows-1252, but control codes in Latin-1. They would fail if bytes were taken directly as
    // Unicode values.
    for (Case c : {Case{"\xE9", "e"}, Case{"\xC9", "E"}, Case{"\xFC", "u"}, Case{"\x80", "C"},
                   Case{"\x99", "T"}, Case{"\x93", "\""}, Case{"\xDF", "B"}}) {
        const Bitmap24 glyph = picture(c.Byte);
        EXPECT_GT(test::CountCovered(glyph, Band, Ink, glyph.Bounds()), 10)
            << int(static_cast<unsigned char>(*c.Byte));
        EXPECT_FALSE(SamePixels(glyph, picture(c.LookAlike)))
            << int(static_cast<unsigned char>(*c.Byte));
        EXPECT_FALSE(SamePixels(glyph, missing))
            << int(static_cast<unsigned char>(*c.Byte)) << " is not the missing-glyph box";
    }
    // The accent sits above the letter: e acute has ink in rows where e has none.
    const Bitmap24 e = picture("e"), eAcute = picture("\xE9");
    // Finds the first row in which the plain letter has solid ink, or 40, the height of the
    // bitmap, if there is none. The accent is then looked for strictly above that row.
    const int eTop = [&] {
        for (int y = 0; y < 40; ++y)
            if (Count(e, Ink, Rect{0, y, 40, y + 1})) return y;
        return 40;
    }();
    EXPECT_GT(Count(eAcute, Ink, Rect{0, 0, 40, eTop}), 0);
}

TEST(TextStyle, StyleBitsChangeTheGlyphsAsGdiDoes) {
    TextEngine engine;
    const std::string text = "Styled";
    // Draws the same word at (4, 2) in the given style. The baseline and the span of columns used
    // further down are worked out from that position.
    auto draw = [&](int style) {
        const auto f = Font("Arial", 20, style);
        Bitmap24 b = Filled(140, 40, Band);
        engine.TextAt(b, f, 4, 2, text, nullptr);
        return b;
    };
    const Bitmap24 regular = draw(0);
    const int regularInk = Count(regular, Ink, regular.Bounds());
    const auto metrics = engine.Metrics(Font("Arial", 20));
    // Text is placed by the top of its cell, so the baseline lies one ascent below the 2 used when
    // drawing.
    const int baseline = 2 + metrics.Ascent;
    const int width = engine.TextExtent(Font("Arial", 20), text).Width;

    // Bold: heavier strokes and a wider text.
    const Bitmap24 bold = draw(plat::fsBold);
    // Requires at least a tenth more solid ink, in whole numbers: 300 pixels in the regular text
    // call for more than 330.
    EXPECT_GT(Count(bold, Ink, bold.Bounds()), regularInk * 11 / 10);
    EXPECT_GT(engine.TextExtent(Font("Arial", 20, plat::fsBold), text).Width, width);

    // Italic: the same advance, the tops leaning right.
    const Bitmap24 italic = draw(plat::fsItalic);
    EXPECT_FALSE(SamePixels(italic, regular));
    // Gives the first column with solid ink between two rows, or the width of the bitmap if they
    // have none. It is asked about the upper half of the letters, where a slant moves the ink to
    // the right.
    auto leftmostInk = [](const Bitmap24& b, int y0, int y1) {
        for (int x = 0; x < b.Width(); ++x)
            if (Count(b, Ink, Rect{x, y0, x + 1, y1})) return x;
        return b.Width();
    };
    EXPECT_GT(leftmostInk(italic, 2, baseline - metrics.Ascent / 2),
              leftmostInk(regular, 2, baseline - metrics.Ascent / 2));

    // Underline: a line under the baseline as wide as the text; strikeout:
    // one through the letters' middle. Both cover the whole width.
    auto fullRows = [&](const Bitmap24& b, int y0, int y1) {
        std::vector<int> rows;
        for (int y = y0; y < y1; ++y)
            if (Count(b, Ink, Rect{4, y, 4 + width, y + 1}) == width) rows.push_back(y);
        return rows;
    };
    // The plain letters give no such row, so the rows found below can come only from the drawn
    // lines.
    EXPECT_TRUE(fullRows(regular, 0, 40).empty());
    const auto under = fullRows(draw(plat::fsUnderline), 0, 40);
    // Without this an engine that draws no line would pass, since the loop below would have
    // nothing to check.
    ASSERT_FALSE(under.empty());
    for (int y : under) {
        EXPECT_GE(y, baseline) << "underline row";
        // The line stays within the descent and so inside the cell of the text, where a clip of
        // the line's own height does not cut it off.
        EXPECT_LT(y, baseline + metrics.Descent) << "underline row";
    }
    const auto strike = fullRows(draw(plat::fsStrikeOut), 0, 40);
    ASSERT_FALSE(strike.empty());
    for (int y : strike) {
        EXPECT_LT(y, baseline) << "strikeout row";
        // The lower two thirds of the ascent hold the small letters, so the line has to run
        // through them and not over their tops.
        EXPECT_GT(y, baseline - metrics.Ascent * 2 / 3) << "strikeout row";
    }
    const auto both = fullRows(draw(plat::fsUnderline | plat::fsStrikeOut), 0, 40);
    // With both bits set each line keeps its own rows and thickness: the row counts add up because
    // the two do not overlap.
    EXPECT_EQ(both.size(), under.size() + strike.size());
}

// --- the cache ------------------------------------------------------------------------------

TEST(TextCache, RepeatedPaintsRenderNothingNew) {
    // A new engine starts with an empty cache, so the totals below belong to this test alone.
    TextEngine engine;
    const std::string line = "Every glyph of this line is rendered once";
    const auto f = Font("Arial", 30);
    // Ten spare columns leave room for the repeated paints, which start up to 4 pixels further
    // right.
    Bitmap24 b(engine.TextExtent(f, line).Width + 10, 60);
    engine.TextRect(b, f, b.Bounds(), 0, 0, line, &Band);
    const size_t fonts = engine.CachedFonts(), glyphs = engine.CachedGlyphs();
    EXPECT_EQ(fonts, 1u);
    // A set keeps each character once, so the letters that occur several times in the line, and
    // the space, count as one glyph each.
    EXPECT_EQ(glyphs, std::set<char>(line.begin(), line.end()).size());
    for (int i = 0; i < 5; ++i) {
        // The starting column changes with each pass, which shows that the position of a glyph is
        // no part of what the cache looks it up by.
        engine.TextRect(b, f, b.Bounds(), i, 0, line, &Band);
        engine.TextExtent(f, line);
    }
    EXPECT_EQ(engine.CachedFonts(), fonts);
    EXPECT_EQ(engine.CachedGlyphs(), glyphs);

    // Another colour is the same font; another size or style is not. The
    // Windows name and the installed one share one font.
    engine.TextExtent(Font("Arial", 30, 0, Rgb(1, 1, 1)), line);
    engine.TextExtent(Font("Liberation Sans", 30), line);
    // Underlining is drawn over the glyphs of the plain font, so this style needs no cached font
    // of its own, unlike bold.
    engine.TextExtent(Font("Arial", 30, plat::fsUnderline), line);
    EXPECT_EQ(engine.CachedFonts(), 1u);
    engine.TextExtent(Font("Arial", 31), line);
    engine.TextExtent(Font("Arial", 30, plat::fsBold), line);
    // The first font, the one at 31 points and the bold one make three.
    EXPECT_EQ(engine.CachedFonts(), 3u);
}

TEST(TextCanvas, CanvasTextUsesItsFontAndBackground) {
    TextEngine engine;
    Bitmap24 b = Filled(120, 40, Sentinel);
    plat::Canvas canvas(b, engine);
    canvas.SetFont(Font("Arial", 12));
    canvas.SetBrushColor(Rgb(0, 80, 0));
    // The text background set directly wins over the brush's until the
    // brush is selected again, as with SetBkColor.
    canvas.SetTextBackground(Band);
    // The rectangle is exactly one line high, so the count below can expect 120 times h pixels of
    // text background or ink and nothing of the brush colour.
    const int h = canvas.TextHeight("Line");
    canvas.TextRect(Rect{0, 10, 120, 10 + h}, 3, 10, "Line");
    // The canvas measures through the engine it was given and with its selected font, so layout
    // done on either agrees.
    EXPECT_EQ(canvas.TextExtent("Line"), engine.TextExtent(Font("Arial", 12), "Line"));
    EXPECT_EQ(Count(b, Band, b.Bounds()) + test::CountCovered(b, Band, Ink, b.Bounds(), 1),
              120 * h);
    EXPECT_GT(test::CountCovered(b, Band, Ink, b.Bounds()), 10);
    // The brush gets the colour it already has. Selecting it must still reset the text background,
    // so the call may not be skipped because the colour is unchanged.
    canvas.SetBrushColor(Rgb(0, 80, 0));
    EXPECT_EQ(canvas.TextBackground(), Rgb(0, 80, 0));
}

} // namespace
