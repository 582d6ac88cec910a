// The lyric painter, checked by the pixels its layout rules fix.
#include <gtest/gtest.h>

#include "lyric/lyric.h"
#include "platform/bitmap.h"
#include "platform/text.h"
#include "support/harness.h"

namespace {

using cantix::dmLyric;
using cantix::dmTimeTagging;
using test::Harness;

constexpr plat::Color Back = 0x000000;   // Shape2Color
constexpr plat::Color Band = 0x400040;   // Shape3Color
constexpr plat::Color Normal = 0x00FF00; // Font1Color

struct Painter : Harness {
    // A text area of the given height (the frame adds 29) and width 239.
    Painter(int areaHeight, int mode, int lineCount = 6) {
        WriteFile(IniPath, "[Cantorama]\r\nMode=" + std::to_string(mode) + "\r\n");
        Init();
        for (int i = 0; i < lineCount; ++i)
            S().CurrentLyric.Lines.Add(cantix::TimeKey(i * 1000) + "HHHH HHHH");
        Viewer().SetBounds(0, 0, 275, areaHeight + 29);
        Viewer().LayoutChrome();
        Viewer().SetDisplayMode(dmLyric);
    }
    const plat::Bitmap24& Paint(int line, int offset = 0) {
        S().CurrentLine = line;
        S().ScrollOffset = offset;
        Viewer().RepaintView();
        return Viewer().Image11.Picture();
    }
    int SpecialHeight() {
        return plat::TextEngine::Shared().TextExtent(Config().SpecialFont(), "HHHH HHHH").Height;
    }
};

// Rows whose pixels are not all the background colour.
bool RowHasInk(const plat::Bitmap24& b, int y, plat::Color back = Back) {
    for (int x = 0; x < b.Width(); ++x)
        if (b.Pixel(x, y) != back) return true;
    return false;
}

bool RowsHaveInk(const plat::Bitmap24& b, int from, int to) {
    for (int y = std::max(from, 0); y <= std::min(to, b.Height() - 1); ++y)
        if (RowHasInk(b, y)) return true;
    return false;
}

// The first and last row of the right-most column that wear the band colour.
std::pair<int, int> BandRows(const plat::Bitmap24& b) {
    int first = -1, last = -1;
    for (int y = 0; y < b.Height(); ++y)
        if (b.Pixel(b.Width() - 1, y) == Band) {
            if (first < 0) first = y;
            last = y;
        }
    return {first, last};
}

TEST(Painter, AHundredPixelAreaCentresTheCurrentBandAtFifty) {
    Painter p(100, 1);
    const auto& pic = p.Paint(2);
    ASSERT_EQ(pic.Width(), 239);
    ASSERT_EQ(pic.Height(), 100);
    const int h = p.SpecialHeight();
    const auto [first, last] = BandRows(pic);
    EXPECT_EQ(first, 50 - h / 2);
    EXPECT_EQ(last, 50 - h / 2 + h - 1);
    // The neighbours sit one line height above and below, in the normal colour.
    EXPECT_TRUE(RowsHaveInk(pic, 20 - 5, 20 + 5));
    EXPECT_TRUE(RowsHaveInk(pic, 80 - 5, 80 + 5));
    bool normalInk = false;
    for (int x = 0; x < pic.Width(); ++x)
        normalInk |= pic.Pixel(x, 20) == Normal || pic.Pixel(x, 21) == Normal;
    EXPECT_TRUE(normalInk);
    // Lifted by 20 pixels, the line two below the current one comes into view.
    const auto& lifted = p.Paint(2, 20);
    EXPECT_EQ(BandRows(lifted).first, 30 - h / 2);
    EXPECT_TRUE(RowsHaveInk(lifted, 90 - 5, 90 + 5));
}

TEST(Painter, AFiftyNinePixelAreaDrawsOnlyTheCurrentLineAndTheNext) {
    Painter p(59, 1);
    const auto& pic = p.Paint(2);
    const int h = p.SpecialHeight();
    const auto [first, last] = BandRows(pic);
    EXPECT_EQ(first, 29 - h / 2);
    // Line 1 would have its centre at row -1 and show its lower half: it is not drawn.
    EXPECT_FALSE(RowsHaveInk(pic, 0, first - 1));
    const auto& lifted = p.Paint(2, 15); // the next line's centre comes to row 44
    EXPECT_TRUE(RowsHaveInk(lifted, 44 - 4, 44 + 4));
}

TEST(Painter, OneLineBeforeTheFirstLineIsPlainBackground) {
    Painter p(100, 0);
    const auto& pic = p.Paint(-1);
    for (int y = 0; y < pic.Height(); ++y)
        ASSERT_FALSE(RowHasInk(pic, y)) << "row " << y;
    // In One Line only the current line is drawn.
    const auto& one = p.Paint(2);
    EXPECT_NE(BandRows(one).first, -1);
    EXPECT_FALSE(RowsHaveInk(one, 0, 35));
    EXPECT_FALSE(RowsHaveInk(one, 65, 99));
}

TEST(Painter, TimeTaggingUsesTheScrollingLayoutEvenInOneLine) {
    Painter p(100, 0);
    p.Viewer().SetDisplayMode(dmTimeTagging);
    const auto& pic = p.Paint(2);
    EXPECT_TRUE(RowsHaveInk(pic, 15, 25));
    EXPECT_TRUE(RowsHaveInk(pic, 75, 85));
    // Past the last line nothing is highlighted and the last line sits above the middle.
    const auto& past = p.Paint(6);
    EXPECT_EQ(BandRows(past).first, -1);
    EXPECT_TRUE(RowsHaveInk(past, 15, 25));
    EXPECT_FALSE(RowsHaveInk(past, 40, 99));
}

TEST(Painter, ACentredLineWiderThanTheAreaOverhangsBothSidesEqually) {
    for (bool centered : {true, false}) {
        Harness h;
        h.WriteFile(Harness::IniPath,
                    std::string("[Cantorama]\r\nCentered=") + (centered ? "1" : "0") + "\r\n");
        h.Init();
        const std::string text = "Wide line that cannot fit into the narrow text area at all";
        h.S().CurrentLyric.Lines.Add(cantix::TimeKey(0) + text);
        h.Viewer().LayoutChrome();
        h.Viewer().SetDisplayMode(dmLyric);
        h.S().CurrentLine = 0;
        h.Viewer().RepaintView();
        const plat::Bitmap24& pic = h.Viewer().Image11.Picture();
        const plat::FontSpec font = h.Config().SpecialFont();
        const plat::Size ext = plat::TextEngine::Shared().TextExtent(font, text);
        ASSERT_GT(ext.Width, pic.Width());
        // The same text drawn whole, then the window of it the area must show.
        plat::Bitmap24 ref(ext.Width, ext.Height);
        const plat::Color band = Band;
        plat::TextEngine::Shared().TextRect(ref, font, ref.Bounds(), 0, 0, text, &band);
        const int x = centered ? (pic.Width() - ext.Width) / 2 : 0;
        const int y = pic.Height() / 2 - ext.Height / 2;
        int mismatches = 0;
        for (int row = 0; row < ext.Height; ++row)
            for (int col = 0; col < pic.Width(); ++col)
                mismatches += pic.Pixel(col, y + row) != ref.Pixel(col - x, row);
        EXPECT_EQ(mismatches, 0) << "centered " << centered << ", x " << x;
    }
}

TEST(Painter, MeasureLyricOfAnEmptyLyricGivesZeroAndOutsideTheLyricModesMinusOne) {
    Harness h;
    h.Init();
    h.Viewer().MeasureLyric();
    EXPECT_EQ(h.S().WidestLine, -1);
    h.Viewer().SetDisplayMode(dmLyric);
    h.Viewer().MeasureLyric();
    EXPECT_EQ(h.S().WidestLine, 0);
    EXPECT_EQ(h.S().TallestLine, 0);
    h.S().CurrentLyric.Lines.Add(cantix::TimeKey(0) + "Short");
    h.S().CurrentLyric.Lines.Add(cantix::TimeKey(1) + "A much longer line");
    h.Viewer().MeasureLyric();
    auto& engine = plat::TextEngine::Shared();
    const int special = engine.TextExtent(h.Config().SpecialFont(), "A much longer line").Width;
    const int normal = engine.TextExtent(h.Config().NormalFont(), "A much longer line").Width;
    EXPECT_EQ(h.S().WidestLine, std::max(special, normal));
    EXPECT_GT(special, normal); // the special text is bold by default
}

TEST(DisplayMode, SwitchesTheChromeAndTheMenus) {
    Harness h;
    h.Init();
    auto& v = h.Viewer();
    v.SetDisplayMode(dmTimeTagging);
    EXPECT_TRUE(v.PieceControl(cantix::TForm1::TimeTagButton).Visible());
    EXPECT_FALSE(v.Mode1.Enabled);
    EXPECT_FALSE(v.Show1.Enabled);
    v.SetDisplayMode(cantix::dmVisualization);
    EXPECT_FALSE(v.PieceControl(cantix::TForm1::TimeTagButton).Visible());
    EXPECT_FALSE(v.PieceControl(cantix::TForm1::ArrowButton).Visible());
    EXPECT_TRUE(v.Mode1.Enabled);
    EXPECT_TRUE(v.Vis1.Checked());
    EXPECT_FALSE(v.Lyric1.Checked());
    v.SetDisplayMode(dmLyric);
    EXPECT_TRUE(v.Lyric1.Checked());
    EXPECT_FALSE(v.Vis1.Checked());
    v.SetDisplayMode(cantix::dmAbout);
    EXPECT_FALSE(v.PieceControl(cantix::TForm1::ResizeCorner).Visible());
    EXPECT_TRUE(v.Lyric1.Checked());
    EXPECT_EQ(h.S().DisplayMode, cantix::dmAbout);
}

TEST(Chrome, TheTextAreaFillsTheFrame) {
    Harness h;
    h.Init();
    const auto& area = h.Viewer().Image11;
    EXPECT_EQ(area.BoundsRect(), (plat::Rect{18, 20, 257, 107}));
    EXPECT_EQ(area.Picture().Width(), 239);
    EXPECT_EQ(area.Picture().Height(), 87);
    EXPECT_EQ(h.Viewer().PieceControl(cantix::TForm1::TimeTagButton).BoundsRect().Left, 259);
    EXPECT_EQ(h.Viewer().PieceControl(cantix::TForm1::TimeTagButton).Top(), 49);
    EXPECT_EQ(h.Viewer().PieceControl(cantix::TForm1::ResizeCorner).Top(), 99);
}

} // namespace
