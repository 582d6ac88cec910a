// Word timing: the current line's sung part in the special text colour, the
// rest in the normal one, the border moving through the word being sung.
#include <gtest/gtest.h>

#include "lyric/lyric.h"
#include "platform/bitmap.h"
#include "support/harness.h"
#include "support/pixels.h"
#include "viewer/lyric_layout.h"

namespace {

using cantix::dmLyric;
using test::Harness;

constexpr plat::Color Band = 0x400040;    // Shape3Color
constexpr plat::Color Normal = 0x00FF00;  // Font1Color
constexpr plat::Color Special = 0xFFFFFF; // Font2Color

struct WordView : Harness {
    explicit WordView(const char* lyric, int mode = 1) {
        WriteFile(IniPath, "[Cantorama]\r\nMode=" + std::to_string(mode) + "\r\n");
        Init();
        cantix::ParseLyricText(lyric, S().CurrentLyric, cantix::LyricOptions{true});
        Viewer().SetBounds(0, 0, 275, 116 + 29);
        Viewer().LayoutChrome();
        Viewer().SetDisplayMode(dmLyric);
    }
    // Follows the song to positionMs as the render callback does; true when
    // a repaint is due.
    bool Follow(int positionMs) {
        const auto at = cantix::TLyricLayout::Timing(
            S().CurrentLyric.Lines, positionMs, Settings().LineHeight(), [] { return 9000LL; });
        return Viewer().FollowLyric(at);
    }
    const plat::Bitmap24& PaintAt(int positionMs) {
        Follow(positionMs);
        Viewer().RepaintView();
        return Viewer().Image11.Picture();
    }
};

// The left-most and right-most columns of the band's rows that hold colour c.
std::pair<int, int> Columns(const plat::Bitmap24& b, plat::Color c) {
    const auto [top, bottom] = test::ColourRows(b, Band);
    int left = -1, right = -1;
    for (int y = std::max(top, 0); y <= bottom; ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) == c) {
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
            }
    return {left, right};
}

constexpr const char* kWords = "[00:01.00]<00:01.00>HHHH <00:02.00>HHHH <00:03.00>\n"
                               "[00:04.00]next line\n";

TEST(WordTiming, TheBorderRunsThroughTheWordBeingSung) {
    WordView v(kWords);
    // Before the first word: all of the line is in the normal colour.
    const auto& start = v.PaintAt(1001);
    EXPECT_EQ(Columns(start, Special).first, -1);
    const auto [lineLeft, lineRight] = Columns(start, Normal);
    ASSERT_GE(lineLeft, 0);
    // Half way through the first word: sung left of the border, unsung right.
    const auto& mid = v.PaintAt(1500);
    const auto [sungLeft, sungRight] = Columns(mid, Special);
    const auto [restLeft, restRight] = Columns(mid, Normal);
    ASSERT_GE(sungLeft, 0);
    EXPECT_EQ(sungLeft, lineLeft);
    EXPECT_LT(sungRight, restLeft);
    EXPECT_EQ(restRight, lineRight);
    // The border lies inside the first word, before the blank.
    EXPECT_LT(sungRight, lineLeft + (lineRight - lineLeft) / 2);
    // Later the border has moved right, into the second word.
    const auto& later = v.PaintAt(2500);
    EXPECT_GT(Columns(later, Special).second, lineLeft + (lineRight - lineLeft) / 2);
    // After the end tag the whole line is sung.
    const auto& done = v.PaintAt(3500);
    EXPECT_EQ(Columns(done, Normal).first, -1);
    EXPECT_EQ(Columns(done, Special), std::make_pair(lineLeft, lineRight));
}

TEST(WordTiming, ARepaintOnlyWhenTheBorderMoves) {
    WordView v(kWords);
    v.PaintAt(1500);
    EXPECT_FALSE(v.Follow(1500));
    EXPECT_TRUE(v.Follow(1700));
    v.Viewer().RepaintView();
    EXPECT_FALSE(v.Follow(1700));
    // A line without word tags repaints only at the next line, as before.
    v.PaintAt(4100);
    EXPECT_FALSE(v.Follow(4500));
}

TEST(WordTiming, ALineWithoutWordTagsIsDrawnInTheSpecialColourWhole) {
    WordView v("[00:01.00]HHHH HHHH\n[00:04.00]next\n");
    const auto& pic = v.PaintAt(1500);
    EXPECT_EQ(Columns(pic, Normal).first, -1);
    EXPECT_GE(Columns(pic, Special).first, 0);
}

} // namespace
