// The poll timer and playback tracking, driven through the exported module.
#include <gtest/gtest.h>

#include "lyric/lyric.h"
#include "support/harness.h"
#include "support/lyric_print.h"

namespace {

using cantix::dmLyric;
using cantix::dmVisualization;
using test::Harness;

// The playlist title in these tests equals the base name of this file, and the lyric file carries
// the same name.
constexpr const char* Song = "C:\\Music\\Band - Song.mp3";
constexpr const char* Lyric = "C:\\Winamp\\Band - Song.lrc"; // the current directory is C:\Winamp

// Puts the settings file in place before Init can read it. The constructor does no more than that:
// a test adds its lyric and song and then calls Init itself.
struct Fixture : Harness {
    explicit Fixture(const std::string& ini = "[Cantorama]\r\nShowLyric=1\r\n") {
        WriteFile(IniPath, ini);
    }
    // A running total of the viewer's paints kept by the simulated desktop. Tests take it before
    // and after a step and compare the difference.
    int Paints() { return Desk().Find(Viewer().Handle())->Paints; }
};

// Init leaves the viewer hidden; the first poll shows it. As no lyric file exists, the poll
// chooses visualisation although ShowLyric is on.
TEST(PollTimer, TheFirstTickIsASongChangeAndShowsTheViewer) {
    Fixture h;
    h.PlaySong(Song, "Band - Song", 200);
    h.Init();
    EXPECT_FALSE(h.Viewer().Visible());
    h.Tick();
    EXPECT_TRUE(h.Viewer().Visible());
    EXPECT_EQ(h.S().CurrentSongFile, Song);
    EXPECT_EQ(h.S().CurrentSongTitle, "Band - Song");
    EXPECT_EQ(h.S().DisplayMode, dmVisualization);
    EXPECT_TRUE(h.Viewer().File2.Enabled);
    EXPECT_FALSE(h.Viewer().Lyric1.Enabled);
    // The four host queries come first and in order.
    std::vector<long long> first;
    // The log is read from its very beginning, so a query sent during Init would shift these
    // entries and fail the comparison.
    for (size_t i = 0; i < 4; ++i)
        first.push_back(h.Host().Log[i].L);
    EXPECT_EQ(first, (std::vector<long long>{125, 211, 212, 201}));
}

// A null name is stored as an empty string. That still differs from the initial "None", so the
// song change takes place and the viewer appears.
TEST(PollTimer, ANullFileNameStillCountsAsTheFirstSongChange) {
    Fixture h;
    h.PlaySong(Song, "Band - Song", 200);
    h.Host().NullFileName = true;
    h.Init();
    h.Tick();
    EXPECT_EQ(h.S().CurrentSongFile, "");
    EXPECT_TRUE(h.Viewer().Visible());
}

// Lyric mode needs both a file and ShowLyric. The two menu items depend on the file alone, and a
// lyric that is found but not shown is not loaded, hence the line count of 0.
TEST(PollTimer, LyricFoundAndShowLyricDecideTheMode) {
    struct Case {
        bool fileExists;
        bool showLyric;
        cantix::TDisplayMode mode;
    };
    for (Case c : {Case{true, true, dmLyric}, Case{true, false, dmVisualization},
                   Case{false, true, dmVisualization}}) {
        Fixture h(c.showLyric ? "[Cantorama]\r\nShowLyric=1\r\n" : "");
        if (c.fileExists) h.WriteFile(Lyric, "[ar:Band]\r\n[00:10]One\r\n[00:20]Two\r\n");
        h.PlaySong(Song, "Band - Song", 200);
        h.Init();
        h.Tick();
        EXPECT_EQ(h.S().DisplayMode, c.mode) << c.fileExists << c.showLyric;
        EXPECT_EQ(h.Viewer().File2.Enabled, !c.fileExists);
        EXPECT_EQ(h.Viewer().Lyric1.Enabled, c.fileExists);
        EXPECT_EQ(h.S().CurrentLyric.Lines.Count(), c.mode == dmLyric ? 2 : 0);
        if (c.mode == dmLyric) {
            EXPECT_EQ(h.S().CurrentLyric.Artist, "Band");
            // No line has been painted yet, so the next render sees a difference and draws the new
            // lyric.
            EXPECT_EQ(h.S().LastPaintedLine, -1);
        }
    }
}

// A song is identified by its file name alone. While that stays the same, neither the changed
// lyric file nor the changed title is picked up.
TEST(PollTimer, TheSameFileOrANewTitleDoesNotReload) {
    Fixture h;
    h.WriteFile(Lyric, "[00:10]One\r\n");
    h.PlaySong(Song, "Band - Song", 200);
    h.Init();
    h.Tick();
    ASSERT_EQ(h.S().CurrentLyric.Lines.Count(), 1);
    h.WriteFile(Lyric, "[00:10]One\r\n[00:20]Two\r\n[00:30]Three\r\n");
    h.Host().Playlist[0].Title = "Another Title";
    h.Tick(3);
    EXPECT_EQ(h.S().CurrentLyric.Lines.Count(), 1);
    EXPECT_EQ(h.S().CurrentSongTitle, "Band - Song");
    // The same file as a new playlist entry is the same song too.
    h.PlaySong(Song, "Band - Song", 200);
    h.Tick();
    EXPECT_EQ(h.S().CurrentLyric.Lines.Count(), 1);
    // A different file name triggers the search again. No lyric is named after "Other", so the one
    // matching the title is used, now with its three lines.
    h.PlaySong("C:\\Music\\Other.mp3", "Band - Song", 100);
    h.Tick();
    EXPECT_EQ(h.S().CurrentLyric.Lines.Count(), 3); // found by the title
}

TEST(PollTimer, AnUnreadableLyricIsReportedOnceAndShownAsNoLyric) {
    Fixture h;
    h.WriteFile(Lyric, "[00:10]One\r\n");
    h.Desk().MakeUnreadable(Lyric);
    h.PlaySong(Song, "Band - Song", 200);
    h.Init();
    // Five ticks and a single box: the song counts as handled even though its lyric could not be
    // read, so the error does not return every 100 ms.
    h.Tick(5);
    ASSERT_EQ(h.Desk().ErrorBoxes().size(), 1u);
    EXPECT_NE(h.Desk().ErrorBoxes()[0].find("Band - Song.lrc"), std::string::npos)
        << h.Desk().ErrorBoxes()[0];
    EXPECT_EQ(h.S().DisplayMode, dmVisualization);
    EXPECT_TRUE(h.Viewer().File2.Enabled);
    EXPECT_TRUE(h.Viewer().Visible());
}

// The skin is looked up again while the same song plays: a bitmap that appears later is picked up
// on the next tick, and changing to a directory without one falls back to the default.
TEST(PollTimer, ASkinDirectoryWithoutBitmapKeepsTheDefaultSkin) {
    Fixture h;
    h.PlaySong(Song, "Band - Song", 200);
    h.Host().SkinDirectory = "C:\\Winamp\\Skins\\Plain";
    h.Init();
    h.Tick(3);
    EXPECT_EQ(h.S().CurrentSkin, "Default");
    h.WriteFile("C:\\Winamp\\Skins\\Plain\\cantix.bmp", "BM");
    h.Tick();
    EXPECT_EQ(h.S().CurrentSkin, "C:\\Winamp\\Skins\\Plain\\cantix.bmp");
    h.Host().SkinDirectory = "C:\\Winamp\\Skins\\Other";
    h.Tick();
    EXPECT_EQ(h.S().CurrentSkin, "Default");
}

// A docked viewer moves by the same distance as the host. The host goes from (100, 100) to (150,
// 80), so the viewer goes from (100, 216) to (150, 196) with its size unchanged.
TEST(PollTimer, ADockedWindowedViewerFollowsTheHostsCorner) {
    Fixture h;
    h.PlaySong(Song, "Band - Song", 200);
    h.Init();
    h.Tick();
    h.Viewer().SetBounds(100, 216, 275, 116);
    h.Host().Move({150, 80, 425, 196});
    h.Tick();
    EXPECT_EQ(h.Viewer().Left(), 100); // not docked: stays, and the old rectangle is kept
    EXPECT_EQ(h.S().WinampRect, (plat::Rect{100, 100, 375, 216}));
    // Because the remembered rectangle was not updated while undocked, the first tick after
    // docking makes up for the whole earlier move.
    h.Viewer().Docked = true;
    h.Tick();
    EXPECT_EQ(h.Viewer().Bounds(), (plat::Rect{150, 196, 425, 312}));
    EXPECT_EQ(h.S().WinampRect, (plat::Rect{150, 80, 425, 196}));
    // A new size with the same corner is not followed.
    h.Host().Move({150, 80, 500, 300});
    h.Tick();
    EXPECT_EQ(h.Viewer().Bounds(), (plat::Rect{150, 196, 425, 312}));
}

// Each tick shows or hides one wave. From 13 hidden, the first tick leaves 12 and twelve more
// leave none.
TEST(PollTimer, WavesFadeInWithPlaybackAndOutWhenItStops) {
    Fixture h("");
    h.PlaySong(Song, "Band - Song", 200);
    h.Init();
    EXPECT_EQ(h.Viewer().Vis.HiddenWaves(), 13);
    h.Tick(); // song change to visualisation, playback seen: one more wave shows
    EXPECT_TRUE(h.Viewer().WavesFadingIn);
    EXPECT_EQ(h.Viewer().Vis.HiddenWaves(), 12);
    h.Tick(12);
    EXPECT_EQ(h.Viewer().Vis.HiddenWaves(), 0);
    EXPECT_FALSE(h.Viewer().WavesFadingIn);
    h.Host().Stop();
    h.Tick(10);
    EXPECT_TRUE(h.Viewer().WavesFadingOut);
    EXPECT_EQ(h.Viewer().Vis.HiddenWaves(), 10);
    // After the stop the count rises from 0 to 10 in ten ticks, then on to 32, where it ends
    // although ticks remain. That is more than the 13 waves set.
    h.Tick(30);
    EXPECT_FALSE(h.Viewer().WavesFadingOut);
    EXPECT_EQ(h.Viewer().Vis.HiddenWaves(), 32);
    h.Host().Play(); // a new start fades in from Waves again
    h.Tick();
    // The restart does not count down from 32. It goes back to the setting of 13 and takes the
    // first step at once.
    EXPECT_EQ(h.Viewer().Vis.HiddenWaves(), 12);
}

// In lyric mode the poll leaves the fade alone and does not record the play state either, so
// LastPlayState is still 0 while a song plays.
TEST(PollTimer, PlaybackStartedInLyricModeStartsNoFade) {
    Fixture h;
    h.WriteFile(Lyric, "[00:10]One\r\n");
    h.PlaySong(Song, "Band - Song", 200);
    h.Init();
    h.Tick(5);
    EXPECT_EQ(h.S().DisplayMode, dmLyric);
    EXPECT_FALSE(h.Viewer().WavesFadingIn);
    EXPECT_EQ(h.Viewer().Vis.HiddenWaves(), 13);
    EXPECT_EQ(h.Viewer().LastPlayState, 0);
}

// Lines at 10,000 and 20,000 ms; song 40 s.
struct RenderFixture : Fixture {
    // The base class writes the settings first. The lyric and the song have to be there before the
    // tick, which finds and loads them; afterwards the fixture is in lyric mode.
    explicit RenderFixture(int mode)
        : Fixture("[Cantorama]\r\nShowLyric=1\r\nMode=" + std::to_string(mode) + "\r\n") {
        WriteFile(Lyric, "[00:10]Ten\r\n[00:20]Twenty\r\n");
        PlaySong(Song, "Band - Song", 40, false);
        Init();
        Tick();
    }
    // Moves the host to a position and renders once, so the state that follows belongs to exactly
    // that position.
    void At(int ms) {
        Host().Seek(ms);
        Render();
    }
};

// The log keeps its first entries and drops later ones once full, while MessageCount goes on
// counting. Three times the limit makes sure the log overflows.
TEST(Render, ALongRunKeepsTheHostLogBoundedAndCountsEveryQuery) {
    RenderFixture h(2);
    const std::size_t limit = h.Host().LogLimit;
    const std::vector<long long> firstFour = {h.Host().Log[0].L, h.Host().Log[1].L,
                                              h.Host().Log[2].L, h.Host().Log[3].L};
    const std::uint64_t before = h.Host().MessageCount;
    const int calls = static_cast<int>(limit) * 3;
    for (int i = 0; i < calls; ++i)
        h.Render(); // each asks for the position
    EXPECT_EQ(h.Host().Log.size(), limit);
    EXPECT_GE(h.Host().MessageCount, before + static_cast<std::uint64_t>(calls));
    // The log is the session's beginning, unchanged.
    EXPECT_EQ((std::vector<long long>{h.Host().Log[0].L, h.Host().Log[1].L, h.Host().Log[2].L,
                                      h.Host().Log[3].L}),
              firstFour);
    // The last entry kept comes from the render calls that filled the log, and each of those asks
    // for the position.
    EXPECT_EQ(h.Host().Log.back().L, 105);
}

// The offset is the line height of 30 times the elapsed share of the current line, rounded down.
// At 15000, halfway from 10000 to 20000, it is 15; at 19999 it is 29.997, so 29.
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
    // The first render paints the newly loaded lyric, so the count is taken only after it.
    h.At(15000);
    const int before = h.Paints();
    h.At(15010); // 15.03 -> still 15
    EXPECT_EQ(h.Paints(), before);
    // 30 * 5400 / 10000 = 16.2, which becomes 16: the offset has moved by a whole pixel and the
    // view is painted.
    h.At(15400);
    EXPECT_EQ(h.Paints(), before + 1);
    EXPECT_EQ(h.S().ScrollOffset, 16);
}

// Both halves make the line's start and end equal, once before the first line and once after the
// last. Dividing by that duration has to be avoided, and the offset is 0 instead.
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
    // Lets the position run past the reported length; the test needs one far beyond the end.
    h.Host().StopAtSongEnd = false;
    h.Init();
    h.Tick();
    // A line tagged 1 ms after the song's reported end: next - prev = -1.
    h.S().CurrentLyric.Lines.Clear();
    h.S().CurrentLyric.Lines.Add(cantix::TimeKey(10001) + "Late");
    // With a duration of -1 the offset would be about 30 * 2,000,000,000 / -1, some -60 billion
    // and far outside a 32-bit int. It is held at -(1 << 20), which is -1048576.
    h.Host().Seek(2'000'000'000);
    h.Render();
    EXPECT_EQ(h.S().CurrentLine, 0);
    EXPECT_EQ(h.S().ScrollOffset, -(1 << 20));
    h.Viewer().RepaintView(); // and the painter copes with it
}

// The stored 7 loads as None. Without a mode there is no rule for skipping a paint, so two renders
// at the same position paint twice, while the current line is still tracked.
TEST(Render, WithNoModeSelectedEveryCallRepaints) {
    Fixture h("[Cantorama]\r\nShowLyric=1\r\nMode=7\r\n");
    h.WriteFile(Lyric, "[00:10]Ten\r\n[00:20]Twenty\r\n");
    h.PlaySong(Song, "Band - Song", 40, false);
    h.Init();
    h.Tick();
    ASSERT_EQ(h.Settings().Mode(), cantix::TLyricMode::None);
    h.Host().Seek(12000);
    const int before = h.Paints();
    h.Render();
    h.Render();
    EXPECT_EQ(h.Paints(), before + 2);
    EXPECT_EQ(h.S().CurrentLine, 0);
}

// Before the first tick no display mode is set and rendering paints nothing. In visualisation each
// call paints, whether it comes through the harness or straight through the module's function
// pointer, which returns 0.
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
