// A line and its companions (translations read under its time) drawn and
// moved as one unit, in each lyric mode.
#include <gtest/gtest.h>

#include "lyric/lyric.h"
#include "platform/bitmap.h"
#include "platform/text.h"
#include "support/harness.h"
#include "support/pixels.h"
#include "support/settings_values.h"
#include "viewer/lyric_layout.h"

namespace {

using cantix::dmLyric;
using test::Harness;

constexpr plat::Color Back = 0x000000; // Shape2Color
constexpr plat::Color Band = 0x400040; // Shape3Color

// Lines at 0, 1, 2, 3 s; the one at 1 s has a companion under it.
constexpr const char* kLyric = "[00:00.00]HHHH one\n[00:01.00]HHHH two\n[00:01.00]hhhh zwei\n"
                               "[00:02.00]HHHH three\n[00:03.00]HHHH four\n";

struct UnitPainter : Harness {
    UnitPainter(int areaHeight, int mode) {
        WriteFile(IniPath, "[Cantorama]\r\nMode=" + std::to_string(mode) + "\r\n");
        Init();
        cantix::ParseLyricText(kLyric, S().CurrentLyric, cantix::LyricOptions{true});
        Viewer().SetBounds(0, 0, 275, areaHeight + 29);
        Viewer().LayoutChrome();
        Viewer().SetDisplayMode(dmLyric);
    }
    const plat::Bitmap24& Paint(int line, int offset = 0) { return PaintLyricAt(line, offset); }
    int LineHeight() { return Settings().LineHeight(); }
};

std::pair<int, int> BandRows(const plat::Bitmap24& b) {
    return test::ColourRows(b, Band);
}

// The rows from..to that hold any pixel other than the two backgrounds.
int InkRows(const plat::Bitmap24& b, int from, int to) {
    int n = 0;
    for (int y = std::max(from, 0); y <= std::min(to, b.Height() - 1); ++y) {
        bool ink = false;
        for (int x = 0; x < b.Width() && !ink; ++x)
            ink = b.Pixel(x, y) != Back && b.Pixel(x, y) != Band;
        n += ink;
    }
    return n;
}

TEST(CompanionUnit, TimingNamesTheLineAndScrollsOverTheUnit) {
    cantix::TLyric lyric;
    cantix::ParseLyricText(kLyric, lyric, cantix::LyricOptions{true});
    const auto end = [] { return 4000LL; };
    // Within 1..2 s the line at index 1 is current (not its companion), and
    // the text moves up by two rows of 30 over that second.
    EXPECT_EQ(cantix::TLyricLayout::Timing(lyric.Lines, 1001, 30, end).Line, 1);
    EXPECT_EQ(cantix::TLyricLayout::Timing(lyric.Lines, 1500, 30, end).Scroll, 30);
    EXPECT_EQ(cantix::TLyricLayout::Timing(lyric.Lines, 1750, 30, end).Scroll, 45);
    // The next unit starts below the companion.
    EXPECT_EQ(cantix::TLyricLayout::Timing(lyric.Lines, 2500, 30, end).Line, 3);
    EXPECT_EQ(cantix::TLyricLayout::Timing(lyric.Lines, 2500, 30, end).Scroll, 15);
    EXPECT_EQ(cantix::TLyricLayout::UnitRows(lyric.Lines, 1), 2);
    EXPECT_EQ(cantix::TLyricLayout::UnitRows(lyric.Lines, 3), 1);
}

TEST(CompanionUnit, TheBandCoversTheLineAndItsCompanionInTheScrollingModes) {
    for (int mode : {1, 2}) {
        UnitPainter p(116, mode);
        const int lh = p.LineHeight();
        const auto& pic = p.Paint(1);
        const auto [first, last] = BandRows(pic);
        ASSERT_GE(first, 0) << mode;
        // From the line's row at the middle down over the companion's row.
        EXPECT_LT(first, 58) << mode;
        EXPECT_GT(last, 58 + lh - 5) << mode;
        // The companion is drawn smaller than its line.
        const int lineInk = InkRows(pic, 58 - lh / 2, 58 + lh / 2 - 1);
        const int companionInk = InkRows(pic, 58 + lh / 2, 58 + lh + lh / 2 - 1);
        EXPECT_GT(companionInk, 0) << mode;
        EXPECT_LT(companionInk, lineInk) << mode;
        // Lifted by one row, the whole unit moves with it.
        const auto& lifted = p.Paint(1, lh);
        EXPECT_EQ(BandRows(lifted).first, first - lh) << mode;
        EXPECT_EQ(BandRows(lifted).second, last - lh) << mode;
    }
}

TEST(CompanionUnit, OneLineShowsTheUnitCentred) {
    UnitPainter p(116, 0);
    const int lh = p.LineHeight();
    const auto& pic = p.Paint(1);
    const auto [first, last] = BandRows(pic);
    ASSERT_GE(first, 0);
    // Two rows, centred as one around the middle.
    EXPECT_LT(first, 58 - lh / 2);
    EXPECT_GT(last, 58 + lh / 2 - 5);
    EXPECT_GT(InkRows(pic, 58 - lh, 57), 0);
    EXPECT_GT(InkRows(pic, 58, 58 + lh), 0);
    // Nothing of the lines around it.
    EXPECT_EQ(InkRows(pic, 0, first - 1), 0);
    EXPECT_EQ(InkRows(pic, last + 1, pic.Height() - 1), 0);
    // A line alone is one row again.
    const auto& single = p.Paint(3);
    const auto [sFirst, sLast] = BandRows(single);
    EXPECT_LT(sLast - sFirst, last - first);
}

TEST(CompanionUnit, AnEmptyTimedLineHasNoBand) {
    Harness h;
    h.Init();
    cantix::ParseLyricText("[00:00.00]HHHH\n[00:01.00]\n[00:02.00]HHHH\n", h.S().CurrentLyric,
                           cantix::LyricOptions{true});
    h.Viewer().LayoutChrome();
    h.Viewer().SetDisplayMode(dmLyric);
    h.S().CurrentLine = 1;
    h.S().ScrollOffset = 0;
    h.Viewer().RepaintView();
    EXPECT_EQ(BandRows(h.Viewer().Image11.Picture()).first, -1);
    // The lines around it show as usual.
    EXPECT_GT(InkRows(h.Viewer().Image11.Picture(), 0, h.Viewer().Image11.Picture().Height() - 1),
              0);
    h.S().CurrentLine = 2;
    h.Viewer().RepaintView();
    EXPECT_GE(BandRows(h.Viewer().Image11.Picture()).first, 0);
}

TEST(CompanionUnit, OneLineFitCountsTheUnitsRows) {
    UnitPainter p(116, 0);
    p.Viewer().MeasureLyric();
    const int withCompanion = p.Viewer().TallestLine;
    cantix::ParseLyricText("[00:00.00]HHHH one\n[00:01.00]HHHH two\n", p.S().CurrentLyric,
                           cantix::LyricOptions{true});
    p.Viewer().MeasureLyric();
    EXPECT_GT(withCompanion, p.Viewer().TallestLine + p.LineHeight() / 2);
}

} // namespace

namespace {

// With "Show translation lines" off, the lyric read for the song holds the
// first line of each time alone, with its word times; the fit counts one row
// per time, and turning the setting on again shows the companions.
TEST(CompanionUnit, HiddenCompanionsLeaveOneRowPerTime) {
    for (const bool show : {true, false}) {
        Harness h;
        h.WriteFile(Harness::IniPath, std::string("[Cantorama]\r\nShowLyric=1\r\nMode=0\r\n"
                                                  "ShowCompanions=") +
                                          (show ? "1" : "0") + "\r\n");
        h.WriteFile("C:\\Music\\Song.lrc", "[00:00.00]HHHH one\n[00:01.00]<00:01.00>HHHH "
                                           "<00:01.50>two\n[00:01.00]hhhh zwei\n"
                                           "[00:02.00]HHHH three\n[00:02.00]hhhh drei\n");
        h.PlaySong("C:\\Music\\Song.mp3", "Song", 100);
        h.Init();
        h.Tick();
        const cantix::LineList& lines = h.S().CurrentLyric.Lines;
        ASSERT_EQ(lines.Count(), show ? 5 : 3) << show;
        EXPECT_EQ(cantix::CompanionCount(lines), show ? 2 : 0);
        EXPECT_EQ(cantix::EntryText(lines[1]), "HHHH two");
        EXPECT_EQ(cantix::EntryTime(lines[1]), 1000);
        EXPECT_EQ(lines.Words(1).size(), 2u) << "the kept line keeps its word times";
        EXPECT_EQ(cantix::EntryText(lines[show ? 3 : 2]), "HHHH three");
        EXPECT_EQ(cantix::TLyricLayout::UnitRows(lines, 1), show ? 2 : 1);
        if (show) continue;
        const int alone = h.Viewer().TallestLine;
        test::Configure(h, [&](cantix::TConfigForm& f) {
            h.Desk().Choose(f.Pages, cantix::TConfigForm::LyricsTab);
            EXPECT_TRUE(h.Desk().Click(f.CheckBox14));
            h.Desk().Click(f.Ok);
        });
        EXPECT_EQ(cantix::CompanionCount(h.S().CurrentLyric.Lines), 2) << "read again on Ok";
        EXPECT_GT(h.Viewer().TallestLine, alone + h.Settings().LineHeight() / 2);
    }
}

} // namespace
