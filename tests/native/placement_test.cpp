// Moving and sizing the viewer as the user does it: dragging by the title bar
// with attraction and docking to the host window, the grip's steps, fitting
// to the lyric, the mode sizes, full screen and back, stay on top.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/text.h"
#include "support/harness.h"
#include "support/print.h"

namespace {

using cantix::TForm1;
using test::Harness;

// The host window stands at (100, 100)-(375, 216). The viewer starts where
// the stored placement puts it, at its visualisation size.
struct Placed : Harness {
    explicit Placed(const std::string& placement, const std::string& extra = "") {
        WriteFile(IniPath, "[Cantorama]\r\nShowLyric=1\r\nShowTitle=0\r\n" + placement + extra);
    }
    void Start() {
        PlaySong("C:\\Music\\Song.mp3", "Song", 100);
        Init();
        Tick();
    }
    // Stored at its visualisation size, so the first poll leaves it in place.
    static std::string Undocked(int left, int top, int w = 275, int h = 116) {
        const std::string width = std::to_string(w), height = std::to_string(h);
        return "DockFlag=0\r\nScreenPosX=" + std::to_string(left) +
               "\r\nScreenPosY=" + std::to_string(top) + "\r\nWidth=" + width +
               "\r\nHeight=" + height + "\r\nVisWidth=" + width + "\r\nVisHeight=" + height +
               "\r\n";
    }
    // Drags by the title bar so that the viewer's top-left corner would land
    // at (left, top) unsnapped.
    void DragTo(int left, int top) {
        DragViewer({100, 10}, left - Viewer().Left(), top - Viewer().Top());
    }
    plat::Rect At(int left, int top) const { return {left, top, left + 275, top + 116}; }
};

TEST(Drag, TheTitleBarMovesTheWindowByThePointersTravel) {
    Placed h(Placed::Undocked(500, 400));
    h.Start();
    ASSERT_EQ(h.Viewer().Bounds(), h.At(500, 400));
    h.DragViewer({100, 10}, -37, 55, 5);
    EXPECT_EQ(h.Viewer().Bounds(), h.At(463, 455));
    EXPECT_FALSE(h.Viewer().Docked);
    // The caption, when shown, drags as well; other buttons and modifier
    // keys do not.
    h.Desk().MouseDown(h.AtViewer(100, 10), plat::MouseButton::Right);
    h.Desk().MouseMove(h.AtViewer(140, 10));
    h.Desk().MouseUp(h.AtViewer(140, 10), plat::MouseButton::Right);
    h.Desk().MouseDown(h.AtViewer(100, 10), plat::MouseButton::Left, plat::ShiftKey);
    h.Desk().MouseMove(h.AtViewer(140, 10), plat::ShiftKey);
    h.Desk().MouseUp(h.AtViewer(140, 10), plat::MouseButton::Left, plat::ShiftKey);
    EXPECT_EQ(h.Viewer().Bounds(), h.At(463, 455));
}

TEST(Drag, SnapsUnderTheHostWithinTheAttractionOnly) {
    struct Case {
        int Left, Top;
        plat::Rect Lands;
        bool Docked;
    } const cases[] = {
        {150, 221, {150, 216, 425, 332}, true},   // a gap of 5
        {150, 225, {150, 216, 425, 332}, true},   // a gap of 9
        {150, 226, {150, 226, 425, 342}, false},  // a gap of exactly 10
        {150, 211, {150, 216, 425, 332}, true},   // overlapping by 5
        {375, 221, {375, 216, 650, 332}, true},   // left edge on the host's right edge
        {376, 221, {376, 221, 651, 337}, false},  // 1 pixel right of it: no overlap
        {-175, 221, {-175, 216, 100, 332}, true}, // right edge on the host's left edge
    };
    for (const Case& c : cases) {
        Placed h(Placed::Undocked(500, 500));
        h.Start();
        h.DragTo(c.Left, c.Top);
        EXPECT_EQ(h.Viewer().Bounds(), c.Lands) << c.Left << "," << c.Top;
        EXPECT_EQ(h.Viewer().Docked, c.Docked) << c.Left << "," << c.Top;
    }
}

TEST(Drag, SnapsToEachSideOfTheHost) {
    struct Case {
        const char* Side;
        int Left, Top;
        plat::Point Lands;
    } const cases[] = {
        {"above", 150, 100 - 116 - 4, {150, -16}},
        {"right", 380, 150, {375, 150}},
        {"left", 100 - 275 - 6, 120, {-175, 120}},
    };
    for (const Case& c : cases) {
        Placed h(Placed::Undocked(500, 500));
        h.Start();
        h.DragTo(c.Left, c.Top);
        EXPECT_EQ((plat::Point{h.Viewer().Left(), h.Viewer().Top()}), c.Lands) << c.Side;
        EXPECT_TRUE(h.Viewer().Docked) << c.Side;
    }
}

TEST(Drag, ADockedViewerLinesUpItsEdgesWithTheHostsAlongTheDockedSide) {
    struct Case {
        int Left;
        int LandsLeft;
    } const cases[] = {
        {103, 100}, // left edges 3 apart: equal
        {91, 100},  // 9 apart
        {90, 90},   // 10 apart: where the pointer puts it
        {97, 100},  // right edges line up too (375 - 275 = 100)
    };
    for (const Case& c : cases) {
        // Docked under the host with its top on the host's bottom edge.
        Placed h("DockFlag=1\r\nScreenPosX=-50\r\nScreenPosY=-116\r\n"
                 "VisWidth=275\r\nVisHeight=116\r\n");
        h.Start();
        ASSERT_EQ(h.Viewer().Bounds(), h.At(150, 216));
        ASSERT_TRUE(h.Viewer().DockEdges.Top);
        h.DragTo(c.Left, 216);
        EXPECT_EQ(h.Viewer().Bounds(), h.At(c.LandsLeft, 216)) << c.Left;
        EXPECT_TRUE(h.Viewer().Docked);
    }
}

TEST(Drag, ADockedViewerFollowsTheHostWindowUntilDraggedAway) {
    Placed h(Placed::Undocked(500, 500));
    h.Start();
    h.DragTo(150, 220);
    ASSERT_TRUE(h.Viewer().Docked);
    h.Host().Move({130, 90, 405, 206});
    h.Tick();
    EXPECT_EQ(h.Viewer().Bounds(), h.At(180, 206));
    h.DragTo(400, 500);
    h.Host().Move({100, 100, 375, 216});
    h.Tick();
    EXPECT_EQ(h.Viewer().Bounds(), h.At(400, 500));
}

struct GripCase {
    const char* Name;
    int Dx, Dy, Steps;
    int StartHeight;
    plat::Size Becomes;
};

TEST(Grip, ResizesInStepsOf25By29FollowingThePointer) {
    const GripCase cases[] = {
        {"26 right", 26, 0, 1, 116, {300, 116}},
        {"20 right, 10 down", 20, 10, 1, 116, {275, 116}},
        {"60 right, 30 up", 60, -30, 1, 174, {325, 145}},
        {"60 right, 30 up at the minimum", 60, -30, 1, 116, {325, 116}},
        {"60 right in three moves", 60, 0, 3, 116, {325, 116}},
        {"90 down, 30 left", -30, 90, 1, 116, {275, 203}},
    };
    for (const GripCase& c : cases) {
        Placed h(Placed::Undocked(300, 300, 275, c.StartHeight));
        h.Start();
        const int gripY = c.StartHeight - 17 + 7;
        h.DragViewer({259 + 7, gripY}, c.Dx, c.Dy, c.Steps);
        EXPECT_EQ(h.Viewer().Bounds(),
                  (plat::Rect{300, 300, 300 + c.Becomes.Width, 300 + c.Becomes.Height}))
            << c.Name;
        // The chrome follows: the text area and the grip stand at the new size.
        EXPECT_EQ(h.Viewer().Image11.BoundsRect(),
                  (plat::Rect{18, 20, c.Becomes.Width - 18, c.Becomes.Height - 9}))
            << c.Name;
        EXPECT_EQ(h.Viewer().PieceControl(TForm1::ResizeCorner).Top(), c.Becomes.Height - 17)
            << c.Name;
    }
}

TEST(Grip, AGripStepAlongADockedEdgeUndocks) {
    struct Case {
        const char* Name;
        const char* Offsets; // ScreenPosX, ScreenPosY: the host's corner less the viewer's
        int Dx, Dy;
        bool StaysDocked;
    } const cases[] = {
        {"under the host, wider", "ScreenPosX=-50\r\nScreenPosY=-116\r\n", 30, 0, true},
        {"under the host, taller", "ScreenPosX=-50\r\nScreenPosY=-116\r\n", 0, 30, true},
        // Its right edge on the host's right edge line.
        {"under the host, aligned right, wider", "ScreenPosX=0\r\nScreenPosY=-116\r\n", 30, 0,
         false},
        {"above the host, taller", "ScreenPosX=0\r\nScreenPosY=116\r\n", 0, 30, false},
        {"left of the host, wider", "ScreenPosX=275\r\nScreenPosY=0\r\n", 30, 0, false},
    };
    for (const Case& c : cases) {
        Placed h(std::string("DockFlag=1\r\n") + c.Offsets + "VisWidth=275\r\nVisHeight=116\r\n");
        h.Start();
        ASSERT_TRUE(h.Viewer().Docked) << c.Name;
        h.DragViewer({266, 106}, c.Dx, c.Dy);
        EXPECT_EQ(h.Viewer().Docked, c.StaysDocked) << c.Name;
    }
}

// A lyric whose widest line has the given width in pixels in both text
// styles (Arial 8 plain: "W" is 10 pixels wide, "i" 2).
std::string LineOfWidth(int width) {
    return std::string(static_cast<size_t>(width / 10), 'W') +
           std::string(static_cast<size_t>(width % 10 / 2), 'i');
}

// Both text styles in one font, Arial of the given size, plain.
std::string SameFonts(int points) {
    const std::string size = std::to_string(points);
    return "Font1Name=Arial\r\nFont1Size=" + size + "\r\nFont1Style=0\r\nFont2Name=Arial\r\n" +
           "Font2Size=" + size + "\r\nFont2Style=0\r\n";
}

struct Lyric : Placed {
    Lyric(const std::string& placement, const std::string& extra = "Mode=1\r\n", int points = 8)
        : Placed(placement, SameFonts(points) + extra) {}
    void StartWith(const std::string& lines) {
        WriteFile("C:\\Winamp\\Song.lrc", lines);
        Start();
    }
};

TEST(Fit, TheWidthIsTheSmallestStepThatHoldsTheWidestLine) {
    struct Case {
        int Widest;
        int Width;
    } const cases[] = {{300, 350}, {214, 275}, {230, 300}, {200, 275},
                       {264, 300}, {238, 300}, {240, 300}};
    for (const Case& c : cases) {
        Lyric h(Placed::Undocked(300, 300));
        const std::string line = LineOfWidth(c.Widest);
        plat::FontSpec arial;
        arial.Name = "Arial";
        arial.Size = 8;
        ASSERT_EQ(plat::TextEngine::Shared().TextExtent(arial, line).Width, c.Widest);
        h.StartWith("[00:01]" + line + "\r\n[00:02]WW\r\n");
        ASSERT_EQ(h.S().DisplayMode, cantix::dmLyric);
        EXPECT_EQ(h.Viewer().Width(), c.Width) << "widest line " << c.Widest;
        // A lyric narrower than the minimum leaves the window where it was;
        // a wider one grows about the centre.
        EXPECT_EQ(h.Viewer().Left(), 300 - (c.Width - 275) / 2) << "widest line " << c.Widest;
        EXPECT_EQ(h.Viewer().Top(), 300);
        EXPECT_FALSE(h.Viewer().PieceControl(TForm1::ArrowButton).Visible());
    }
}

TEST(Fit, OneLineFitsTheHeightToTheLineAndKeepsTheFrameWhole) {
    struct Case {
        const char* Name;
        int Points; // both fonts
        const char* Lines;
        int Height;
    } const cases[] = {
        {"10 points, 15 pixels high", 10, "[00:01]Hello\r\n", 58},
        {"20 points, 30 pixels high", 20, "[00:01]Hello\r\n", 87},
        // A line without text still has the font's height.
        {"an empty line", 10, "[00:01]\r\n", 58},
    };
    for (const Case& c : cases) {
        Lyric h(Placed::Undocked(300, 300), "Mode=0\r\n", c.Points);
        h.StartWith(c.Lines);
        ASSERT_EQ(h.S().DisplayMode, cantix::dmLyric) << c.Name;
        EXPECT_EQ(h.Viewer().Height(), c.Height) << c.Name;
        EXPECT_EQ(h.Viewer().MinHeight, c.Height) << c.Name;
        // The frame stays whole: top and bottom pieces do not overlap, and
        // the text area holds the tallest line.
        EXPECT_EQ(h.Viewer().PieceControl(TForm1::BottomLeft).Top(), c.Height - 9) << c.Name;
        EXPECT_GE(h.Viewer().Image11.Height(), h.Viewer().TallestLine) << c.Name;
        // A second fit keeps the height, and the grip cannot go below it.
        h.Viewer().FitToLyric();
        EXPECT_EQ(h.Viewer().Height(), c.Height) << c.Name;
        h.DragViewer({266, c.Height - 10}, 0, -60);
        EXPECT_EQ(h.Viewer().Height(), c.Height) << c.Name;
    }
}

TEST(Fit, OtherModesBringTheMinimumHeightBack) {
    Lyric h(Placed::Undocked(300, 300), "Mode=0\r\n", 10);
    h.StartWith("[00:01]Hello\r\n");
    ASSERT_EQ(h.Viewer().MinHeight, 58);
    h.Settings().SetInt(cantix::TSettingId::Mode, 1); // Line Scrolling
    h.Viewer().FitToLyric();
    EXPECT_EQ(h.Viewer().MinHeight, 116);
    EXPECT_EQ(h.Viewer().Height(), 116); // 58 raised to the minimum
}

TEST(Fit, GrowingUndockedNearTheScreensCornerStaysOnTheScreen) {
    // 275 x 145 at (1000, 700) on the 1024 x 768 screen, then a lyric 350 wide.
    Lyric h(Placed::Undocked(1000, 700, 275, 145));
    h.StartWith("[00:01]" + LineOfWidth(300) + "\r\n");
    EXPECT_EQ(h.Viewer().Bounds(), (plat::Rect{674, 623, 674 + 350, 623 + 145}));
}

TEST(Fit, TheArrowButtonShowsWhenTheLyricNoLongerFitsAndFitsItAgain) {
    Lyric h(Placed::Undocked(300, 300));
    h.StartWith("[00:01]" + LineOfWidth(300) + "\r\n");
    ASSERT_EQ(h.Viewer().Width(), 350);
    auto& arrow = h.Viewer().PieceControl(TForm1::ArrowButton);
    EXPECT_FALSE(arrow.Visible());
    h.DragViewer({350 - 16 + 7, 106}, -30, 0); // one step narrower
    ASSERT_EQ(h.Viewer().Width(), 325);
    EXPECT_TRUE(arrow.Visible()); // shown at the grip's release
    EXPECT_EQ(arrow.BoundsRect(), (plat::Rect{309, 20, 323, 34}));
    h.Desk().Click(h.AtViewer(312, 25));
    EXPECT_EQ(h.Viewer().Width(), 350);
    EXPECT_FALSE(arrow.Visible());
}

TEST(ModeSize, TheVisualisationTakesItsRememberedSizeAndTheLyricItsFit) {
    Lyric h(Placed::Undocked(300, 300, 400, 203));
    h.WriteFile("C:\\Winamp\\Song.lrc", "[00:01]" + LineOfWidth(300) + "\r\n");
    h.PlaySong("C:\\Music\\Song.mp3", "Song", 100);
    h.PlaySong("C:\\Music\\Other.mp3", "Other", 100, false);
    h.Host().Select(0);
    h.Init();
    h.Tick();
    ASSERT_EQ(h.S().DisplayMode, cantix::dmLyric);
    EXPECT_EQ(h.Viewer().Width(), 350);
    EXPECT_EQ(h.Viewer().Height(), 203); // the lyric keeps the remembered height
    h.Host().Select(1);                  // no lyric: the visualisation at 400 x 203
    h.Tick();
    ASSERT_EQ(h.S().DisplayMode, cantix::dmVisualization);
    EXPECT_EQ(h.Viewer().Width(), 400);
    EXPECT_EQ(h.Viewer().Height(), 203);
    // Resized in the visualisation, that size is remembered.
    h.DragViewer({400 - 9, 203 - 10}, 0, 30);
    EXPECT_EQ(h.Viewer().Height(), 232);
    h.Host().Select(0);
    h.Tick();
    EXPECT_EQ(h.Viewer().Width(), 350);
    EXPECT_EQ(h.Viewer().Height(), 232);
    h.Host().Select(1);
    h.Tick();
    EXPECT_EQ(h.Viewer().Width(), 400);
    EXPECT_EQ(h.Viewer().Height(), 232);
}

TEST(Anchor, ADockedViewerKeepsItsDockedEdgesWhenItsSizeChanges) {
    struct Case {
        const char* Name;
        int OffsetX, OffsetY; // host corner less viewer corner
        plat::Rect Becomes;   // at 325 x 145 (the visualisation size)
    } const cases[] = {
        // The host stands at (300, 300)-(575, 416).
        {"above: the bottom edge stays", 0, 116, {275, 155, 600, 300}},
        {"below: the top edge stays", 0, -116, {275, 416, 600, 561}},
        {"right, top and bottom aligned: the centre stays", -275, 0, {575, 286, 900, 431}},
        {"left, top and bottom aligned: the right edge stays", 275, 0, {-25, 286, 300, 431}},
    };
    for (const Case& c : cases) {
        Placed h("DockFlag=1\r\nScreenPosX=" + std::to_string(c.OffsetX) +
                 "\r\nScreenPosY=" + std::to_string(c.OffsetY) +
                 "\r\nWidth=275\r\nHeight=116\r\nVisWidth=325\r\nVisHeight=145\r\n");
        h.Host().Move({300, 300, 575, 416});
        h.Start();
        EXPECT_EQ(h.Viewer().Bounds(), c.Becomes) << c.Name;
        EXPECT_TRUE(h.Viewer().Docked) << c.Name;
    }
}

TEST(FullScreen, CoversTheScreenWithTheTextAreaAndComesBack) {
    Placed h(Placed::Undocked(200, 150, 325, 261));
    h.Start();
    auto& v = h.Viewer();
    v.FullScreen1Click();
    EXPECT_TRUE(v.FullScreen1.Checked());
    EXPECT_FALSE(v.Windowed1.Checked());
    EXPECT_EQ(v.Bounds(), (plat::Rect{-18, -20, -18 + 1061, -20 + 797}));
    // The text area covers the screen from (0, 0), one pixel wider.
    const plat::Rect area = v.Image11.BoundsRect();
    EXPECT_EQ((plat::Rect{v.Left() + area.Left, v.Top() + area.Top, v.Left() + area.Right,
                          v.Top() + area.Bottom}),
              (plat::Rect{0, 0, 1025, 768}));
    EXPECT_EQ(v.Image11.Picture().Width(), 1025);
    EXPECT_EQ(v.VisWidth, 325); // the remembered size is left alone
    v.FullScreen1Click();       // again: nothing changes
    EXPECT_EQ(v.Bounds(), (plat::Rect{-18, -20, -18 + 1061, -20 + 797}));
    v.Windowed1Click();
    EXPECT_TRUE(v.Windowed1.Checked());
    EXPECT_EQ(v.Bounds(), (plat::Rect{200, 150, 525, 411}));
    EXPECT_FALSE(v.Docked);
}

TEST(FullScreen, QuittingStoresTheWindowedPosition) {
    Placed h(Placed::Undocked(200, 150, 325, 261));
    h.Start();
    h.Viewer().FullScreen1Click();
    h.Quit();
    const std::string ini = h.ReadFile(Harness::IniPath);
    for (const char* key : {"ScreenPosX=200\r\n", "ScreenPosY=150\r\n", "FullScreen=1\r\n",
                            "Width=1061\r\n", "Height=797\r\n", "VisWidth=325\r\n"})
        EXPECT_NE(ini.find(key), std::string::npos) << key << " in\n" << ini;
}

TEST(StayOnTop, AppliedWithTheSettingsAndDroppedAroundDialogs) {
    Placed h(Placed::Undocked(200, 150), "StayOnTop=1\r\n");
    h.Start();
    auto& v = h.Viewer();
    EXPECT_TRUE(v.Topmost());
    v.DropTopmost();
    EXPECT_FALSE(v.Topmost());
    v.RestoreTopmost();
    EXPECT_TRUE(v.Topmost());
    h.Settings().SetInt(cantix::TSettingId::StayOnTop, 0);
    v.RestoreTopmost();
    EXPECT_TRUE(v.Topmost()); // only made topmost again, never dropped here
    v.ApplySettings();
    EXPECT_FALSE(v.Topmost());
    v.RestoreTopmost();
    EXPECT_FALSE(v.Topmost());
}

} // namespace
