// The viewer's popup menu and its own commands (the header item, "Show",
// "Close", "About") and the about screen, driven through the exported module
// with the menu answered as a user would answer it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/text.h"
#include "support/harness.h"
#include "support/pixels.h"

namespace {

using cantix::dmAbout;
using cantix::dmLyric;
using cantix::dmVisualization;
using test::Harness;
using Path = std::vector<std::string>;
using MenuShown = plat::sim::Desktop::MenuShown;

constexpr const char* Song = "C:\\Music\\Band - Song.mp3";
constexpr const char* Lyric = "C:\\Winamp\\Band - Song.lrc"; // the current directory is C:\Winamp
constexpr plat::Color Lime = 0x00FF00;
constexpr plat::Color Red = 0x0000FF;

// A started plug-in playing one song, with or without a lyric file for it.
struct Fixture : Harness {
    explicit Fixture(bool lyric, const std::string& ini = "[Cantorama]\r\nShowLyric=1\r\n",
                     const std::string& lyricText = "[00:01]First line\r\n[00:05]Second line\r\n") {
        WriteFile(IniPath, ini);
        if (lyric) WriteFile(Lyric, lyricText);
        PlaySong(Song, "Band - Song", 200);
        Init();
        Tick();
    }
    // A click on the text area at (x, y) of its own coordinates, a while
    // after the last one (so that two never make a double click).
    void ClickText(int x, int y, plat::MouseButton button = plat::MouseButton::Left,
                   plat::ShiftState keys = 0) {
        Tick(6);
        Desk().Click(AtViewer(18 + x, 20 + y), button, keys);
    }
    // The right click on the text area at (x, y), answered by choosing the
    // item at path (empty: the menu is dismissed).
    MenuShown RightClickAndChoose(int x, int y, Path choice) {
        Desk().PushMenuChoice(std::move(choice));
        const size_t before = Desk().MenuLog().size();
        ClickText(x, y, plat::MouseButton::Right);
        EXPECT_GT(Desk().MenuLog().size(), before) << "no menu opened";
        return before < Desk().MenuLog().size() ? Desk().MenuLog()[before] : MenuShown{};
    }
    // The menu as it shows now (opened and dismissed).
    MenuShown MenuNow() { return RightClickAndChoose(40, 30, {}); }
    const plat::Bitmap24& TextArea() { return Viewer().Image11.Picture(); }
    bool ShowLyricStored() { return ReadFile(IniPath).find("ShowLyric=1") != std::string::npos; }
};

const plat::sim::Desktop::MenuLine& Line(const MenuShown& menu, const Path& path) {
    const auto* line = menu.Find(path);
    if (!line) throw std::runtime_error("no menu line " + path.back());
    return *line;
}

TEST(PopupMenu, ShowsEveryItemInOrderWithItsKind) {
    Fixture h(false);
    const MenuShown menu = h.MenuNow();
    struct Expected {
        Path path;
        bool submenu, separator, radio;
    };
    const std::vector<Expected> expected = {
        {{"Cantorama v1.22"}, false, false, false},
        {{"-"}, false, true, false},
        {{"File"}, true, false, false},
        {{"File", "New"}, false, false, false},
        {{"File", "Open ..."}, false, false, false},
        {{"File", "Find Online ..."}, false, false, false},
        {{"Configuration ..."}, false, false, false},
        {{"Show"}, true, false, false},
        {{"Show", "Lyric"}, false, false, true},
        {{"Show", "Visualization"}, false, false, true},
        {{"Show", "-"}, false, true, false},
        {{"Show", "Earlier"}, false, false, false},
        {{"Show", "Later"}, false, false, false},
        {{"Show", "Save Timing"}, false, false, false},
        {{"Mode"}, true, false, false},
        {{"Mode", "Windowed"}, false, false, true},
        {{"Mode", "Full Screen"}, false, false, true},
        {{"Mode", "Desktop"}, false, false, true},
        {{"Mode", "Lock Desktop Lyric"}, false, false, false},
        {{"Settings"}, true, false, false},
        {{"Settings", "Default"}, false, false, false},
        {{"Close"}, false, false, false},
        {{"-"}, false, true, false},
        {{"About"}, false, false, false},
    };
    ASSERT_EQ(menu.Lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& line = menu.Lines[i];
        const auto& e = expected[i];
        EXPECT_EQ(line.Path, e.path) << "line " << i;
        EXPECT_EQ(line.Submenu, e.submenu) << e.path.back();
        EXPECT_EQ(line.Separator, e.separator) << e.path.back();
        EXPECT_EQ(line.Radio, e.radio) << e.path.back();
    }
    EXPECT_EQ(menu.Owner, h.Viewer().Handle());
}

TEST(PopupMenu, StatesFollowTheSongAndTheMode) {
    struct Case {
        bool lyric;
        bool showLyric;
        bool fileEnabled, lyricEnabled, lyricChecked, visChecked;
    };
    for (Case c :
         {Case{false, true, true, false, false, true}, Case{true, true, false, true, true, false},
          Case{true, false, false, true, false, true}}) {
        Fixture h(c.lyric, c.showLyric ? "[Cantorama]\r\nShowLyric=1\r\n" : "");
        const MenuShown menu = h.MenuNow();
        const std::string what =
            std::string(c.lyric ? "lyric" : "no lyric") + (c.showLyric ? ", shown" : ", not shown");
        EXPECT_EQ(Line(menu, {"File"}).Enabled, c.fileEnabled) << what;
        EXPECT_EQ(Line(menu, {"Show", "Lyric"}).Enabled, c.lyricEnabled) << what;
        EXPECT_EQ(Line(menu, {"Show", "Lyric"}).Checked, c.lyricChecked) << what;
        EXPECT_EQ(Line(menu, {"Show", "Visualization"}).Checked, c.visChecked) << what;
        EXPECT_TRUE(Line(menu, {"Show", "Visualization"}).Enabled) << what;
        EXPECT_TRUE(Line(menu, {"Mode", "Windowed"}).Checked) << what;
        EXPECT_FALSE(Line(menu, {"Mode", "Full Screen"}).Checked) << what;
        EXPECT_TRUE(Line(menu, {"About"}).Enabled) << what;
        EXPECT_TRUE(Line(menu, {"Show"}).Enabled) << what;
        EXPECT_TRUE(Line(menu, {"Mode"}).Enabled) << what;
    }
}

TEST(PopupMenu, TimeTaggingDisablesModeAndShow) {
    Fixture h(true);
    h.Viewer().SetDisplayMode(cantix::dmTimeTagging);
    MenuShown menu = h.MenuNow();
    EXPECT_FALSE(Line(menu, {"Mode"}).Enabled);
    EXPECT_FALSE(Line(menu, {"Show"}).Enabled);
    // A user cannot reach "Full Screen" through the disabled submenu.
    EXPECT_EQ(h.RightClickAndChoose(40, 30, {"Mode", "Full Screen"}).Outcome, "disabled");
    EXPECT_TRUE(h.Viewer().Windowed1.Checked());
    h.Viewer().SetDisplayMode(dmLyric);
    menu = h.MenuNow();
    EXPECT_TRUE(Line(menu, {"Mode"}).Enabled);
    EXPECT_TRUE(Line(menu, {"Show"}).Enabled);
}

TEST(ShowMenu, EachChoiceShowsItsViewOnceAndLeavesShowLyricAsItWas) {
    struct Case {
        bool showLyric; // the stored setting
        cantix::TDisplayMode before;
        Path choice;
        cantix::TDisplayMode after;
    };
    for (Case c : {Case{true, dmLyric, {"Show", "Visualization"}, dmVisualization},
                   Case{false, dmVisualization, {"Show", "Lyric"}, dmLyric}}) {
        Fixture h(true, c.showLyric ? "[Cantorama]\r\nShowLyric=1\r\n" : "");
        ASSERT_EQ(h.S().DisplayMode, c.before);
        EXPECT_EQ(h.RightClickAndChoose(40, 30, c.choice).Outcome, "chosen");
        EXPECT_EQ(h.S().DisplayMode, c.after) << c.choice.back();
        EXPECT_EQ(h.Settings().ShowLyric(), c.showLyric) << c.choice.back();
        const MenuShown menu = h.MenuNow();
        EXPECT_TRUE(Line(menu, c.choice).Checked) << c.choice.back();
        EXPECT_TRUE(h.Viewer().Visible());
        // The next song decides by the setting again.
        h.PlaySong("C:\\Music\\Band - Song 2.mp3", "Band - Song", 100);
        h.WriteFile("C:\\Winamp\\Band - Song 2.lrc", "[00:01]Another\r\n");
        h.Tick();
        EXPECT_EQ(h.S().DisplayMode, c.before) << c.choice.back();
        h.Quit();
        EXPECT_EQ(h.ShowLyricStored(), c.showLyric) << c.choice.back();
    }
}

TEST(ShowMenu, ChoosingTheCheckedItemChangesNothing) {
    Fixture h(true);
    ASSERT_EQ(h.S().DisplayMode, dmLyric);
    ASSERT_EQ(h.S().CurrentLyric.Lines.Count(), 2);
    // A new decision would read the lyric file again.
    h.WriteFile(Lyric, "[00:01]One\r\n[00:02]Two\r\n[00:03]Three\r\n");
    EXPECT_EQ(h.RightClickAndChoose(40, 30, {"Show", "Lyric"}).Outcome, "chosen");
    EXPECT_EQ(h.S().DisplayMode, dmLyric);
    EXPECT_EQ(h.S().CurrentLyric.Lines.Count(), 2);
}

TEST(ShowMenu, LyricCannotBeChosenWithoutALyricFile) {
    Fixture h(false);
    ASSERT_EQ(h.S().DisplayMode, dmVisualization);
    const MenuShown menu = h.RightClickAndChoose(40, 30, {"Show", "Lyric"});
    EXPECT_EQ(menu.Outcome, "disabled");
    EXPECT_FALSE(Line(menu, {"Show", "Lyric"}).Enabled);
    EXPECT_EQ(h.S().DisplayMode, dmVisualization);
    // A lyric that appears is shown by "Lyric" once its song is looked up
    // again; until then the item stays disabled.
    h.WriteFile(Lyric, "[00:01]Now there is one\r\n");
    EXPECT_EQ(h.RightClickAndChoose(40, 30, {"Show", "Lyric"}).Outcome, "disabled");
    EXPECT_EQ(h.RightClickAndChoose(40, 30, {"Show", "Visualization"}).Outcome, "chosen");
    EXPECT_EQ(h.S().DisplayMode, dmVisualization);
}

TEST(PopupMenu, TheHeaderItemReopensTheMenuWhereItWas) {
    Fixture h(false);
    h.Viewer().SetBounds(300, 200, 275, 116);
    h.Desk().PushMenuChoice({"Cantorama v1.22"});
    h.Desk().PushMenuChoice({"Cantorama v1.22"});
    const MenuShown first = h.RightClickAndChoose(57, 41, {}); // the third answer: dismissed
    ASSERT_EQ(h.Desk().MenuLog().size(), 3u);
    // Where the text area's point lies from the window's top-left corner.
    const plat::Point at{300 + 57, 200 + 41};
    for (const auto& shown : h.Desk().MenuLog())
        EXPECT_EQ(shown.At, at) << shown.At.X << ", " << shown.At.Y;
    EXPECT_EQ(h.Desk().MenuLog()[0].Outcome, "chosen");
    EXPECT_EQ(h.Desk().MenuLog()[2].Outcome, "dismissed");
    // The header does nothing else.
    EXPECT_EQ(h.S().DisplayMode, dmVisualization);
    EXPECT_TRUE(h.S().PluginActive);
    EXPECT_EQ(first.Answer, (Path{"Cantorama v1.22"}));
}

// The menu takes the mouse from the press that opened it, so that press is
// no first half of a double click: a right click soon after at the same
// spot opens the menu again, whether the menu was dismissed or its header
// reopened it first.
TEST(PopupMenu, EveryRightClickOpensTheMenuHoweverSoonAfterTheLast) {
    struct Case {
        const char* Name;
        std::vector<Path> Answers; // for the menus the first click opens
    } const cases[] = {
        {"dismissed", {{}}},
        {"the header, then dismissed", {{"Cantorama v1.22"}, {}}},
    };
    for (const Case& c : cases) {
        Fixture h(false);
        for (const Path& answer : c.Answers)
            h.Desk().PushMenuChoice(answer);
        const plat::Point at = h.AtViewer(18 + 40, 20 + 30);
        h.Desk().Click(at, plat::MouseButton::Right);
        ASSERT_EQ(h.Desk().MenuLog().size(), c.Answers.size()) << c.Name;
        // 100 ms later, at the same spot: well inside the double-click time.
        h.Tick();
        h.Desk().Click(at, plat::MouseButton::Right);
        EXPECT_EQ(h.Desk().MenuLog().size(), c.Answers.size() + 1) << c.Name;
        EXPECT_EQ(h.Desk().MenuLog().back().Outcome, "dismissed") << c.Name;
    }
}

TEST(PopupMenu, CloseStopsThePlugInAsTheHostsQuitDoes) {
    Fixture h(false);
    ASSERT_EQ(h.ReadFile(Harness::IniPath).find("ScreenPosX="), std::string::npos);
    EXPECT_EQ(h.RightClickAndChoose(40, 30, {"Close"}).Outcome, "chosen");
    EXPECT_FALSE(h.S().PluginActive);
    EXPECT_FALSE(h.Viewer().TimerRunning(100));
    EXPECT_EQ(h.Desk().TerminateRequests(), 1);
    const std::string ini = h.ReadFile(Harness::IniPath);
    EXPECT_NE(ini.find("ScreenPosX="), std::string::npos) << ini;
    EXPECT_NE(ini.find("ShowLyric=1"), std::string::npos) << ini;
    // The host's own Quit after it finds the plug-in stopped is harmless.
    h.Quit();
    EXPECT_FALSE(h.S().PluginActive);
    EXPECT_TRUE(h.Desk().ErrorBoxes().empty());
}

TEST(PopupMenu, FileCommandsCanBeChosenOnlyWhileTheSongHasNoLyric) {
    struct Case {
        bool lyric;
        Path choice;
        const char* outcome;
    };
    for (const Case& c :
         {Case{false, {"File", "New"}, "chosen"}, Case{false, {"File", "Open ..."}, "chosen"},
          Case{true, {"File", "New"}, "disabled"}, Case{true, {"File", "Open ..."}, "disabled"},
          Case{true, {"Configuration ..."}, "chosen"},
          Case{true, {"Settings", "Default"}, "chosen"}}) {
        Fixture h(c.lyric);
        EXPECT_EQ(h.RightClickAndChoose(40, 30, c.choice).Outcome, c.outcome)
            << c.choice.back() << (c.lyric ? " with a lyric" : " without a lyric");
        EXPECT_TRUE(h.S().PluginActive);
    }
}

// The picture the about screen shows: black, the logo at (10, 8), the three
// green lines and the red one.
void ExpectAboutPicture(const plat::Bitmap24& about) {
    ASSERT_EQ(about.Width(), 239);
    ASSERT_EQ(about.Height(), 107);
    const plat::Bitmap24 logo = plat::LoadBuiltinBitmap(plat::BuiltinPicture::AboutLogo);
    for (int y = 0; y < logo.Height(); ++y)
        for (int x = 0; x < logo.Width(); ++x)
            ASSERT_EQ(about.Pixel(10 + x, 8 + y), logo.Pixel(x, y)) << test::Where(x, y);
    // Each text as the engine draws it in lime or red on black, where the
    // screen puts it.
    auto& engine = plat::TextEngine::Shared();
    const plat::FontSpec lime = test::Font("Times New Roman", 11, 0, Lime);
    const plat::FontSpec red = test::Font("Times New Roman", 11, 0, Red);
    struct Text {
        int x, y;
        const plat::FontSpec& font;
    };
    for (Text t :
         {Text{100, 14, lime}, Text{100, 34, lime}, Text{100, 54, lime}, Text{25, 82, red}}) {
        const int height = engine.Metrics(t.font).Height();
        const int colored =
            test::CountCovered(about, 0, t.font.FontColor, {t.x, t.y, 239, t.y + height});
        EXPECT_GT(colored, 20) << "text at " << test::Where(t.x, t.y);
    }
    plat::Bitmap24 title(239, 107);
    const plat::Color black = 0;
    engine.TextAt(title, lime, 100, 14, "Cantorama v1.22", &black);
    const plat::Size extent = engine.TextExtent(lime, "Cantorama v1.22");
    for (int y = 14; y < 14 + extent.Height; ++y)
        for (int x = 100; x < std::min(239, 100 + extent.Width); ++x)
            ASSERT_EQ(about.Pixel(x, y), title.Pixel(x, y)) << test::Where(x, y);
    // Black above the logo and between the logo and the texts.
    for (int y = 0; y < 82; ++y)
        for (int x = 0; x < 100; ++x)
            if (y < 8 || x >= 10 + logo.Width()) {
                ASSERT_EQ(about.Pixel(x, y), black) << test::Where(x, y);
            }
    EXPECT_EQ(test::Count(about, Red, {0, 0, 239, 82}), 0) << "red above the third line";
}

// How many of the logo's coloured pixels stand at (10, 8) of the picture.
int LogoPixelsShown(const plat::Bitmap24& picture) {
    const plat::Bitmap24 logo = plat::LoadBuiltinBitmap(plat::BuiltinPicture::AboutLogo);
    int n = 0;
    for (int y = 0; y < logo.Height(); ++y)
        for (int x = 0; x < logo.Width(); ++x)
            n += logo.Pixel(x, y) != 0 && picture.Pixel(10 + x, 8 + y) == logo.Pixel(x, y);
    return n;
}

// The host window stands at (100, 100)-(375, 216).
TEST(AboutScreen, FromADockedLyricViewShowsThePictureOneToOneAndGivesBackTheView) {
    // Below the host with a gap of 14, the lyric's widest line wider than the
    // text area of a 350 pixel window.
    Fixture h(true,
              "[Cantorama]\r\nShowLyric=1\r\nDockFlag=0\r\nScreenPosX=100\r\n"
              "ScreenPosY=230\r\nVisHeight=145\r\n",
              "[00:01]A line of the lyric far too wide for a window of 350 pixels\r\n"
              "[00:05]Short\r\n");
    auto& v = h.Viewer();
    ASSERT_EQ(h.S().DisplayMode, dmLyric);
    // The user drags it up onto the host's bottom edge, then narrows it with
    // the grip to 350 pixels.
    h.DragViewer({100, 10}, 100 - v.Left(), 222 - v.Top());
    ASSERT_TRUE(v.Docked);
    ASSERT_EQ(v.Top(), 216);
    const auto& grip = v.PieceControl(cantix::TForm1::ResizeCorner);
    h.DragViewer({grip.Left() + 7, grip.Top() + 7}, 350 - v.Width(), 145 - v.Height());
    ASSERT_EQ(v.Bounds(), (plat::Rect{100, 216, 450, 361}));
    ASSERT_TRUE(v.PieceControl(cantix::TForm1::ArrowButton).Visible());

    EXPECT_EQ(h.RightClickAndChoose(40, 30, {"About"}).Outcome, "chosen");
    EXPECT_EQ(h.S().DisplayMode, dmAbout);
    // The docked edges stay: the top on the host's bottom, the left on its left.
    EXPECT_EQ(v.Bounds(), (plat::Rect{100, 216, 375, 352}));
    EXPECT_TRUE(v.Docked);
    EXPECT_FALSE(v.PieceControl(cantix::TForm1::ArrowButton).Visible());
    EXPECT_FALSE(v.PieceControl(cantix::TForm1::ResizeCorner).Visible());
    ExpectAboutPicture(h.TextArea());
    EXPECT_GT(LogoPixelsShown(h.TextArea()), 1000);
    // The menu does not open here; its "About" waits disabled.
    EXPECT_FALSE(v.About1.Enabled);
    // A render while the about screen shows leaves it alone.
    h.Render();
    ExpectAboutPicture(h.TextArea());

    h.ClickText(50, 40);
    EXPECT_EQ(h.S().DisplayMode, dmLyric);
    // The top edge stays on the host's bottom. The about window, as wide as
    // the host, lay on both its side edges, so the width grows about the
    // centre.
    EXPECT_EQ(v.Bounds(), (plat::Rect{100 - 37, 216, 100 - 37 + 350, 361}));
    EXPECT_TRUE(v.Docked);
    EXPECT_TRUE(v.PieceControl(cantix::TForm1::ArrowButton).Visible());
    EXPECT_TRUE(v.PieceControl(cantix::TForm1::ResizeCorner).Visible());
    EXPECT_TRUE(Line(h.MenuNow(), {"About"}).Enabled);
    EXPECT_EQ(h.TextArea().Width(), 314);
    EXPECT_EQ(h.TextArea().Height(), 116);
    EXPECT_EQ(LogoPixelsShown(h.TextArea()), 0) << "the lyric is painted again";
}

TEST(AboutScreen, OnlyAPlainLeftClickEndsItAndNoRightClickOpensTheMenu) {
    Fixture h(false);
    h.RightClickAndChoose(40, 30, {"About"});
    ASSERT_EQ(h.S().DisplayMode, dmAbout);
    struct Case {
        const char* what;
        plat::MouseButton button;
        plat::ShiftState keys;
    };
    for (Case c : {Case{"right", plat::MouseButton::Right, 0},
                   Case{"shift + left", plat::MouseButton::Left, plat::ShiftKey},
                   Case{"ctrl + left", plat::MouseButton::Left, plat::CtrlKey},
                   Case{"middle", plat::MouseButton::Middle, 0}}) {
        h.ClickText(50, 40, c.button, c.keys);
        EXPECT_EQ(h.S().DisplayMode, dmAbout) << c.what;
    }
    EXPECT_EQ(h.Desk().MenuLog().size(), 1u) << "only the menu that chose About";
    h.ClickText(50, 40);
    EXPECT_EQ(h.S().DisplayMode, dmVisualization);
}

TEST(PopupMenu, OnlyAPlainRightClickOnTheTextAreaOpensIt) {
    Fixture h(false);
    struct Case {
        const char* what;
        plat::MouseButton button;
        plat::ShiftState keys;
        bool opens;
    };
    for (Case c : {Case{"right", plat::MouseButton::Right, 0, true},
                   Case{"shift + right", plat::MouseButton::Right, plat::ShiftKey, false},
                   Case{"alt + right", plat::MouseButton::Right, plat::AltKey, false},
                   Case{"left", plat::MouseButton::Left, 0, false}}) {
        const size_t before = h.Desk().MenuLog().size();
        h.ClickText(50, 40, c.button, c.keys);
        EXPECT_EQ(h.Desk().MenuLog().size() - before, c.opens ? 1u : 0u) << c.what;
    }
    // A right click on the frame opens nothing either.
    const size_t before = h.Desk().MenuLog().size();
    h.Desk().Click(h.AtViewer(100, 10), plat::MouseButton::Right);
    h.Desk().Click(h.AtViewer(5, 60), plat::MouseButton::Right);
    EXPECT_EQ(h.Desk().MenuLog().size(), before);
}

TEST(AboutScreen, InFullScreenFillsTheScreenAndLeavingRestoresTheModeOnly) {
    Fixture h(false);
    auto& v = h.Viewer();
    // The picture one to one, from a windowed about screen first.
    h.RightClickAndChoose(40, 30, {"About"});
    const plat::Bitmap24 about = h.TextArea();
    h.ClickText(50, 40);
    ASSERT_EQ(h.S().DisplayMode, dmVisualization);

    h.RightClickAndChoose(40, 30, {"Mode", "Full Screen"});
    const plat::Rect fullScreen = v.Bounds();
    ASSERT_EQ(fullScreen, (plat::Rect{-18, -20, -18 + 1061, -20 + 797}));
    h.RightClickAndChoose(40, 30, {"About"});
    EXPECT_EQ(h.S().DisplayMode, dmAbout);
    EXPECT_EQ(v.Bounds(), fullScreen);
    const plat::Bitmap24& screen = h.TextArea();
    ASSERT_EQ(screen.Width(), 1025);
    ASSERT_EQ(screen.Height(), 768);
    // Every pixel of the about picture covers its share of the screen.
    for (int y = 0; y < about.Height(); ++y)
        for (int x = 0; x < about.Width(); ++x) {
            const int sx = (2 * x + 1) * screen.Width() / (2 * about.Width());
            const int sy = (2 * y + 1) * screen.Height() / (2 * about.Height());
            ASSERT_EQ(screen.Pixel(sx, sy), about.Pixel(x, y))
                << test::Where(x, y) << " on the screen " << test::Where(sx, sy);
        }

    h.ClickText(500, 400);
    EXPECT_EQ(h.S().DisplayMode, dmVisualization);
    EXPECT_EQ(v.Bounds(), fullScreen);
    EXPECT_TRUE(v.FullScreen1.Checked());
    EXPECT_TRUE(Line(h.MenuNow(), {"About"}).Enabled);
}

TEST(AboutScreen, ASongChangeEndsIt) {
    Fixture h(false);
    h.RightClickAndChoose(40, 30, {"About"});
    ASSERT_EQ(h.S().DisplayMode, dmAbout);
    h.WriteFile("C:\\Winamp\\Next.lrc", "[00:01]Next song\r\n");
    h.PlaySong("C:\\Music\\Next.mp3", "Next", 100);
    h.Tick();
    EXPECT_EQ(h.S().DisplayMode, dmLyric);
    const MenuShown menu = h.MenuNow();
    EXPECT_TRUE(Line(menu, {"About"}).Enabled);
    // And it can be entered again.
    EXPECT_EQ(h.RightClickAndChoose(40, 30, {"About"}).Outcome, "chosen");
    EXPECT_EQ(h.S().DisplayMode, dmAbout);
}

} // namespace
