// The lyric layout against hand-worked numbers: which lines can show, where
// each band lies, and where the song stands within a line.
#include "viewer/lyric_layout.h"

#include <gtest/gtest.h>

namespace {

using cantix::LineList;
using cantix::TLyricLayout;
using cantix::TLyricMode;
using cantix::TLyricTiming;

TEST(LyricLayout, ShownLinesAroundTheCurrentOne) {
    struct Case {
        int viewHeight, lineHeight;
        bool oneLine;
        int current, count, first, last;
    };
    const Case cases[] = {
        {87, 30, false, 5, 20, 4, 7},    // half 43: one line above, two below
        {87, 6, false, 5, 20, 0, 13},    // seven above, clamped at the first line
        {87, 30, false, 18, 20, 17, 19}, // clamped at the last line
        {87, 30, false, -1, 20, 0, 1},   // before the first line
        {87, 30, true, 5, 20, 5, 5},     // One Line: the current line alone
        {87, 30, true, -1, 20, 0, -1},   // One Line before the first: none
        {87, 30, false, 0, 0, 0, -1},    // no lines
    };
    for (const Case& c : cases) {
        const TLyricLayout layout(c.viewHeight, c.lineHeight, c.oneLine, c.current, 0);
        EXPECT_EQ(layout.First(), c.first)
            << c.viewHeight << "/" << c.lineHeight << " at " << c.current;
        EXPECT_EQ(layout.Last(c.count), c.last)
            << c.viewHeight << "/" << c.lineHeight << " at " << c.current;
    }
}

TEST(LyricLayout, BandsAreCentredALineHeightApartAndLifted) {
    const TLyricLayout layout(100, 30, false, 4, 7);
    EXPECT_EQ(layout.BandTop(4, 20), 50 - 10 - 7);
    EXPECT_EQ(layout.BandTop(5, 20), 50 + 30 - 10 - 7);
    EXPECT_EQ(layout.BandTop(2, 15), 50 - 60 - 7 - 7);
}

TEST(LyricLayout, OneLineOnlyInTheLyricView) {
    EXPECT_TRUE(TLyricLayout::ShowsOneLine(cantix::dmLyric, TLyricMode::OneLine));
    EXPECT_FALSE(TLyricLayout::ShowsOneLine(cantix::dmTimeTagging, TLyricMode::OneLine));
    EXPECT_FALSE(TLyricLayout::ShowsOneLine(cantix::dmLyric, TLyricMode::LineScrolling));
    EXPECT_FALSE(TLyricLayout::ShowsOneLine(cantix::dmLyric, TLyricMode::None));
}

TEST(LyricLayout, TimingWithinALineAndAfterTheLast) {
    LineList lines;
    lines.Add(cantix::TimeKey(10000) + "Ten");
    lines.Add(cantix::TimeKey(20000) + "Twenty");
    int asked = 0;
    auto end = [&asked] {
        ++asked;
        return 40000LL;
    };
    struct Case {
        int position, line, scroll;
    };
    const Case cases[] = {
        {5000, -1, 15},                  // half way to the first line from 0
        {10000, -1, 30},                 // a line's own time still belongs to the one before
        {10001, 0, 0},   {17500, 0, 22}, // three quarters of 30
        {30000, 1, 15},                  // half way to the song's end
    };
    for (const Case& c : cases) {
        const TLyricTiming t = TLyricLayout::Timing(lines, c.position, 30, end);
        EXPECT_EQ(t.Line, c.line) << c.position;
        EXPECT_EQ(t.Scroll, c.scroll) << c.position;
    }
    EXPECT_EQ(asked, 1) << "the song's end is asked only after the last line";
    const TLyricTiming t{1, 15};
    EXPECT_EQ(t.ScrollIn(TLyricMode::SmoothScrolling), 15);
    EXPECT_EQ(t.ScrollIn(TLyricMode::LineScrolling), 0);
    EXPECT_EQ(t.ScrollIn(TLyricMode::OneLine), 0);
}

} // namespace
