// The desktop lyric: the Desktop style and its lock in the "Mode" submenu,
// the floating window's styles, what it shows as the song goes on, that it
// draws only when that changes, its place in 96-DPI units on its monitor,
// and the mouse: clicks through when locked, a drag when unlocked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/layered_window.h"
#include "support/harness.h"
#include "viewer/desktop_lyric.h"
#include "viewer/lyric_layout.h"

namespace {

using cantix::dmLyric;
using cantix::dmTimeTagging;
using test::Harness;
using MenuShown = plat::sim::Desktop::MenuShown;

constexpr const char* Song = "C:\\Music\\Band - Song.mp3";
constexpr const char* LyricFile = "C:\\Winamp\\Band - Song.lrc";
constexpr const char* Other = "C:\\Music\\Band - Other.mp3";
constexpr const char* OtherLyric = "C:\\Winamp\\Band - Other.lrc";
constexpr const char* Text = "[00:01.00]First line\r\n[00:02.00]Second line\r\n"
                             "[00:03.00]Third line\r\n[00:04.00]Fourth line\r\n";
constexpr const char* OtherText = "[00:01.00]Something else\r\n[00:02.00]Entirely\r\n";

// Two monitors: the primary at 100 %, a second to its right at 200 %, each
// with a task bar along its bottom.
const std::vector<plat::Monitor> TwoMonitors = {
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96},
    {{1920, 0, 4480, 1440}, {1920, 0, 4480, 1380}, 192},
};

// A started plug-in showing the song's lyric, paused where a test seeks.
struct Floating : Harness {
    explicit Floating(const std::string& ini = "", const std::string& text = Text,
                      const std::string& sets = "") {
        Desk().SetMonitors(TwoMonitors);
        WriteFile(IniPath, "[Cantorama]\r\nShowLyric=1\r\n" + ini);
        if (!sets.empty()) WriteFile("C:\\Winamp\\Plugins\\Cantix.set", sets);
        WriteFile(LyricFile, text);
        WriteFile(OtherLyric, OtherText);
        PlaySong(Song, "Band - Song", 200);
        Init();
        Tick();
        Host().Pause();
    }
    plat::sim::Desktop& D() { return Desk(); }
    cantix::TDesktopLyric& Lyric() { return Viewer().DesktopLyric(); }
    plat::LayeredWindow& Window() { return *Lyric().Window(); }
    MenuShown Choose(std::vector<std::string> path) {
        D().PushMenuChoice(std::move(path));
        const size_t before = D().MenuLog().size();
        D().Click(AtViewer(60, 50), plat::MouseButton::Right);
        EXPECT_GT(D().MenuLog().size(), before) << "no menu opened";
        return before < D().MenuLog().size() ? D().MenuLog()[before] : MenuShown{};
    }
    void At(int ms) {
        Host().Seek(ms);
        Render();
    }
    // A screen point of the desktop lyric where its picture is opaque.
    plat::Point Opaque() {
        const plat::Picture32& p = Window().Shown();
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x)
                if (plat::AlphaOf(p.At(x, y)) == 255)
                    return {Window().Bounds().Left + x, Window().Bounds().Top + y};
        ADD_FAILURE() << "no opaque pixel";
        return {};
    }
};

// Pixels of the picture of one premultiplied colour, fully opaque.
int Count(const plat::Picture32& p, plat::Color c) {
    const std::uint32_t want =
        plat::Premultiplied(plat::RedOf(c), plat::GreenOf(c), plat::BlueOf(c), 255);
    int n = 0;
    for (std::uint32_t px : p.Pixels())
        n += px == want ? 1 : 0;
    return n;
}

TEST(DesktopLyric, TheModeSubmenuOffersItAndItsLockWhichIsEnabledOnlyInTheDesktopStyle) {
    Floating h;
    const MenuShown windowed = h.Choose({"Mode", "Desktop"});
    ASSERT_EQ(windowed.Outcome, "chosen");
    EXPECT_FALSE(windowed.Find({"Mode", "Lock Desktop Lyric"})->Enabled);
    EXPECT_TRUE(windowed.Find({"Mode", "Desktop"})->Radio);
    EXPECT_TRUE(h.Viewer().Desktop1.Checked());
    EXPECT_FALSE(h.Viewer().Windowed1.Checked());
    EXPECT_TRUE(h.Viewer().Visible()) << "the viewer stays";
    ASSERT_NE(h.Lyric().Window(), nullptr);
    EXPECT_TRUE(h.Window().Visible());
    EXPECT_EQ(h.Window().ExStyle(),
              plat::WsExLayered | plat::WsExTopmost | plat::WsExToolWindow | plat::WsExNoActivate);
    // Locked: checked, clicks pass through, and the store keeps it.
    const MenuShown desktop = h.Choose({"Mode", "Lock Desktop Lyric"});
    EXPECT_TRUE(desktop.Find({"Mode", "Lock Desktop Lyric"})->Enabled);
    EXPECT_FALSE(desktop.Find({"Mode", "Lock Desktop Lyric"})->Checked);
    EXPECT_TRUE(desktop.Find({"Mode", "Desktop"})->Checked);
    EXPECT_TRUE(h.Settings().DesktopLocked());
    EXPECT_NE(h.Window().ExStyle() & plat::WsExTransparent, 0u);
    const MenuShown locked = h.Choose({"Mode", "Lock Desktop Lyric"});
    EXPECT_TRUE(locked.Find({"Mode", "Lock Desktop Lyric"})->Checked);
    EXPECT_FALSE(h.Settings().DesktopLocked());
    EXPECT_EQ(h.Window().ExStyle() & plat::WsExTransparent, 0u);
    // Windowed again: the floating window goes, the viewer stays where it was.
    const plat::Rect viewer = h.Viewer().Bounds();
    h.Choose({"Mode", "Windowed"});
    EXPECT_FALSE(h.Window().Visible());
    EXPECT_EQ(h.Viewer().Bounds(), viewer);
    EXPECT_FALSE(h.Choose({"Mode", "Windowed"}).Find({"Mode", "Lock Desktop Lyric"})->Enabled);
}

TEST(DesktopLyric, FromFullScreenTheViewerBecomesAWindowAgainAndFullScreenEndsIt) {
    const auto fromFullScreen = [](const char* style) {
        Floating h;
        h.Choose({"Mode", "Full Screen"});
        h.Choose({"Mode", style});
        return h.Viewer().Bounds();
    };
    EXPECT_EQ(fromFullScreen("Desktop"), fromFullScreen("Windowed"));
    Floating h;
    h.Choose({"Mode", "Full Screen"});
    h.Choose({"Mode", "Desktop"});
    EXPECT_TRUE(h.Window().Visible());
    h.Choose({"Mode", "Full Screen"});
    EXPECT_FALSE(h.Window().Visible());
    EXPECT_FALSE(h.Viewer().Desktop1.Checked());
}

TEST(DesktopLyric, FollowsTheLinesAndDrawsOnlyWhenTheLineChanges) {
    Floating h;
    h.At(1500);
    h.Choose({"Mode", "Desktop"});
    const std::uint64_t first = h.Lyric().Draws();
    const plat::Picture32 line0 = h.Window().Picture();
    // The current line in the special colour (white), the next in the normal
    // one (green).
    EXPECT_GT(Count(line0, 0xFFFFFF), 50);
    EXPECT_GT(Count(line0, 0x00FF00), 50);
    const std::uint64_t presents = h.Window().Presents();
    for (int ms = 1500; ms < 1990; ms += 10)
        h.At(ms);
    EXPECT_EQ(h.Lyric().Draws(), first) << "no drawing while the line stays";
    EXPECT_EQ(h.Window().Presents(), presents);
    h.At(2500);
    EXPECT_EQ(h.Lyric().Draws(), first + 1);
    EXPECT_NE(h.Window().Picture(), line0);
    h.At(1500);
    EXPECT_EQ(h.Window().Picture(), line0) << "the same line draws the same picture";
    // Before the first line only the coming one shows, small and green.
    h.At(200);
    EXPECT_EQ(Count(h.Window().Picture(), 0xFFFFFF), 0);
    EXPECT_GT(Count(h.Window().Picture(), 0x00FF00), 50);
}

// The runs of rows of the picture that hold an opaque pixel of colour c.
std::vector<std::pair<int, int>> RowRuns(const plat::Picture32& p, plat::Color c) {
    const std::uint32_t want =
        plat::Premultiplied(plat::RedOf(c), plat::GreenOf(c), plat::BlueOf(c), 255);
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < p.Height(); ++y) {
        bool has = false;
        for (int x = 0; x < p.Width() && !has; ++x)
            has = p.At(x, y) == want;
        if (!has) continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

TEST(DesktopLyric, ALinesTranslationShowsUnderItInTheSpecialColourAndTheNextLineBelowBoth) {
    const auto shown = [](const std::string& ini) {
        Floating h(ini, "[00:01.00]Line one\r\n[00:01.00]Translation one\r\n"
                        "[00:02.00]Line two\r\n");
        h.At(1500);
        h.Choose({"Mode", "Desktop"});
        return h.Window().Picture();
    };
    const plat::Picture32 with = shown("");
    const plat::Picture32 without = shown("ShowCompanions=0\r\n");
    const auto white = RowRuns(with, 0xFFFFFF);
    ASSERT_EQ(white.size(), 2u) << "the line and its translation";
    // The translation is smaller: four fifths of the line's height.
    const int line = white[0].second - white[0].first,
              translation = white[1].second - white[1].first;
    EXPECT_LT(translation, line);
    const auto green = RowRuns(with, 0x00FF00);
    ASSERT_EQ(green.size(), 1u);
    EXPECT_GT(green[0].first, white[1].second) << "the next line below the unit";
    EXPECT_EQ(RowRuns(without, 0xFFFFFF).size(), 1u);
    EXPECT_GT(with.Height(), without.Height());
}

TEST(DesktopLyric, NewSettingsAppliedDrawItAgainInTheNewSpecialColour) {
    Floating h;
    h.At(1500);
    h.Choose({"Mode", "Desktop"});
    const std::uint64_t draws = h.Lyric().Draws();
    h.Settings().SetInt(cantix::TSettingId::Font2Color, static_cast<int>(plat::Rgb(255, 0, 0)));
    h.At(1600);
    EXPECT_EQ(h.Lyric().Draws(), draws) << "only when the settings are applied";
    h.Viewer().ApplySettings();
    EXPECT_EQ(h.Lyric().Draws(), draws + 1);
    EXPECT_GT(Count(h.Window().Picture(), plat::Rgb(255, 0, 0)), 50);
    EXPECT_EQ(Count(h.Window().Picture(), 0xFFFFFF), 0);
}

TEST(DesktopLyric, FollowsTheSongAndHidesWhileNoLyricShows) {
    Floating h;
    h.At(1500);
    h.Choose({"Mode", "Desktop"});
    const plat::Picture32 song = h.Window().Picture();
    h.PlaySong("C:\\Music\\No Lyric.mp3", "No Lyric", 100);
    h.Tick();
    ASSERT_EQ(h.S().DisplayMode, cantix::dmVisualization);
    EXPECT_FALSE(h.Window().Visible());
    h.PlaySong(Other, "Band - Other", 100);
    h.Tick();
    h.Host().Pause();
    h.At(1500);
    EXPECT_TRUE(h.Window().Visible());
    EXPECT_NE(h.Window().Picture(), song);
    // The about screen shows no lyric either.
    h.Choose({"About"});
    EXPECT_FALSE(h.Window().Visible());
}

TEST(DesktopLyric, TimeTaggingShowsTheLineTaggedLast) {
    Floating h;
    h.At(1500); // line 0 current, line 1 next
    h.Choose({"Mode", "Desktop"});
    const plat::Picture32 lyricView = h.Window().Picture();
    h.At(2500);
    // Tagging: line 1 is the next to tag, so line 0 is being sung.
    h.Viewer().SetDisplayMode(dmTimeTagging);
    h.S().CurrentLine = 1;
    h.Viewer().RepaintView();
    EXPECT_EQ(h.Window().Picture(), lyricView);
    h.S().CurrentLine = 2;
    h.Viewer().RepaintView();
    EXPECT_NE(h.Window().Picture(), lyricView);
}

TEST(DesktopLyric, WordTimingRedrawsOnlyTheBorderAsItMoves) {
    Floating h("", "[00:01.00]<00:01.00>Sing <00:02.00>these <00:03.00>words\r\n"
                   "[00:04.00]Next\r\n");
    h.At(1100);
    h.Choose({"Mode", "Desktop"});
    const std::uint64_t draws = h.Lyric().Draws();
    const int sungAtStart = Count(h.Window().Picture(), 0xFFFFFF);
    h.At(2500);
    EXPECT_EQ(h.Lyric().Draws(), draws);
    EXPECT_GT(h.Lyric().BorderDraws(), 0u);
    EXPECT_GT(Count(h.Window().Picture(), 0xFFFFFF), sungAtStart + 50);
    const std::uint64_t borders = h.Lyric().BorderDraws();
    h.At(2500);
    EXPECT_EQ(h.Lyric().BorderDraws(), borders) << "nothing moved";
}

TEST(DesktopLyric, StartsCentredNearTheBottomOfThePrimaryWorkArea) {
    Floating h;
    h.At(1500);
    h.Choose({"Mode", "Desktop"});
    const plat::Rect b = h.Window().Bounds();
    EXPECT_LT(b.Width(), 1920 / 2) << "as wide as the lyric, not the monitor";
    EXPECT_EQ(b.Left, (1920 - b.Width()) / 2);
    EXPECT_EQ(b.Bottom, 1040 - cantix::TDesktopLyric::DefaultBottomGap);
    EXPECT_EQ(h.Settings().DesktopX(), cantix::DesktopUnplaced) << "nothing stored unasked";
}

// The columns of the picture that hold a pixel of any alpha: the text with
// its outline and shadow.
std::pair<int, int> InkColumns(const plat::Picture32& p) {
    int first = p.Width(), last = -1;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (plat::AlphaOf(p.At(x, y)) > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST(DesktopLyric, IsAsWideAsTheLyricsWidestRowWhicheverLineShows) {
    const std::string wide(40, 'W');
    const std::string chunked(300, 'w'); // measured in chunks
    struct Case {
        const char* what;
        std::string ini, text;
        int widestAt; // a time at which the widest row shows
        bool monitor; // the widest row is wider than the work area
    };
    const Case cases[] = {
        {"a line", "", "[00:01.00]Short\r\n[00:02.00]" + wide + "\r\n[00:03.00]End\r\n", 2500,
         false},
        {"a translation, in its smaller font", "",
         "[00:01.00]Short\r\n[00:01.00]" + wide + "\r\n[00:02.00]End\r\n", 1500, false},
        {"a long line", "DesktopFontSize=8\r\n",
         "[00:01.00]Short\r\n[00:02.00]" + chunked + "\r\n[00:03.00]End\r\n", 2500, false},
        {"a line wider than the monitor", "",
         "[00:01.00]Short\r\n[00:02.00]" + chunked + "\r\n[00:03.00]End\r\n", 2500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Floating h(c.ini, c.text);
        h.At(1500);
        h.Choose({"Mode", "Desktop"});
        const int width = h.Window().Bounds().Width();
        EXPECT_EQ(width, h.Lyric().FittedWidth());
        // The same width for every line, the widest one included.
        for (int ms : {200, 1500, 2500, 3500}) {
            h.At(ms);
            EXPECT_EQ(h.Window().Bounds().Width(), width) << ms;
            if (c.monitor) continue;
            const auto [first, last] = InkColumns(h.Window().Picture());
            EXPECT_GT(first, 0) << ms << ": nothing cut on the left";
            EXPECT_LT(last, width - 1) << ms << ": nor on the right";
        }
        if (c.monitor) {
            EXPECT_EQ(width, 1920) << "held to the work area";
            continue;
        }
        // Where the widest row shows, it fills the window to its margins.
        h.At(c.widestAt);
        const auto [first, last] = InkColumns(h.Window().Picture());
        EXPECT_LT(first, 16);
        EXPECT_GT(last, width - 16);
    }
    // Without the translations, the long translation sets no width.
    Floating without("ShowCompanions=0\r\n", cases[1].text);
    without.At(1500);
    without.Choose({"Mode", "Desktop"});
    EXPECT_LT(without.Window().Bounds().Width(), 300);
}

TEST(DesktopLyric, EachTextIsMeasuredOnceHoweverManyTagsShareIt) {
    // Two texts, tagged ten thousand times each.
    std::string tags;
    for (int i = 0; i < 10000; ++i) {
        char tag[16];
        std::snprintf(tag, sizeof tag, "[%02d:%02d.%02d]", i / 6000, i / 100 % 60, i % 100);
        tags += tag;
    }
    const std::string a = "A line sung again and again", b = "Its answer";
    Floating h("", tags + a + "\r\n" + tags + b + "\r\n");
    h.At(1500);
    const std::uint64_t before = plat::TextEngine::Shared().TextBytes();
    h.Choose({"Mode", "Desktop"});
    EXPECT_LT(plat::TextEngine::Shared().TextBytes() - before, 20 * (a.size() + b.size()));
    EXPECT_GT(h.Window().Bounds().Width(), 100);
}

TEST(DesktopLyric, ItsPlaceIsKeptIn96DpiUnitsAndHeldOnTheMonitorAtStart) {
    constexpr int AtRight = -1, AtBottom = -1;
    struct Case {
        int storedX, storedY;
        plat::Point expected; // top-left on the screen; AtRight, AtBottom: held there
        plat::Point limit;    // the work area's right and bottom
    };
    const Case cases[] = {
        {100, 300, {100, 300}, {1920, 1040}},              // primary: as stored
        {1920 + 50, 200, {1920 + 100, 400}, {4480, 1380}}, // the 200 % monitor: offsets doubled
        {1920 + 50, 5000, {1920 + 100, AtBottom}, {4480, 1380}}, // far below: onto the work area
        {1900, 300, {AtRight, 300}, {1920, 1040}},               // past the right edge: onto it
        {-4000, 100, {0, 100}, {1920, 1040}}, // off every monitor: onto the nearest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedX) + "," + std::to_string(c.storedY));
        Floating h("DesktopX=" + std::to_string(c.storedX) +
                   "\r\nDesktopY=" + std::to_string(c.storedY) + "\r\n");
        h.At(1500);
        h.Choose({"Mode", "Desktop"});
        const plat::Rect b = h.Window().Bounds();
        EXPECT_EQ(c.expected.X == AtRight ? b.Right : b.Left,
                  c.expected.X == AtRight ? c.limit.X : c.expected.X);
        EXPECT_EQ(c.expected.Y == AtBottom ? b.Bottom : b.Top,
                  c.expected.Y == AtBottom ? c.limit.Y : c.expected.Y);
        EXPECT_LE(b.Right, c.limit.X);
        EXPECT_LE(b.Bottom, c.limit.Y);
        EXPECT_EQ(h.Settings().DesktopX(), c.storedX) << "held, not moved";
    }
    // The font is DesktopFontSize pixels at 96 DPI: twice as tall at 200 %,
    // and its lines twice as wide.
    const auto sizeAt = [](const char* place) {
        Floating h(place);
        h.At(1500);
        h.Choose({"Mode", "Desktop"});
        return h.Window().Bounds();
    };
    const plat::Rect b1 = sizeAt("DesktopX=100\r\nDesktopY=300\r\n");
    const plat::Rect b2 = sizeAt("DesktopX=1970\r\nDesktopY=200\r\n");
    EXPECT_GT(b2.Height(), b1.Height() * 18 / 10);
    EXPECT_LT(b2.Height(), b1.Height() * 22 / 10);
    EXPECT_GT(b2.Width(), b1.Width() * 18 / 10);
    EXPECT_LT(b2.Width(), b1.Width() * 22 / 10);
}

TEST(DesktopLyric, ADragAlongItsMonitorIsRememberedToThePixelAndASongChangeKeepsTheLeftEdge) {
    std::string ini;
    plat::Rect moved;
    {
        Floating h;
        h.At(1500);
        h.Choose({"Mode", "Desktop"});
        const plat::Rect before = h.Window().Bounds();
        const plat::Point grip = h.Opaque();
        // Far to the right, the window still inside the work area.
        const int by = 1920 - before.Right - 7;
        h.D().Drag(grip, {grip.X + by, grip.Y - 100}, 4);
        moved = h.Window().Bounds();
        ASSERT_EQ(moved.Left, before.Left + by);
        EXPECT_EQ(h.Settings().DesktopX(), moved.Left);
        // A song of wider lines: held on the work area, nothing stored.
        const auto play = [&](const char* song, const char* title) {
            h.PlaySong(song, title, 100);
            h.Tick();
            h.Host().Pause();
            h.At(1500);
            return h.Window().Bounds();
        };
        const plat::Rect wider = play(Other, "Band - Other");
        EXPECT_GT(wider.Width(), moved.Width());
        EXPECT_EQ(wider.Right, 1920);
        EXPECT_EQ(wider.Top, moved.Top);
        EXPECT_EQ(h.Settings().DesktopX(), moved.Left);
        // The first song again: its left edge is where the drag left it.
        EXPECT_EQ(play(Song, "Band - Song"), moved);
        h.Quit();
        ini = h.ReadFile(Harness::IniPath);
    }
    Floating again(ini.substr(ini.find("\r\n") + 2));
    again.At(1500);
    again.Choose({"Mode", "Desktop"});
    EXPECT_EQ(again.Window().Bounds(), moved) << "where the drag left it";
}

TEST(DesktopLyric, UnlockedItIsDraggedAndTheNewPlaceIsRememberedAcrossStarts) {
    plat::Point moved;
    std::string ini;
    {
        Floating h;
        h.At(1500);
        h.Choose({"Mode", "Desktop"});
        const plat::Rect before = h.Window().Bounds();
        const plat::Point grip = h.Opaque();
        // Onto the 200 % monitor, by steps.
        h.D().Drag(grip, {grip.X + 2000, grip.Y - 300}, 5);
        moved = {h.Window().Bounds().Left, h.Window().Bounds().Top};
        EXPECT_EQ(moved.X, before.Left + 2000);
        EXPECT_EQ(moved.Y, before.Top - 300);
        // Stored in 96-DPI units from that monitor's corner.
        EXPECT_EQ(h.Settings().DesktopX(), 1920 + (moved.X - 1920 + 1) / 2);
        EXPECT_EQ(h.Settings().DesktopY(), (moved.Y + 1) / 2);
        h.Quit();
        ini = h.ReadFile(Harness::IniPath);
    }
    EXPECT_NE(ini.find("DesktopX=" + std::to_string(1920 + (moved.X - 1920 + 1) / 2) + "\r\n"),
              std::string::npos)
        << ini;
    // The next start takes it there again.
    Floating again(ini.substr(ini.find("\r\n") + 2));
    again.At(1500);
    again.Choose({"Mode", "Desktop"});
    EXPECT_NEAR(again.Window().Bounds().Left, moved.X, 1) << "to a pixel of 200 %";
    EXPECT_NEAR(again.Window().Bounds().Top, moved.Y, 1);
}

TEST(DesktopLyric, ItsPlaceAndLockGivenWhileTheDialogShowsOutliveTheDialogsCancel) {
    Floating h("Waves=7\r\n");
    h.At(1500);
    h.Choose({"Mode", "Desktop"});
    plat::Rect dragged;
    // "Configuration ..." as the menu gives it, once the menu has closed and
    // let go of the mouse (the simulated menu runs its command during the
    // press, the mouse still held by the viewer).
    h.Desk().PushModalAction([&](plat::Form&) {
        cantix::TConfigForm& f = h.Config();
        const plat::Point grip = h.Opaque();
        h.D().Drag(grip, {grip.X + 150, grip.Y - 120}, 3);
        dragged = h.Window().Bounds();
        h.Choose({"Mode", "Lock Desktop Lyric"});
        // The viewer moved meanwhile, and a value the dialog shows changed.
        h.Viewer().SetBounds(400, 300, h.Viewer().Width(), h.Viewer().Height());
        h.Desk().Choose(f.Pages, cantix::TConfigForm::VisualizationTab);
        h.Desk().Spin(f.SpinEdit6, 2);
        h.Desk().Click(f.Cancel);
    });
    h.Viewer().Configuration1.OnClick();
    EXPECT_EQ(h.Settings().Waves(), 7) << "what the dialog shows goes back";
    EXPECT_EQ(h.Settings().DesktopX(), dragged.Left);
    EXPECT_EQ(h.Settings().DesktopY(), dragged.Top);
    EXPECT_TRUE(h.Settings().DesktopLocked());
    EXPECT_EQ(h.Window().Bounds(), dragged);
    h.Quit();
    const std::string ini = h.ReadFile(Harness::IniPath);
    for (const std::string& kept :
         {"DesktopX=" + std::to_string(dragged.Left), "DesktopY=" + std::to_string(dragged.Top),
          std::string("DesktopLocked=1"), std::string("ScreenPosX=400"), std::string("Waves=7")})
        EXPECT_NE(ini.find("\r\n" + kept + "\r\n"), std::string::npos) << kept << "\n" << ini;
}

TEST(DesktopLyric, LockedEveryClickPassesThroughAndTransparentPixelsAlwaysDo) {
    Floating h;
    h.At(1500);
    h.Choose({"Mode", "Desktop"});
    // The viewer under the floating window, so that a click through lands on it.
    const plat::Point text = h.Opaque();
    const plat::Rect b = h.Window().Bounds();
    h.Viewer().SetBounds(text.X - 100, text.Y - 50, 300, 150);
    EXPECT_EQ(h.D().WindowAt(text), h.Window().Handle()) << "unlocked, the text takes the click";
    EXPECT_NE(h.D().WindowAt({b.Right - 2, b.Top + 1}), h.Window().Handle())
        << "a transparent pixel does not";
    h.Choose({"Mode", "Lock Desktop Lyric"});
    EXPECT_EQ(h.D().WindowAt(text), h.Viewer().Handle());
    // A drag on the locked window moves it not.
    h.D().Drag(text, {text.X, text.Y - 200}, 3);
    EXPECT_EQ(h.Window().Bounds(), b);
    EXPECT_EQ(h.Settings().DesktopY(), cantix::DesktopUnplaced);
}

TEST(DesktopLyric, HoveringUnlockedShowsAFaintFrameThatTheMouseCanHoldAndLeavingEndsIt) {
    Floating h;
    h.At(1500);
    h.Choose({"Mode", "Desktop"});
    const plat::Rect b = h.Window().Bounds();
    const plat::Point corner{b.Right - 2, b.Top + 1};
    EXPECT_EQ(plat::AlphaOf(h.Window().Shown().At(b.Width() - 2, 1)), 0);
    h.D().MouseMove(h.Opaque());
    EXPECT_TRUE(h.Window().Hovered());
    const int framed = plat::AlphaOf(h.Window().Shown().At(b.Width() - 2, 1));
    EXPECT_GT(framed, 0);
    EXPECT_LT(framed, 128) << "faint";
    EXPECT_EQ(h.D().WindowAt(corner), h.Window().Handle());
    EXPECT_EQ(h.Window().Picture().Pixels().size(), h.Window().Shown().Pixels().size());
    h.D().MouseMove({b.Left + 10, b.Top - 50});
    EXPECT_FALSE(h.Window().Hovered());
    EXPECT_EQ(h.Window().Shown(), h.Window().Picture());
}

TEST(DesktopLyric, NotCarriedBySetsOrSkinPacksAndTheDesktopStyleEndsAtQuit) {
    Floating h("DesktopFontSize=40\r\nDesktopX=10\r\nDesktopY=20\r\nDesktopLocked=1\r\n", Text,
               "[A]\r\nWaves=4\r\nDesktopFontSize=99\r\nDesktopX=5\r\nDesktopY=5\r\n"
               "DesktopLocked=0\r\n");
    ASSERT_EQ(h.ChooseFromMenu({"Settings", "A"}), "chosen");
    ASSERT_EQ(h.ChooseFromMenu({"Settings", "Default"}), "chosen");
    EXPECT_EQ(h.Settings().DesktopFontSize(), 40);
    EXPECT_EQ(h.Settings().DesktopX(), 10);
    EXPECT_EQ(h.Settings().DesktopY(), 20);
    EXPECT_TRUE(h.Settings().DesktopLocked());
    ASSERT_EQ(h.ChooseFromMenu({"Settings", "A"}), "chosen");
    EXPECT_EQ(h.Settings().Waves(), 4) << "the set itself was applied";
    EXPECT_EQ(h.Settings().DesktopX(), 10);
    h.Choose({"Mode", "Desktop"});
    EXPECT_NE(h.Window().ExStyle() & plat::WsExTransparent, 0u) << "the stored lock";
    h.Quit();
    EXPECT_FALSE(h.Window().Visible());
    EXPECT_TRUE(h.Viewer().Windowed1.Checked());
}

} // namespace
