// UTF-8 text through GDI: the wide calls draw and measure the real characters,
// exactly as ExtTextOutW and GetTextExtentPoint32W do with the same font;
// characters of the ANSI code page draw as their ANSI bytes do.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/text.h"
#include "support/pixels.h"

namespace {

using test::Differences;

using plat::Bitmap24;
using plat::Color;
using plat::FontSpec;
using plat::Rgb;
using plat::TextEncoding;
using plat::TextEngine;

constexpr Color Back = Rgb(0, 0, 0);
// Draw sets the same yellow through RGB(255, 255, 0); the two have to stay equal for the pixel
// comparisons to hold.
constexpr Color Ink = Rgb(255, 255, 0);

FontSpec Font(const std::string& name, int points) {
    return test::Font(name, points, 0, Ink);
}

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The font as the test makes it itself, by its wide name.
struct TestFont {
    // Members are initialised in the order they are declared, and Old selects Font into Dc, so it
    // has to stay last.
    HDC Dc = CreateCompatibleDC(nullptr);
    HFONT Font;
    HGDIOBJ Old;
    // A negative height asks for the em size rather than the cell height: 16 points at 96 DPI give
    // -21. The engine has to arrive at the same size for its pixels to match.
    TestFont(const wchar_t* name, int points)
        : Font(CreateFontW(-MulDiv(points, ScreenDpi(), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, name)),
          Old(SelectObject(Dc, Font)) {}
    ~TestFont() {
        // Puts the DC's first font back, because a selected font must not be deleted.
        SelectObject(Dc, Old);
        DeleteObject(Font);
        DeleteDC(Dc);
    }
    // True when the font itself has a glyph for every character.
    bool Has(const std::wstring& text) const {
        std::vector<WORD> glyphs(text.size());
        // With this flag a character the font lacks is marked 0xFFFF; without it the default
        // glyph's index would come back and look like a real one.
        if (GetGlyphIndicesW(Dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                             GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
            return false;
        for (WORD g : glyphs)
            if (g == 0xFFFF) return false;
        return true;
    }
    SIZE Extent(const std::wstring& text) const {
        SIZE s{};
        GetTextExtentPoint32W(Dc, text.c_str(), static_cast<int>(text.size()), &s);
        return s;
    }
    // The text drawn transparently at (x, y) into a fresh picture of w x h.
    Bitmap24 Draw(const std::wstring& text, int w, int h, int x, int y) const {
        Bitmap24 b = test::Filled(w, h, Back);
        // A bitmap can be selected into one DC at a time, so it is taken out again before it is
        // returned.
        HGDIOBJ old = SelectObject(Dc, reinterpret_cast<HBITMAP>(b.NativeHandle()));
        // Makes (x, y) the top left corner of the text, whatever the DC was set to before.
        SetTextAlign(Dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        SetTextColor(Dc, RGB(255, 255, 0));
        SetBkMode(Dc, TRANSPARENT);
        ExtTextOutW(Dc, x, y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
        // Finishes batched drawing before the pixels are read from memory.
        GdiFlush();
        SelectObject(Dc, old);
        return b;
    }
};

Bitmap24 EngineDraw(TextEngine& engine, const FontSpec& font, const std::string& text,
                    TextEncoding encoding) {
    // Size and position are those given to TestFont::Draw in the comparison below, 240 x 60 at (4,
    // 8); changing one side alone breaks it.
    Bitmap24 b = test::Filled(240, 60, Back);
    engine.TextAt(b, font, 4, 8, text, nullptr, encoding);
    return b;
}

TEST(GdiUnicodeText, Utf8LinesDrawAndMeasureTheirCharacters) {
    struct Case {
        const char* Font;
        const wchar_t* WideFont;
        const char* Utf8;
        const wchar_t* Wide;
    };
    // Each text appears twice, as UTF-8 bytes and as UTF-16: D0 96 is U+0416. The second UTF-8
    // literal is split before the "d" because a hex escape takes in each hex digit that follows,
    // and "\xB3d" would be read as one number.
    const Case cases[] = {
        {"Arial", L"Arial", "\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C",
         L"\x0416\x0438\x0437\x043D\x044C"},
        {"Arial", L"Arial",
         "\xC5\x91 \xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         L"\x0151 \x0141\x00F3\x0064\x017A"},
        {"Arial", L"Arial", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1",
         L"\x03A9\x03BC\x03AD\x03B3\x03B1"},
        {"WenQuanYi Micro Hei", L"WenQuanYi Micro Hei",
         "\xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C\xE4\xB8\x96\xE7\x95\x8C",
         L"\x4F60\x597D\xFF0C\x4E16\x754C"},
    };
    TextEngine engine;
    for (const Case& c : cases) {
        const TestFont gdi(c.WideFont, 16);
        // The font GDI gives for the name has them all (scripts/setup
        // installs the Chinese one).
        ASSERT_TRUE(gdi.Has(c.Wide)) << c.Font << " lacks a character of " << c.Utf8;
        const FontSpec font = Font(c.Font, 16);
        const plat::Size extent = engine.TextExtent(font, c.Utf8, TextEncoding::Utf8);
        const SIZE wide = gdi.Extent(c.Wide);
        EXPECT_EQ(extent.Width, wide.cx) << c.Utf8;
        EXPECT_EQ(extent.Height, wide.cy) << c.Utf8;
        const Bitmap24 drawn = EngineDraw(engine, font, c.Utf8, TextEncoding::Utf8);
        // Zero differences means the same glyphs, at the same place, with the same smoothing.
        EXPECT_EQ(Differences(drawn, gdi.Draw(c.Wide, 240, 60, 4, 8)), 0) << c.Utf8;
        EXPECT_GT(test::Count(drawn, Ink, drawn.Bounds()), 30) << c.Utf8;
        // Read in the code page the same bytes are other characters.
        EXPECT_GT(Differences(drawn, EngineDraw(engine, font, c.Utf8, TextEncoding::Ansi)), 30)
            << c.Utf8;
    }
}

TEST(GdiUnicodeText, TwoChineseCharactersDrawApartAndNotAsTheDefaultGlyph) {
    TextEngine engine;
    const FontSpec font = Font("WenQuanYi Micro Hei", 20);
    const Bitmap24 ni = EngineDraw(engine, font, "\xE4\xBD\xA0", TextEncoding::Utf8);
    const Bitmap24 hao = EngineDraw(engine, font, "\xE5\xA5\xBD", TextEncoding::Utf8);
    // A private-use character of the last plane, which no font has.
    const Bitmap24 missing = EngineDraw(engine, font, "\xF4\x8F\xBF\xBD", TextEncoding::Utf8);
    // All three pairs are needed: two characters both drawn as the default glyph would equal each
    // other and the missing one.
    EXPECT_GT(Differences(ni, hao), 30);
    EXPECT_GT(Differences(ni, missing), 30);
    EXPECT_GT(Differences(hao, missing), 30);
}

TEST(GdiUnicodeText, CodePageCharactersDrawAsTheirAnsiBytes) {
    // The byte strings below are written in code page 1252; under another one they would mean
    // other characters.
    if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is " << GetACP();
    TextEngine engine;
    const FontSpec font = Font("Arial", 14);
    // The same text in both encodings: C3 A9 and E9 are é, E2 82 AC and 80 are the euro sign.
    const char* const pairs[][2] = {
        {"Caf\xC3\xA9 cr\xC3\xA8me", "Caf\xE9 cr\xE8me"},
        {"\xE2\x82\xAC 5 \xE2\x80\x9Cq\xE2\x80\x9D", "\x80 5 \x93q\x94"}};
    for (const auto& [utf8, ansi] : pairs) {
        // The second call names no encoding, so this also holds the default to the ANSI code page.
        EXPECT_EQ(engine.TextExtent(font, utf8, TextEncoding::Utf8), engine.TextExtent(font, ansi))
            << ansi;
        const Color band = Rgb(0, 0, 100);
        Bitmap24 a = test::Filled(200, 40, Back), b = test::Filled(200, 40, Back);
        // Both bitmaps get the same rectangle, position and background, which leaves the encoding
        // as the one difference between the calls.
        engine.TextRect(a, font, plat::Rect{2, 4, 190, 36}, 5, 6, utf8, &band, TextEncoding::Utf8);
        engine.TextRect(b, font, plat::Rect{2, 4, 190, 36}, 5, 6, ansi, &band);
        EXPECT_EQ(Differences(a, b), 0) << ansi;
    }
}

} // namespace
