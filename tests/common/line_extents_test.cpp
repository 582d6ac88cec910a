// Long lyric lines on both text engines: the part of a line placed for an
// area gives, inside the area, the pixels of the whole line drawn, and its
// measurements are kept per line and font until the lyric changes.
#include <gtest/gtest.h>

#include <string>

#include "platform/bitmap.h"
#include "platform/text.h"
#include "support/pixels.h"
#include "viewer/line_extents.h"

#if CANTIX_SIM
#include "support/test_files.h"
#endif

namespace {

using cantix::TLineExtents;

// Builds ASCII text of exactly the given length whose words differ, so that a part taken from the
// wrong place shows other letters: it starts "Wort0 fjord/ Wort919 Wort838 ", since 7919 % 1000 is
// 919 and 15838 % 1000 is 838.
std::string LongText(std::size_t length) {
    std::string s;
    for (std::size_t i = 0; s.size() < length; ++i)
        s += "Wort" + std::to_string(i * 7919 % 1000) + (i % 3 ? " " : " fjord/ ");
    // The loop can overshoot by part of a word. Cutting at any byte is harmless here because each
    // character is one byte.
    s.resize(length);
    return s;
}

// UTF-8 of one to four bytes a character, in runs whose lengths put chunk
// boundaries inside characters of every width.
std::string LongUtf8Text(std::size_t length) {
    const char* const words[] = {"Gr\xC3\xBC\xC3\x9F"
                                 "e ",
                                 "\xE4\xBD\xA0\xE5\xA5\xBD ",
                                 "caf\xC3\xA9 ",
                                 "\xF0\x9F\x8E\xB5 ",
                                 "\xD0\x96\xD0\xB8 x",
                                 "\xC3\xB1 "};
    std::string s;
    for (std::size_t i = 0; s.size() < length; ++i)
        s += words[i * 7 % 6]; // 35 bytes a round, so chunks end anywhere
    // Not cut to the length as in LongText, because that could split a character. The longest
    // piece has 8 bytes, so the result is at most 7 bytes over.
    return s;
}

class LineExtents : public ::testing::Test {
protected:
#if CANTIX_SIM
    test::TestFiles files_; // makes the desktop
#endif
    // Members are built in the order they are declared and destroyed in reverse, so in a
    // CANTIX_SIM build files_ exists before the engine and outlives it.
    plat::TextEngine engine_;
};

// Draws each line twice, once whole and once as the placed part, into bitmaps filled alike, and
// compares them pixel by pixel. Measuring the whole line in one call gives the widths and the
// start position to compare with.
TEST_F(LineExtents, ThePlacedPartDrawsThePixelsOfTheWholeLine) {
    struct Case {
        const char* Name;
        plat::FontSpec Font;
        std::size_t Length;
        bool Centered;
        plat::TextEncoding Encoding = plat::TextEncoding::Ansi;
    };
    const Case cases[] = {
        {"short, centred", test::Font("Arial", 12, 0, plat::Rgb(255, 255, 255)), 40, true},
        {"long, centred", test::Font("Arial", 12, 0, plat::Rgb(255, 255, 255)), 6000, true},
        {"long, from the left", test::Font("Arial", 14, 1, plat::Rgb(255, 255, 0)), 6000, false},
        {"long, slanted and underlined",
         test::Font("Times New Roman", 20, 2 | 4, plat::Rgb(0, 255, 255)), 4000, true},
        {"long, fixed pitch", test::Font("Courier New", 10, 0, plat::Rgb(255, 0, 255)), 3000,
         false},
        {"long UTF-8, centred", test::Font("Arial", 12, 0, plat::Rgb(255, 255, 255)), 6000, true,
         plat::TextEncoding::Utf8},
        {"long UTF-8, from the left", test::Font("Arial", 16, 1, plat::Rgb(255, 255, 0)), 3000,
         false, plat::TextEncoding::Utf8},
    };
    constexpr int Width = 239, Height = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool utf8 = c.Encoding == plat::TextEncoding::Utf8;
        const std::string text = utf8 ? LongUtf8Text(c.Length) : LongText(c.Length);
        const plat::Size whole = engine_.TextExtent(c.Font, text, c.Encoding);
        // A new object for each case, so no measurement kept from an earlier case can answer for
        // this one, although the lyric and line numbers passed are the same.
        TLineExtents extents;
        const TLineExtents::Placed placed =
            extents.Place(engine_, c.Font, c.Encoding, 1, 0, text, Width, c.Centered);
        EXPECT_EQ(placed.Width, whole.Width) << "the chunks' widths add up to the line's";
        EXPECT_EQ(placed.Height, whole.Height);
        // The bound does not grow with the line: 3000 and 6000 bytes must both come down to at
        // most four chunks.
        if (c.Length > TLineExtents::ChunkBytes) {
            EXPECT_LE(placed.Text.size(), 4 * TLineExtents::ChunkBytes) << "only what shows";
        }

        const plat::Rect band{0, 5, Width, 5 + whole.Height};
        const plat::Color back = plat::Rgb(20, 30, 40);
        plat::Bitmap24 expected = test::Filled(Width, Height, back);
        // For a long line the centred start is far left of the bitmap: a width of 2000 gives (239
        // - 2000) / 2 = -880, as the division rounds toward zero. The placed X must agree with
        // that rounding, or the pixels shift by one.
        engine_.TextRect(expected, c.Font, band, c.Centered ? (Width - whole.Width) / 2 : 0, 5,
                         text, nullptr, c.Encoding);
        plat::Bitmap24 drawn = test::Filled(Width, Height, back);
        // placed.X is where the placed part begins, not where the line begins, so it goes together
        // with placed.Text only.
        engine_.TextRect(drawn, c.Font, band, placed.X, 5, placed.Text, nullptr, c.Encoding);
        int mismatches = 0, firstX = -1, firstY = -1;
        // Goes over the whole bitmap, not just the band, so a pixel drawn outside the band by one
        // of the two calls counts too. The counter is raised only where pixels differ, and the
        // first such place in row order is remembered for the message.
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (drawn.Pixel(x, y) != expected.Pixel(x, y) && mismatches++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        EXPECT_EQ(mismatches, 0) << "first " << test::Where(firstX, firstY);
        // Without this, two bitmaps left blank would match and the case would pass with nothing
        // drawn.
        EXPECT_GT(test::Count(expected, c.Font.FontColor, expected.Bounds()), 0) << "text shows";
    }
}

TEST_F(LineExtents, MeasurementsAreKeptPerLineAndFontUntilTheLyricChanges) {
    const std::string text = LongText(3000);
    const plat::FontSpec normal = test::Font("Arial", 12, 0, 0);
    const plat::FontSpec special = test::Font("Arial", 16, 1, 0);
    TLineExtents extents;
    EXPECT_EQ(
        extents.Place(engine_, normal, plat::TextEncoding::Ansi, 7, 0, "short", 200, true).Text,
        "short");
    EXPECT_EQ(extents.KeptLines(), 0u) << "short lines are measured whole, not kept";
    const auto first =
        extents.Place(engine_, normal, plat::TextEncoding::Ansi, 7, 3, text, 200, true);
    EXPECT_EQ(extents.KeptLines(), 1u);
    const auto again =
        extents.Place(engine_, normal, plat::TextEncoding::Ansi, 7, 3, text, 200, true);
    EXPECT_EQ(extents.KeptLines(), 1u);
    EXPECT_EQ(again.X, first.X);
    EXPECT_EQ(again.Text, first.Text);
    // Each of these two calls changes one thing against the calls above, first the font and then
    // the line number, so each must add one kept entry: 1 + 2 = 3.
    extents.Place(engine_, special, plat::TextEncoding::Ansi, 7, 3, text, 200, true);
    extents.Place(engine_, normal, plat::TextEncoding::Ansi, 7, 4, text, 200, true);
    EXPECT_EQ(extents.KeptLines(), 3u) << "one per line and font";
    // Another lyric: what was kept for the old one goes.
    const std::string other = LongText(5000);
    // Line number and font are those of an entry kept for lyric 7, and only the lyric number and
    // the text differ. A stale entry would give the width of the 3000-byte text instead of the
    // 5000-byte one.
    const auto changed =
        extents.Place(engine_, normal, plat::TextEncoding::Ansi, 8, 3, other, 200, true);
    EXPECT_EQ(extents.KeptLines(), 1u);
    EXPECT_EQ(changed.Width, engine_.TextExtent(normal, other).Width);
}

} // namespace
