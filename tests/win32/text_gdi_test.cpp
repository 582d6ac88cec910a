// Text through GDI: fonts at the screen's resolution, extents from the
// font's own tables, and clipped opaque output landing in the Bitmap24's own
// pixels (its DIB section).
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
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

// Three distinct colours let a count tell the pixels apart: Sentinel was not touched, Band is
// background, Ink is glyph.
constexpr Color Sentinel = Rgb(1, 2, 3);
constexpr Color Band = Rgb(0, 0, 160);
constexpr Color Ink = Rgb(255, 255, 0);

FontSpec Font(const std::string& name, int points, int style = 0, Color color = Ink) {
    return test::Font(name, points, style, color);
}

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Font tables store numbers with the high byte first: the bytes 08 00 read as 2048. The caller
// checks that at + 1 lies inside the table.
std::uint16_t BigEndian16(const std::vector<std::uint8_t>& t, size_t at) {
    return static_cast<std::uint16_t>(t[at] << 8 | t[at + 1]);
}

// The em square and the Windows ascent and descent of the font GDI picks
// for a name, read from its own tables.
struct FontTables {
    // Zero stands for a table that could not be read; the height test asserts UnitsPerEm before
    // dividing by it.
    int UnitsPerEm = 0, WinAscent = 0, WinDescent = 0;
};

// Selects the font into a memory DC and asks GDI for its raw tables. The size of 100 doesn't
// matter, as the tables hold design units that are the same at each size.
FontTables TablesOf(const char* name) {
    FontTables out;
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(-100, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, name);
    HGDIOBJ old = SelectObject(dc, font);
    auto table = [&](const char tag[5]) {
        // GetFontData wants the tag's first letter in the lowest byte, so "head" becomes
        // 0x64616568.
        const DWORD id = static_cast<DWORD>(tag[0]) | static_cast<DWORD>(tag[1]) << 8 |
                         static_cast<DWORD>(tag[2]) << 16 | static_cast<DWORD>(tag[3]) << 24;
        // A call without a buffer returns the table's size. GDI_ERROR, for a font without that
        // table, turns into an empty vector, which the size checks below pass over.
        const DWORD size = GetFontData(dc, id, 0, nullptr, 0);
        std::vector<std::uint8_t> bytes(size == GDI_ERROR ? 0 : size);
        if (!bytes.empty()) GetFontData(dc, id, 0, bytes.data(), size);
        return bytes;
    };
    const auto head = table("head");
    const auto os2 = table("OS/2");
    // unitsPerEm is the two bytes at offset 18, so the table needs at least 20.
    if (head.size() >= 20) out.UnitsPerEm = BigEndian16(head, 18);
    // The Windows ascent and descent sit at offsets 74 and 76, which takes 78 bytes.
    if (os2.size() >= 78) {
        out.WinAscent = BigEndian16(os2, 74);
        out.WinDescent = BigEndian16(os2, 76);
    }
    // A font still selected into a DC must not be deleted, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return out;
}

TEST(GdiText, BitmapsAreDibSections) {
    Bitmap24 b(7, 5);
    HBITMAP handle = reinterpret_cast<HBITMAP>(b.NativeHandle());
    ASSERT_NE(handle, nullptr);
    DIBSECTION dib{};
    // GetObject fills a whole DIBSECTION for a DIB section alone; for an ordinary bitmap it
    // returns the smaller size of a BITMAP.
    ASSERT_EQ(GetObjectA(handle, sizeof dib, &dib), static_cast<int>(sizeof dib));
    EXPECT_EQ(dib.dsBm.bmBits, b.Data()) << "GDI draws into the bitmap's own pixels";
    // DIB rows are padded to a multiple of four bytes: 7 pixels take 21 bytes, so a row is 24
    // long.
    EXPECT_EQ(dib.dsBm.bmWidthBytes, b.Stride());
    EXPECT_EQ(dib.dsBmih.biBitCount, 24);
    EXPECT_EQ(Bitmap24().NativeHandle(), 0u);

    // GDI and the portable code agree on where each pixel is and on its
    // byte order.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, handle);
    b.SetPixel(1, 0, Rgb(10, 20, 30));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(10, 20, 30)) << "row 0 is the top row";
    SetPixel(dc, 6, 4, RGB(200, 100, 50));
    // GDI may batch its drawing; without the flush the pixel read straight from memory could still
    // be the old one.
    GdiFlush();
    EXPECT_EQ(b.Pixel(6, 4), Rgb(200, 100, 50));
    // Deselected before b frees the bitmap at the end of the test.
    SelectObject(dc, old);
    DeleteDC(dc);
}

TEST(GdiText, HeightFollowsTheFontsTablesAtTheEm) {
    const FontTables tables = TablesOf("Arial");
    ASSERT_GT(tables.UnitsPerEm, 0);
    TextEngine engine;
    const int dpi = ScreenDpi();
    for (int points : {8, 10, 12, 30}) {
        // MulDiv rounds to the nearest pixel: 10 points at 96 DPI are 13.33, so the em is 13.
        const double em = MulDiv(points, dpi, 72);
        const double expected =
            (tables.WinAscent + tables.WinDescent) * em / static_cast<double>(tables.UnitsPerEm);
        const auto extent = engine.TextExtent(Font("Arial", points), "Hg");
        // GDI rounds ascent and descent from the font's hints: within a
        // pixel and a half of the scaled sum.
        EXPECT_NEAR(extent.Height, expected, 1.5) << points << " pt at " << dpi << " DPI";
        EXPECT_EQ(extent.Height, engine.Metrics(Font("Arial", points)).Height());
    }
}

TEST(GdiText, WidthsAddUpAndStylesChangeThem) {
    TextEngine engine;
    const auto f = Font("Arial", 20);
    const int hello = engine.TextExtent(f, "Hello").Width;
    EXPECT_GT(hello, 0);
    // Holds when advances are whole pixels and nothing is added or kerned between the "o" and the
    // next "H".
    EXPECT_EQ(engine.TextExtent(f, "HelloHello").Width, 2 * hello);
    EXPECT_EQ(engine.TextExtent(f, "").Width, 0);
    // An empty line is 0 wide but keeps the height of the font.
    EXPECT_EQ(engine.TextExtent(f, "").Height, engine.Metrics(f).Height());
    EXPECT_GT(engine.TextExtent(Font("Arial", 20, plat::fsBold), "Hello").Width, hello);
    EXPECT_GT(engine.TextExtent(Font("Arial", 30), "Hello").Width, hello);
}

TEST(GdiText, OpaqueOutputFillsTheBandAndDrawsInsideIt) {
    TextEngine engine;
    const auto f = Font("Arial", 12);
    const int h = engine.Metrics(f).Height();
    // 40 leaves a gap on the left that the background has to fill; -30 starts the text outside the
    // bitmap, so its beginning is cut.
    for (int x : {0, 40, -30}) {
        Bitmap24 b = Filled(160, 60, Sentinel);
        const Rect band{0, 20, 160, 20 + h};
        engine.TextRect(b, f, band, x, band.Top, "A lyric line wider than its band, cut", &Band);
        // Together with the next check this is exact: each pixel outside the band is untouched and
        // none inside it is.
        EXPECT_EQ(Count(b, Sentinel, b.Bounds()), 160 * (60 - h)) << "outside the band, x " << x;
        EXPECT_EQ(Count(b, Sentinel, band), 0) << "the band is covered, x " << x;
        // A loose bound, since smoothed edges take shades between Ink and Band that neither count
        // includes.
        EXPECT_GT(Count(b, Ink, band), 20) << "glyphs in the font colour, x " << x;
        EXPECT_GT(Count(b, Band, band), 160 * h / 2) << "background around them, x " << x;
    }
}

TEST(GdiText, ClippingCutsWithoutMovingGlyphs) {
    TextEngine engine;
    const std::string text = "Clipped text is cut at the edges";
    const auto f = Font("Arial", 20);
    const int h = engine.Metrics(f).Height();
    // The reference, drawn with the bitmap's full bounds as its clip. Each cut version must match
    // it inside the clip, so a glyph shifted by one pixel shows.
    Bitmap24 whole = Filled(240, h + 20, Band);
    engine.TextRect(whole, f, whole.Bounds(), -15, 10, text, &Band);
    // The clips cut at the sides, cut through the glyphs' height, reach past the bitmap, and span
    // the whole int range, where Right - Left would overflow.
    for (const Rect& clip : {Rect{30, 0, 120, h + 20}, Rect{0, 14, 240, 10 + h / 2},
                             Rect{-50, -50, 60, 300}, Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}}) {
        Bitmap24 cut = Filled(240, h + 20, Sentinel);
        engine.TextRect(cut, f, clip, -15, 10, text, &Band);
        for (int y = 0; y < h + 20; ++y)
            for (int x = 0; x < 240; ++x) {
                const bool in =
                    x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
                // Fatal, to report the first wrong pixel rather than thousands.
                ASSERT_EQ(cut.Pixel(x, y), in ? whole.Pixel(x, y) : Sentinel)
                    << "at (" << x << ", " << y << ")";
            }
    }
}

TEST(GdiText, TransparentOutputAndFarPositionsKeepTheRest) {
    TextEngine engine;
    Bitmap24 b = Filled(100, 30, Sentinel);
    engine.TextAt(b, Font("Arial", 12), 2, 2, "Caption", nullptr);
    const int ink = Count(b, Ink, b.Bounds());
    // Fewer than 2 * ink pixels may change: with 200 ink pixels, more than 2600 of the 3000 must
    // still be Sentinel.
    EXPECT_GT(ink, 20);
    EXPECT_GT(Count(b, Sentinel, b.Bounds()), 100 * 30 - 2 * ink)
        << "only glyph pixels (and their smoothing, if any) change";

    // Positions where adding a text width or an offset can overflow an int. No glyph is visible,
    // yet the 40 x 10 rectangle is still filled: 400 pixels Band, the other 600 Sentinel.
    for (int distant : {INT_MIN, INT_MAX, -(1 << 28)}) {
        Bitmap24 c = Filled(50, 20, Sentinel);
        engine.TextRect(c, Font("Arial", 10), Rect{5, 5, 45, 15}, distant, 3, "far", &Band);
        EXPECT_EQ(Count(c, Band, c.Bounds()), 40 * 10) << distant;
        EXPECT_EQ(Count(c, Sentinel, c.Bounds()), 50 * 20 - 40 * 10) << distant;
    }
}

TEST(GdiText, FontsAreMadeOncePerNameSizeAndStyle) {
    TextEngine engine;
    engine.TextExtent(Font("Arial", 10), "a");
    engine.TextExtent(Font("Arial", 10, 0, Rgb(9, 9, 9)), "b");
    EXPECT_EQ(engine.CachedFonts(), 1u) << "the colour is not part of a GDI font";
    engine.TextExtent(Font("Arial", 11), "a");
    engine.TextExtent(Font("Arial", 10, plat::fsUnderline), "a");
    // Arial 10, Arial 11 and underlined Arial 10.
    EXPECT_EQ(engine.CachedFonts(), 3u);
}

TEST(GdiText, CanvasTextUsesTheTextBackground) {
    TextEngine engine;
    Bitmap24 b = Filled(120, 40, Sentinel);
    plat::Canvas canvas(b, engine);
    canvas.SetFont(Font("Arial", 12));
    // Differs from the text background on purpose: the last check finds no pixel of it, so the
    // fill didn't come from the brush.
    canvas.SetBrushColor(Rgb(0, 80, 0));
    canvas.SetTextBackground(Band);
    const int h = canvas.TextHeight("Line");
    canvas.TextRect(Rect{0, 10, 120, 10 + h}, 3, 10, "Line");
    EXPECT_EQ(Count(b, Sentinel, b.Bounds()), 120 * (40 - h));
    EXPECT_GT(Count(b, Band, b.Bounds()), 120 * h / 2);
    EXPECT_EQ(Count(b, Rgb(0, 80, 0), b.Bounds()), 0);
}

} // namespace
