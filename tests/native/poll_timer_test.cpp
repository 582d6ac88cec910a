// The poll timer, driven through the exported module.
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
    for (size_t i = 0; i < 4; ++i)
        first.push_back(h.Host().Log[i].L);
    EXPECT_EQ(first, (std::vector<long long>{125, 211, 212, 201}));
}

TEST(PollTimer, ANullFileNameStillCountsAsTheFirstSongChange) {
    Fixture h;
    h.PlaySong(Song, "Band - Song", 200);
    h.Host().NullFileName = true;
    h.Init();
    h.Tick();
    EXPECT_EQ(h.S().CurrentSongFile, "");
    EXPECT_TRUE(h.Viewer().Visible());
}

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
            EXPECT_EQ(h.S().LastPaintedLine, -1);
        }
    }
}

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
    // The box's loop runs the poll timer meanwhile, on the same song.
    h.Desk().PushBoxAction([&] { h.Tick(3); });
    h.Tick(5);
    ASSERT_EQ(h.Desk().ErrorBoxes().size(), 1u);
    EXPECT_NE(h.Desk().ErrorBoxes()[0].find("Band - Song.lrc"), std::string::npos)
        << h.Desk().ErrorBoxes()[0];
    EXPECT_EQ(h.S().DisplayMode, dmVisualization);
    EXPECT_TRUE(h.Viewer().File2.Enabled);
    EXPECT_TRUE(h.Viewer().Visible());
}

// The error box runs the poll timer in its loop while the host moves on to
// a song with a readable lyric; neither the tick nor the view runs inside
// the box, and the view left after it is that of the song playing then.
TEST(PollTimer, AnErrorBoxRunsNoNestedTickAndTheViewFollowsTheSongPlayingAfterIt) {
    Fixture h;
    h.WriteFile(Lyric, "[00:10]One\r\n");
    h.Desk().MakeUnreadable(Lyric);
    const std::string next = "C:\\Music\\Band - Next.mp3";
    h.WriteFile("C:\\Winamp\\Band - Next.lrc", "[00:10]Next one\r\n[00:20]Next two\r\n");
    h.PlaySong(Song, "Band - Song", 200);
    h.Init();
    std::string songInBox;
    cantix::TDisplayMode modeInBox = cantix::dmNone;
    h.Desk().PushBoxAction([&] {
        h.PlaySong(next, "Band - Next", 200);
        h.Tick(3);
        songInBox = h.S().CurrentSongFile;
        modeInBox = h.S().DisplayMode;
    });
    h.Tick();
    ASSERT_EQ(h.Desk().ErrorBoxes().size(), 1u);
    EXPECT_EQ(songInBox, Song) << "a tick ran inside the box";
    EXPECT_NE(modeInBox, dmLyric) << "the next song's lyric was shown inside the box";
    EXPECT_EQ(h.S().CurrentSongFile, next);
    EXPECT_EQ(h.S().CurrentSongTitle, "Band - Next");
    EXPECT_EQ(h.S().DisplayMode, dmLyric);
    EXPECT_TRUE(h.Viewer().Lyric1.Enabled);
    EXPECT_FALSE(h.Viewer().File2.Enabled);
    EXPECT_EQ(h.S().CurrentLyric.Lines.Count(), 2);
    // The following ticks find nothing more to do.
    h.Tick(3);
    EXPECT_EQ(h.Desk().ErrorBoxes().size(), 1u);
    EXPECT_EQ(h.S().DisplayMode, dmLyric);
}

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
    h.Viewer().Docked = true;
    h.Tick();
    EXPECT_EQ(h.Viewer().Bounds(), (plat::Rect{150, 196, 425, 312}));
    EXPECT_EQ(h.S().WinampRect, (plat::Rect{150, 80, 425, 196}));
    // A new size with the same corner is not followed.
    h.Host().Move({150, 80, 500, 300});
    h.Tick();
    EXPECT_EQ(h.Viewer().Bounds(), (plat::Rect{150, 196, 425, 312}));
}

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
    h.Tick(30);
    EXPECT_FALSE(h.Viewer().WavesFadingOut);
    EXPECT_EQ(h.Viewer().Vis.HiddenWaves(), 32);
    h.Host().Play(); // a new start fades in from Waves again
    h.Tick();
    EXPECT_EQ(h.Viewer().Vis.HiddenWaves(), 12);
}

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

} // namespace
