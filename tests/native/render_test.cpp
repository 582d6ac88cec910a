// The render callback: playback tracking and repainting, driven through the
// exported module.
#include <gtest/gtest.h>

#include "lyric/lyric.h"
#include "native/song_fixture.h"
#include "support/lyric_print.h"

namespace {

using cantix::dmLyric;
using cantix::dmVisualization;
using test::Fixture;
using test::Lyric;
using test::Song;

// Lines at 10,000 and 20,000 ms; song 40 s.
struct RenderFixture : Fixture {
    // The line mode goes into plugin.ini before Init reads the settings, and the lyric file is in
    // place before Tick, whose first song change loads it. The tests rely on that order to start
    // with both lines and the wanted mode.
    explicit RenderFixture(int mode)
        : Fixture("[Cantorama]\r\nShowLyric=1\r\nMode=" + std::to_string(mode) + "\r\n") {
        WriteFile(Lyric, "[00:10]Ten\r\n[00:20]Twenty\r\n");
        PlaySong(Song, "Band - Song", 40, false);
        Init();
        Tick();
    }
    void At(int ms) {
        Host().Seek(ms);
        Render();
    }
};

TEST(Render, ALongRunKeepsTheHostLogBoundedAndCountsEveryQuery) {
    RenderFixture h(2);
    const std::size_t limit = h.Host().LogLimit;
    const std::vector<long long> firstFour = {h.Host().Log[0].L, h.Host().Log[1].L,
                                              h.Host().Log[2].L, h.Host().Log[3].L};
    const std::uint64_t before = h.Host().MessageCount;
    // Three times the limit fills the log long before the loop ends, while MessageCount goes on. A
    // log that dropped its oldest entries would lose the four compared below.
    const int calls = static_cast<int>(limit) * 3;
    for (int i = 0; i < calls; ++i)
        h.Render(); // each asks for the position
    EXPECT_EQ(h.Host().Log.size(), limit);
    EXPECT_GE(h.Host().MessageCount, before + static_cast<std::uint64_t>(calls));
    // The log is the session's beginning, unchanged.
    EXPECT_EQ((std::vector<long long>{h.Host().Log[0].L, h.Host().Log[1].L, h.Host().Log[2].L,
                                      h.Host().Log[3].L}),
              firstFour);
    EXPECT_EQ(h.Host().Log.back().L, 105);
}

TEST(Render, SmoothScrollingFollowsThePosition) {
    RenderFixture h(2);
    ASSERT_EQ(h.S().DisplayMode, dmLyric);
    struct Case {
        int position;
        int line;
        int offset;
    };
    for (Case c : {Case{15000, 0, 15}, Case{19999, 0, 29}, Case{10000, -1, 30}, Case{10001, 0, 0},
                   Case{5000, -1, 15}, Case{0, -1, 0}, Case{30000, 1, 15}, Case{40000, 1, 30}}) {
        h.At(c.position);
        EXPECT_EQ(h.S().CurrentLine, c.line) << c.position;
        EXPECT_EQ(h.S().ScrollOffset, c.offset) << c.position;
    }
}

TEST(Render, LineModesRepaintOncePerLine) {
    for (int mode : {0, 1}) {
        RenderFixture h(mode);
        const int before = h.Paints();
        h.At(12000); // a new lyric repaints at the first call
        EXPECT_EQ(h.Paints(), before + 1);
        h.At(15000);
        h.At(19000);
        EXPECT_EQ(h.Paints(), before + 1) << "mode " << mode;
        EXPECT_EQ(h.S().ScrollOffset, 0);
        h.At(25000);
        EXPECT_EQ(h.Paints(), before + 2);
        EXPECT_EQ(h.S().CurrentLine, 1);
    }
}

TEST(Render, SmoothScrollingRepaintsOnlyWhenTheOffsetMoves) {
    RenderFixture h(2);
    h.At(15000);
    const int before = h.Paints();
    h.At(15010); // 15.03 -> still 15
    EXPECT_EQ(h.Paints(), before);
    // 30 * 5400 / 10000 is 16.2, cut to 16: the whole offset leaves 15, and that brings the
    // repaint.
    h.At(15400);
    EXPECT_EQ(h.Paints(), before + 1);
    EXPECT_EQ(h.S().ScrollOffset, 16);
}

TEST(Render, ALineOfNoDurationHasOffsetZero) {
    Fixture h;
    h.WriteFile(Lyric, "[00:00]Start\r\n");
    h.PlaySong(Song, "Band - Song", 0, false);
    h.Init();
    h.Tick();
    h.Host().Seek(0);
    h.Render(); // prev = next = 0
    EXPECT_EQ(h.S().CurrentLine, -1);
    EXPECT_EQ(h.S().ScrollOffset, 0);
    h.Host().Seek(5); // after the only line, with a song length of 0 s: next = prev
    h.Render();
    EXPECT_EQ(h.S().CurrentLine, 0);
    EXPECT_EQ(h.S().ScrollOffset, 0);
}

TEST(Render, AHostLengthBeforeTheLastLineKeepsTheOffsetBounded) {
    Fixture h;
    h.WriteFile(Lyric, "[00:10]Ten\r\n");
    h.PlaySong(Song, "Band - Song", 10, false);
    // Lets the position run past the song's end, as the Seek below goes to 2,000,000,000 ms in a
    // song of 10 s.
    h.Host().StopAtSongEnd = false;
    h.Init();
    h.Tick();
    // A line tagged 1 ms after the song's reported end: next - prev = -1.
    h.S().CurrentLyric.Lines.Clear();
    h.S().CurrentLyric.Lines.Add(cantix::TimeKey(10001) + "Late");
    h.Host().Seek(2'000'000'000);
    h.Render();
    EXPECT_EQ(h.S().CurrentLine, 0);
    // 30 * (2,000,000,000 - 10001) / -1 is about -60 billion, more than a 32-bit int holds, so the
    // offset stops at the bound of -1,048,576.
    EXPECT_EQ(h.S().ScrollOffset, -(1 << 20));
    h.Viewer().RepaintView(); // and the painter copes with it
}

TEST(Render, WithNoModeSelectedEveryCallRepaints) {
    Fixture h("[Cantorama]\r\nShowLyric=1\r\nMode=7\r\n");
    h.WriteFile(Lyric, "[00:10]Ten\r\n[00:20]Twenty\r\n");
    h.PlaySong(Song, "Band - Song", 40, false);
    h.Init();
    h.Tick();
    // Mode=7 from the file is read as None. The position stays at 12000 between the two calls
    // below, so the second repaint comes from the call alone and not from a new line.
    ASSERT_EQ(h.Settings().Mode(), cantix::TLyricMode::None);
    h.Host().Seek(12000);
    const int before = h.Paints();
    h.Render();
    h.Render();
    EXPECT_EQ(h.Paints(), before + 2);
    EXPECT_EQ(h.S().CurrentLine, 0);
}

TEST(Render, VisualisationRepaintsEveryCallAndOtherModesNever) {
    Fixture h("");
    h.PlaySong(Song, "Band - Song", 40);
    h.Init();
    int before = h.Paints();
    h.Render(); // no mode yet: nothing
    EXPECT_EQ(h.Paints(), before);
    h.Tick();
    ASSERT_EQ(h.S().DisplayMode, dmVisualization);
    before = h.Paints();
    h.Render();
    EXPECT_EQ(h.Module().Render(&h.Module()), 0);
    EXPECT_EQ(h.Paints(), before + 2);
}

} // namespace
