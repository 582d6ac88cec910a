// The viewer on monitors of other scales: its window, skin pieces, text area,
// fonts, line height, grip and fit steps and attraction at S = DPI / 96,
// plugin.ini in 96-DPI units, and the new layout when the window comes onto a
// monitor of another DPI.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/text.h"
#include "support/harness.h"
#include "viewer/skin_layout.h"

namespace {

using cantix::TForm1;

// The value of a key of plugin.ini's one section, empty when missing.
std::string IniValue(const std::string& ini, const std::string& key) {
    const std::string at = "\n" + key + "=";
    const std::size_t p = ini.find(at);
    if (p == std::string::npos) return "";
    const std::size_t from = p + at.size();
    return ini.substr(from, ini.find_first_of("\r\n", from) - from);
}

// A length of the 96-DPI layout at dpi, worked out here on its own.
int At(int dpi, int units) {
    return static_cast<int>(std::lround(units * dpi / 96.0));
}

struct Scale {
    int Dpi;
    int Whole; // the skin pieces' factor
};
// S = 1, 1.25, 1.5, 2, 2.5: 1.25 rounds to 1, 1.5 and 2.5 up to 2 and 3.
const Scale Scales[] = {{96, 1}, {120, 1}, {144, 2}, {192, 2}, {240, 3}};

const plat::Rect Primary{0, 0, 2560, 1600};

// The plug-in on one monitor of the given DPI, the viewer stored undocked at
// (left, top) at a size of w x h (96-DPI units), fonts of 12 points.
struct OnMonitor : test::Harness {
    explicit OnMonitor(int dpi, int left = 400, int top = 300, int w = 300, int h = 145,
                       const std::string& extra = "")
        : Harness({plat::Monitor{Primary, Primary, dpi}}) {
        WriteFile(IniPath, Ini(left, top, w, h) + extra);
    }
    static std::string Ini(int left, int top, int w, int h) {
        const std::string width = std::to_string(w), height = std::to_string(h);
        return "[Cantorama]\r\nShowLyric=1\r\nShowTitle=0\r\nFont1Size=12\r\nFont2Size=12\r\n"
               "DockFlag=0\r\nScreenPosX=" +
               std::to_string(left) + "\r\nScreenPosY=" + std::to_string(top) +
               "\r\nWidth=" + width + "\r\nHeight=" + height + "\r\nVisWidth=" + width +
               "\r\nVisHeight=" + height + "\r\n";
    }
    void Start() {
        PlaySong("C:\\Music\\Song.mp3", "Song", 100);
        Init();
        Tick();
    }
    int Key(const std::string& key) { return std::stoi("0" + IniValue(ReadFile(IniPath), key)); }
};

TEST(DpiLengths, RoundToTheNearestPixelAndBackToTheSameUnits) {
    // Halves away from zero, as MulDiv rounds.
    EXPECT_EQ(plat::ScaleToDpi(275, 144), 413); // 412.5
    EXPECT_EQ(plat::ScaleToDpi(-275, 144), -413);
    EXPECT_EQ(plat::ScaleToDpi(29, 120), 36);     // 36.25
    EXPECT_EQ(plat::ScaleToDpi(25, 120), 31);     // 31.25
    EXPECT_EQ(plat::ScaleFromDpi(413, 144), 275); // 275.33
    EXPECT_EQ(plat::ScaleFromDpi(-413, 144), -275);
    // At a scale of 1 or more every length comes back as it was.
    for (int dpi : {96, 120, 144, 168, 192, 240, 288})
        for (int v = -1000; v <= 1000; ++v)
            ASSERT_EQ(plat::ScaleFromDpi(plat::ScaleToDpi(v, dpi), dpi), v) << v << " at " << dpi;
    // Lengths beyond the int range at the scale stay at its ends.
    EXPECT_EQ(plat::ScaleToDpi(INT_MAX, 240), INT_MAX);
    EXPECT_EQ(plat::ScaleToDpi(INT_MIN, 240), INT_MIN);
    EXPECT_EQ(plat::ScaleFromDpi(INT_MAX, 48), INT_MAX);
}

class AtScale : public ::testing::TestWithParam<Scale> {};

TEST_P(AtScale, TheWindowAndItsPiecesFollowTheRule) {
    const Scale s = GetParam();
    OnMonitor h(s.Dpi);
    h.Start();
    TForm1& v = h.Viewer();
    const int k = s.Whole;
    ASSERT_EQ(v.ViewDpi, s.Dpi);
    EXPECT_EQ(v.SkinScale(), k);
    // The stored 96-DPI place and size, at the monitor's scale.
    EXPECT_EQ(v.Bounds(),
              (plat::Rect{At(s.Dpi, 400), At(s.Dpi, 300), At(s.Dpi, 400) + At(s.Dpi, 300),
                          At(s.Dpi, 300) + At(s.Dpi, 145)}));
    EXPECT_EQ(v.MinWidth, At(s.Dpi, 275));
    // Every piece k times its skin size; the text area takes what is left.
    for (int i = TForm1::TopLeft; i <= TForm1::ResizeCorner; ++i) {
        const cantix::SkinPiece& p = cantix::SkinPieceTable[i];
        if (p.Tiled == cantix::Tiling::None) {
            EXPECT_EQ(v.PieceControl(i).Width(), p.Width * k) << i;
        }
        if (p.Tiled != cantix::Tiling::Down) {
            EXPECT_EQ(v.PieceControl(i).Height(), p.Height * k) << i;
        }
    }
    const int w = v.Width(), ht = v.Height();
    EXPECT_EQ(v.Image11.Left(), 18 * k);
    EXPECT_EQ(v.Image11.Top(), 20 * k);
    EXPECT_EQ(v.Image11.Width(), w - 36 * k);
    EXPECT_EQ(v.Image11.Height(), ht - 29 * k);
    EXPECT_EQ(v.PieceControl(TForm1::RightSide).Left(), w - 18 * k);
    EXPECT_EQ(v.PieceControl(TForm1::BottomRight).Top(), ht - 9 * k);
    // Lengths of the layout scale with S.
    EXPECT_EQ(v.LineHeightPx(), At(s.Dpi, h.Settings().LineHeight()));
    EXPECT_EQ(v.StepX(), At(s.Dpi, 25));
    EXPECT_EQ(v.StepY(), At(s.Dpi, 29));
}

TEST_P(AtScale, ThePiecesAreTheSkinsPixelsInSquaresOfTheWholeFactor) {
    const Scale s = GetParam();
    OnMonitor h(s.Dpi);
    h.Start();
    TForm1& v = h.Viewer();
    const int k = s.Whole;
    const plat::Bitmap24 window = h.ViewerPicture();
    const plat::Bitmap24& skin = v.DefaultSkin;
    // The bottom-left corner and the right side's first tile, in the window
    // as the screen shows it.
    struct Part {
        int Piece;
        plat::Point InWindow;
    } const parts[] = {
        {TForm1::BottomLeft, {0, v.Height() - 9 * k}},
        {TForm1::RightSide, {v.Width() - 18 * k, 20 * k}},
    };
    for (const Part& part : parts) {
        const cantix::SkinPiece& p = cantix::SkinPieceTable[part.Piece];
        for (int y = 0; y < p.Height * k; ++y)
            for (int x = 0; x < p.Width * k; ++x)
                ASSERT_EQ(window.Pixel(part.InWindow.X + x, part.InWindow.Y + y),
                          skin.Pixel(p.Left1 + x / k, p.Top1 + y / k))
                    << part.Piece << " at " << x << "," << y;
    }
}

TEST_P(AtScale, FontsAreMadeAtTheirPointsForTheMonitor) {
    const Scale s = GetParam();
    OnMonitor h(s.Dpi, 400, 300, 300, 145, "");
    h.WriteFile("C:\\Winamp\\Song.lrc", "[00:01.00]A line of the lyric\r\n[00:02.00]Two\r\n");
    h.Start();
    TForm1& v = h.Viewer();
    ASSERT_EQ(v.State.DisplayMode, cantix::dmLyric);
    // 12 points at d DPI is an em of 12 * d / 72 pixels: the one of
    // 12 * d / 96 points at 96 DPI, whole at every scale of the table.
    plat::FontSpec at96 = h.Settings().NormalFont();
    at96.Size = 12 * s.Dpi / 96;
    plat::FontSpec special96 = h.Settings().SpecialFont();
    special96.Size = 12 * s.Dpi / 96;
    auto& text = plat::TextEngine::Shared();
    const int widest = std::max(text.TextExtent(at96, "A line of the lyric").Width,
                                text.TextExtent(special96, "A line of the lyric").Width);
    EXPECT_EQ(v.WidestLine, widest);
    // The window was fitted to it in steps of the scaled step from the
    // scaled minimum: the smallest such width that holds the line.
    const int sides = 36 * s.Whole;
    EXPECT_EQ((v.Width() - v.MinWidth) % v.StepX(), 0);
    EXPECT_GE(v.Width(), widest + sides);
    if (v.Width() > v.MinWidth) {
        EXPECT_LT(v.Width() - v.StepX(), widest + sides);
    }
}

TEST_P(AtScale, TheGripResizesInScaledSteps) {
    const Scale s = GetParam();
    OnMonitor h(s.Dpi);
    h.Start();
    TForm1& v = h.Viewer();
    const int w = v.Width(), ht = v.Height();
    const plat::ImageControl& corner = v.PieceControl(TForm1::ResizeCorner);
    const plat::Point at{corner.Left() + corner.Width() / 2, corner.Top() + corner.Height() / 2};
    h.DragViewer(at, At(s.Dpi, 25) + 1, 2 * At(s.Dpi, 29) + 1);
    EXPECT_EQ(v.Width(), w + At(s.Dpi, 25));
    EXPECT_EQ(v.Height(), ht + 2 * At(s.Dpi, 29));
}

TEST_P(AtScale, TheAttractionReachesItsScaledDistance) {
    const Scale s = GetParam();
    // The host window stands at (100, 100)-(375, 216), in pixels.
    OnMonitor h(s.Dpi, 700, 500);
    h.Start();
    TForm1& v = h.Viewer();
    const int reach = At(s.Dpi, 10); // the default attraction
    // A gap of one pixel less than the reach snaps under the host; a gap of
    // the reach itself does not.
    h.DragViewer({v.Width() / 2, 10 * s.Whole}, 150 - v.Left(), 216 + reach - 1 - v.Top());
    EXPECT_EQ(v.Top(), 216);
    EXPECT_TRUE(v.Docked);
    h.DragViewer({v.Width() / 2, 10 * s.Whole}, 0, 400);
    h.DragViewer({v.Width() / 2, 10 * s.Whole}, 0, 216 + reach - v.Top());
    EXPECT_EQ(v.Top(), 216 + reach);
    EXPECT_FALSE(v.Docked);
}

TEST_P(AtScale, PluginIniKeepsSizesAndPlacesIn96DpiUnits) {
    const Scale s = GetParam();
    {
        OnMonitor h(s.Dpi, 412, 317, 321, 171);
        h.Start();
        ASSERT_EQ(h.Viewer().Width(), At(s.Dpi, 321));
        h.Quit();
        EXPECT_EQ(h.Key("ScreenPosX"), 412);
        EXPECT_EQ(h.Key("ScreenPosY"), 317);
        EXPECT_EQ(h.Key("Width"), 321);
        EXPECT_EQ(h.Key("Height"), 171);
        EXPECT_EQ(h.Key("VisWidth"), 321);
        EXPECT_EQ(h.Key("VisHeight"), 171);
    }
    // A size made at this scale is written as its 96-DPI length.
    OnMonitor h(s.Dpi);
    h.Start();
    h.Viewer().ResizeView(At(s.Dpi, 350), At(s.Dpi, 203));
    h.Quit();
    EXPECT_EQ(h.Key("Width"), 350);
    EXPECT_EQ(h.Key("Height"), 203);
}

INSTANTIATE_TEST_SUITE_P(Dpi, AtScale, ::testing::ValuesIn(Scales),
                         [](const ::testing::TestParamInfo<Scale>& info) {
                             return std::to_string(info.param.Dpi);
                         });

// Two monitors side by side: the primary at 100 %, a second at 200 %.
const plat::Monitor Left96{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, 96};
const plat::Monitor Right192{{1280, 0, 3200, 1200}, {1280, 0, 3200, 1200}, 192};

struct TwoMonitors : test::Harness {
    TwoMonitors(const std::string& placement) : Harness({Left96, Right192}) {
        WriteFile(IniPath, placement);
    }
    void Start() {
        PlaySong("C:\\Music\\Song.mp3", "Song", 100);
        Init();
        Tick();
    }
};

TEST(DpiChange, MovingOntoAMonitorOfAnotherDpiLaysTheViewerOutAgainAtTheSuggestedRectangle) {
    TwoMonitors h(OnMonitor::Ini(200, 400, 275, 116));
    h.Start();
    TForm1& v = h.Viewer();
    ASSERT_EQ(v.Bounds(), (plat::Rect{200, 400, 475, 516}));
    const int lineHeight96 = v.LineHeightPx();
    // Dragged by the title bar until its centre lies on the right monitor.
    h.DragViewer({100, 10}, 1200, 0);
    EXPECT_EQ(v.ViewDpi, 192);
    EXPECT_EQ(v.Bounds(), (plat::Rect{1400, 400, 1950, 632}));
    EXPECT_EQ(v.PieceControl(TForm1::LeftSide).Width(), 36);
    EXPECT_EQ(v.PieceControl(TForm1::TopLeft).Height(), 40);
    EXPECT_EQ(v.Image11.Width(), 550 - 72);
    EXPECT_EQ(v.Image11.Height(), 232 - 58);
    EXPECT_EQ(v.Image11.Picture().Width(), 550 - 72);
    EXPECT_EQ(v.LineHeightPx(), 2 * lineHeight96);
    EXPECT_EQ(v.MinWidth, 550);
    // And back: the 96-DPI layout as it was.
    h.DragViewer({200, 20}, -1200, 0);
    EXPECT_EQ(v.ViewDpi, 96);
    EXPECT_EQ(v.Bounds(), (plat::Rect{200, 400, 475, 516}));
    EXPECT_EQ(v.PieceControl(TForm1::LeftSide).Width(), 18);
    EXPECT_EQ(v.MinWidth, 275);
}

TEST(DpiChange, APlaceOnTheSecondMonitorIsStoredFromItsCornerIn96DpiUnits) {
    {
        TwoMonitors h(OnMonitor::Ini(200, 400, 275, 116));
        h.Start();
        h.DragViewer({100, 10}, 1200, -100);
        ASSERT_EQ(h.Viewer().Bounds(), (plat::Rect{1400, 300, 1950, 532}));
        h.Quit();
        const std::string ini = h.ReadFile(h.IniPath);
        // 120 and 300 pixels into the 200 % monitor are 60 and 150 units.
        EXPECT_EQ(IniValue(ini, "ScreenPosX"), "1340");
        EXPECT_EQ(IniValue(ini, "ScreenPosY"), "150");
        EXPECT_EQ(IniValue(ini, "Width"), "275");
        EXPECT_EQ(IniValue(ini, "Height"), "116");
    }
    // The next start puts it back there, at that monitor's scale.
    TwoMonitors h(OnMonitor::Ini(1340, 150, 275, 116));
    h.Start();
    EXPECT_EQ(h.Viewer().ViewDpi, 192);
    EXPECT_EQ(h.Viewer().Bounds(), (plat::Rect{1400, 300, 1950, 532}));
}

TEST(DpiChange, TheMonitorsScaleChangingUnderTheViewerLaysItOutAgain) {
    OnMonitor h(96, 100, 100, 275, 116);
    h.Start();
    TForm1& v = h.Viewer();
    h.Desk().SetMonitors({plat::Monitor{Primary, Primary, 144}});
    EXPECT_EQ(v.ViewDpi, 144);
    EXPECT_EQ(v.Bounds(), (plat::Rect{100, 100, 100 + 413, 100 + 174}));
    EXPECT_EQ(v.SkinScale(), 2);
    EXPECT_EQ(v.Image11.Width(), 413 - 72);
    h.Quit();
    EXPECT_EQ(IniValue(h.ReadFile(h.IniPath), "Width"), "275");
}

} // namespace
