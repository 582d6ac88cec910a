// UTF-8 text in the simulation: characters the code page holds draw as their
// ANSI bytes do, other characters draw from the chosen font or, where it
// lacks them, from an installed font that has them; never as boxes of the
// chosen font or as the bytes' mojibake.
#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/text.h"
#include "support/pixels.h"

namespace {

using plat::Bitmap24;
using plat::Color;
using plat::FontSpec;
using plat::Rgb;
using plat::TextEncoding;
using plat::TextEngine;

constexpr Color Back = Rgb(0, 0, 0);
constexpr Color Ink = Rgb(255, 255, 0);

FontSpec Font(const std::string& name, int points = 20) {
    return test::Font(name, points, 0, Ink);
}

// The ink of a text drawn alone, as points relative to the ink's top-left
// corner: the glyphs' shapes, wherever the baseline of their font lies.
using Shape = std::set<std::pair<int, int>>;

Shape Draw(TextEngine& engine, const FontSpec& font, const std::string& text,
           TextEncoding encoding) {
    Bitmap24 b = test::Filled(200, 80, Back);
    engine.TextAt(b, font, 10, 10, text, nullptr, encoding);
    std::vector<std::pair<int, int>> ink;
    int left = b.Width(), top = b.Height();
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) == Ink) {
                ink.emplace_back(x, y);
                left = std::min(left, x);
                top = std::min(top, y);
            }
    Shape shape;
    for (const auto& [x, y] : ink)
        shape.emplace(x - left, y - top);
    return shape;
}

Shape Utf8(TextEngine& engine, const FontSpec& font, const std::string& text) {
    return Draw(engine, font, text, TextEncoding::Utf8);
}

// The families of the installed fonts that have a character, asked of
// fontconfig directly.
std::vector<std::string> FamiliesCovering(char32_t cp) {
    std::vector<std::string> families;
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* set = FcCharSetCreate();
    FcCharSetAddChar(set, cp);
    FcPatternAddCharSet(pattern, FC_CHARSET, set);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* fonts = FcFontList(config, pattern, objects)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* family = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
                families.emplace_back(reinterpret_cast<const char*>(family));
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcCharSetDestroy(set);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return families;
}

std::string Describe(const Shape& s) {
    return std::to_string(s.size()) + " ink pixels";
}

TEST(UnicodeText, ChineseDrawsTheGlyphsOfAFontThatHasThem) {
    struct Case {
        const char* Text;
        char32_t Cp;
    };
    // The chosen font (Liberation Sans behind Arial) has none of these.
    const Case cases[] = {
        {"\xE4\xBD\xA0", 0x4F60}, // Chinese
        {"\xE5\xA5\xBD", 0x597D}, // Chinese
        {"\xE3\x81\x82", 0x3042}, // Japanese hiragana
        {"\xEA\xB0\x80", 0xAC00}, // Korean hangul
    };
    TextEngine engine;
    const FontSpec arial = Font("Arial");
    // A character no installed font has draws the chosen font's box.
    ASSERT_TRUE(FamiliesCovering(0x10FFFD).empty());
    const Shape box = Utf8(engine, arial, "\xF4\x8F\xBF\xBD");
    ASSERT_FALSE(box.empty()) << "the chosen font draws no box for a missing character";
    std::set<Shape> seen;
    for (const Case& c : cases) {
        const std::vector<std::string> families = FamiliesCovering(c.Cp);
        ASSERT_FALSE(families.empty())
            << "no installed font has " << c.Text << " (scripts/setup installs one)";
        const Shape shape = Utf8(engine, arial, c.Text);
        EXPECT_NE(shape, box) << c.Text;
        EXPECT_GT(shape.size(), 20u) << c.Text << ": " << Describe(shape);
        // The shape is that character in one of the fonts that have it.
        bool match = false;
        for (const std::string& family : families)
            match |= Utf8(engine, Font(family), c.Text) == shape;
        EXPECT_TRUE(match) << c.Text << ": " << Describe(shape) << ", no covering font draws it so";
        // Never the bytes drawn one by one in the code page.
        EXPECT_NE(shape, Draw(engine, arial, c.Text, TextEncoding::Ansi)) << c.Text;
        seen.insert(shape);
    }
    EXPECT_EQ(seen.size(), std::size(cases)) << "two different characters drew alike";
}

TEST(UnicodeText, CharactersOfTheCodePageDrawAsTheirAnsiBytes) {
    struct Case {
        const char* Utf8;
        const char* Ansi;
    };
    const Case cases[] = {
        {"Caf\xC3\xA9", "Caf\xE9"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xFC\xDF"
         "e"},
        {"\xE2\x82\xAC 5 \xE2\x80\x9Cq\xE2\x80\x9D", "\x80 5 \x93q\x94"},
        {"plain", "plain"},
    };
    TextEngine engine;
    for (const char* name : {"Arial", "Times New Roman", "Courier New"}) {
        const FontSpec font = Font(name, 14);
        for (const Case& c : cases) {
            EXPECT_EQ(engine.TextExtent(font, c.Utf8, TextEncoding::Utf8),
                      engine.TextExtent(font, c.Ansi))
                << name << " " << c.Ansi;
            Bitmap24 a = test::Filled(300, 40, Back), b = test::Filled(300, 40, Back);
            const Color band = Rgb(0, 0, 100);
            engine.TextRect(a, font, plat::Rect{5, 5, 290, 35}, 7, 6, c.Utf8, &band,
                            TextEncoding::Utf8);
            engine.TextRect(b, font, plat::Rect{5, 5, 290, 35}, 7, 6, c.Ansi, &band);
            EXPECT_EQ(test::Differences(a, b), 0) << name << " " << c.Ansi;
        }
    }
    // The same bytes read in the code page are other, more characters.
    const FontSpec arial = Font("Arial", 14);
    EXPECT_GT(engine.TextExtent(arial, "Caf\xC3\xA9").Width,
              engine.TextExtent(arial, "Caf\xC3\xA9", TextEncoding::Utf8).Width);
}

TEST(UnicodeText, AccentedLettersBeyondTheCodePageComeFromTheChosenFont) {
    TextEngine engine;
    const FontSpec arial = Font("Arial");
    const Shape box = Utf8(engine, arial, "\xF4\x8F\xBF\xBD");
    // o with double acute, L with stroke, Cyrillic zhe, Greek omega.
    const char* const texts[] = {"\xC5\x91", "\xC5\x81", "\xD0\x96", "\xCE\xA9"};
    std::set<Shape> seen;
    for (const char* text : texts) {
        const Shape shape = Utf8(engine, arial, text);
        EXPECT_NE(shape, box) << text;
        EXPECT_GT(shape.size(), 10u) << text;
        // Liberation Sans has them all: drawn by that name, the same glyph.
        EXPECT_EQ(shape, Utf8(engine, Font("Liberation Sans"), text)) << text;
        seen.insert(shape);
    }
    EXPECT_EQ(seen.size(), std::size(texts));
    // The accent makes the letter: o with double acute is not o.
    EXPECT_NE(Utf8(engine, arial, "\xC5\x91"), Utf8(engine, arial, "o"));
}

TEST(UnicodeText, MixedTextMeasuresAsItsPartsAndKeepsTheChosenFontsHeight) {
    TextEngine engine;
    const FontSpec arial = Font("Arial", 12);
    const std::string latin = "Gr\xC3\xBC\xC3\x9F"
                              "e ";
    const std::string chinese = "\xE4\xBD\xA0\xE5\xA5\xBD";
    const plat::Size whole = engine.TextExtent(arial, latin + chinese, TextEncoding::Utf8);
    EXPECT_EQ(whole.Width, engine.TextExtent(arial, latin, TextEncoding::Utf8).Width +
                               engine.TextExtent(arial, chinese, TextEncoding::Utf8).Width);
    EXPECT_EQ(whole.Height, engine.Metrics(arial).Height());
    EXPECT_GT(engine.TextExtent(arial, chinese, TextEncoding::Utf8).Width, 0);
}

TEST(UnicodeText, InvalidBytesDrawAsTheReplacementCharacter) {
    TextEngine engine;
    const FontSpec arial = Font("Arial", 16);
    for (const char* bad : {"\xFF", "\xC3", "\xE4\xBD", "\xED\xA0\x80", "\xC0\xAF"}) {
        const std::string text = std::string("a") + bad + "b";
        // Each invalid byte stands for one U+FFFD.
        std::string replaced = "a";
        for (std::size_t i = 0; i < std::string_view(bad).size(); ++i)
            replaced += "\xEF\xBF\xBD";
        replaced += "b";
        EXPECT_EQ(Utf8(engine, arial, text), Utf8(engine, arial, replaced)) << text;
    }
}

TEST(UnicodeText, GlyphsAreRenderedOncePerFontAndCharacter) {
    TextEngine engine;
    const FontSpec arial = Font("Arial", 12);
    const std::string text = "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0 \xC5\x91";
    Bitmap24 b = test::Filled(200, 40, Back);
    engine.TextAt(b, arial, 0, 0, text, nullptr, TextEncoding::Utf8);
    const std::size_t glyphs = engine.CachedGlyphs();
    const std::size_t fonts = engine.CachedFonts();
    // Two Chinese characters, the blank and o with double acute.
    EXPECT_GE(glyphs, 4u);
    for (int i = 0; i < 5; ++i) {
        engine.TextAt(b, arial, 0, 0, text, nullptr, TextEncoding::Utf8);
        EXPECT_EQ(engine.TextExtent(arial, text, TextEncoding::Utf8).Height,
                  engine.Metrics(arial).Height());
    }
    EXPECT_EQ(engine.CachedGlyphs(), glyphs);
    EXPECT_EQ(engine.CachedFonts(), fonts);
}

} // namespace
