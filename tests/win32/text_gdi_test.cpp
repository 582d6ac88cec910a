// Text through GDI: fonts at the screen's resolution, extents from the
// font's own tables, and output landing in the Bitmap24's own pixels (its DIB
// section). What both backends share is in tests/common/text_contract_test.cpp.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/text.h"
#include "support/pixels.h"

namespace {

using plat::Bitmap24;
using plat::Color;
using plat::FontSpec;
using plat::Rgb;
using plat::TextEngine;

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

} // namespace
