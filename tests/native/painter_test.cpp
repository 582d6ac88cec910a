// The lyric painter, checked by the pixels its layout rules fix.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "platform/bitmap.h"
#include "platform/text.h"
#include "support/harness.h"
#include "support/lyric_print.h"
#include "support/pixels.h"
#include "support/reference_painter.h"
#include "viewer/line_extents.h"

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
    const plat::Bitmap24& Paint(int line, int offset = 0) { return PaintLyricAt(line, offset); }
    int SpecialHeight() {
        return plat::TextEngine::Shared().TextExtent(Settings().SpecialFont(), "HHHH HHHH").Height;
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
    return test::ColourRows(b, Band);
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
        const plat::FontSpec font = h.Settings().SpecialFont();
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

TEST(Painter, PaintsIntoThePicturesOwnPixelsUntilTheLayoutChanges) {
    Painter p(100, 2);
    const std::uint8_t* pixels = p.Viewer().Image11.Picture().Data();
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(p.Paint(line, line * 7).Data(), pixels) << "line " << line;
    p.Viewer().SetBounds(0, 0, 300, 160);
    p.Viewer().LayoutChrome();
    const plat::Bitmap24& resized = p.Paint(1);
    EXPECT_EQ(resized.Width(), 300 - 36);
    EXPECT_EQ(p.Paint(2).Data(), resized.Data());
}

// Paints the lyric and compares every pixel with the straightforward
// composition of the same state.
void ExpectReferencePixels(Harness& h, const std::string& what) {
    h.Viewer().PaintLyric();
    const plat::Bitmap24& pic = h.Viewer().Image11.Picture();
    const plat::Bitmap24 ref = test::ReferenceLyricPicture(h);
    ASSERT_EQ(pic.Width(), ref.Width()) << what;
    ASSERT_EQ(pic.Height(), ref.Height()) << what;
    int mismatches = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < ref.Height(); ++y)
        for (int x = 0; x < ref.Width(); ++x)
            if (pic.Pixel(x, y) != ref.Pixel(x, y) && mismatches++ == 0) {
                firstX = x;
                firstY = y;
            }
    EXPECT_EQ(mismatches, 0) << what << ", first at (" << firstX << ", " << firstY << ")";
}

// The painter against the straightforward composition (a fresh frame, every
// band filled and drawn in turn), frame after frame on the same picture, over
// layouts whose bands overlap, fonts and styles, both background choices and
// lines outside the lyric.
TEST(Painter, GivesThePixelsOfTheStraightforwardComposition) {
    struct Case {
        const char* Name;
        std::string Ini;
        int Width, Height; // window size
        bool TimeTagging;
    };
    const Case cases[] = {
        {"defaults", "", 275, 116, false},
        {"overlapping bands, big bold fonts",
         "LineHeight=6\r\nFont1Name=Arial\r\nFont1Size=30\r\n"
         "Font2Name=Arial\r\nFont2Size=30\r\nMode=1\r\n",
         640, 400, false},
        {"serif styles, left aligned",
         "LineHeight=12\r\nFont1Name=Times New Roman\r\n"
         "Font1Style=6\r\nFont2Name=Courier New\r\nFont2Style=9\r\nFont2Size=22\r\n"
         "Centered=0\r\n",
         500, 300, false},
        {"one background for both",
         "LineHeight=8\r\nShape2Color=1193046\r\n"
         "Shape3Color=1193046\r\nFont2Size=20\r\n",
         400, 200, false},
        {"one line", "Mode=0\r\nFont2Size=25\r\n", 300, 150, false},
        {"time tagging in one line", "Mode=0\r\nLineHeight=10\r\n", 300, 150, true},
        {"full screen",
         "Font1Name=Arial\r\nFont1Size=30\r\nFont2Name=Arial\r\n"
         "Font2Size=30\r\nLineHeight=70\r\n",
         1956, 1109, false},
    };
    const std::string texts[] = {"First line",
                                 "",
                                 "A rather long line of the lyric that is wider than most areas",
                                 "Caf\xe9 \x80 \x93quoted\x94",
                                 "Short",
                                 "Ends here"};
    // (current line, scroll offset): inside, before and past the lyric, lifted
    // and lowered.
    const std::pair<int, int> frames[] = {{2, 0},  {3, 17}, {-1, 0},  {0, -9},
                                          {5, 40}, {6, 0},  {4, 250}, {1, 3}};
    for (const Case& c : cases) {
        Harness h;
        h.Desk().SetScreen({1920, 1080}); // one that holds the full-screen case
        h.WriteFile(Harness::IniPath, "[Cantorama]\r\n" + c.Ini);
        h.Init();
        for (int i = 0; i < 6; ++i)
            h.S().CurrentLyric.Lines.Add(cantix::TimeKey(i * 1000) + texts[i]);
        h.Viewer().SetBounds(0, 0, c.Width, c.Height);
        h.Viewer().LayoutChrome();
        h.Viewer().SetDisplayMode(c.TimeTagging ? dmTimeTagging : dmLyric);
        for (const auto& [line, offset] : frames) {
            h.S().CurrentLine = line;
            h.S().ScrollOffset = offset;
            ExpectReferencePixels(h, std::string(c.Name) + ", line " + std::to_string(line) +
                                         ", offset " + std::to_string(offset));
        }
    }
}

// Long lines: only the part that can be seen is drawn, and it gives the very
// pixels of the whole line drawn, centred and from the left, in plain and
// slanted fonts, with the long line current and beside the current one.
TEST(Painter, LongLinesGiveThePixelsOfTheWholeLineDrawn) {
    struct Case {
        const char* Name;
        std::string Ini;
        std::size_t Length; // bytes of the long line
    };
    const Case cases[] = {
        {"one chunk and a byte, centred", "", cantix::TLineExtents::ChunkBytes + 1},
        {"long, centred", "Font2Size=20\r\n", 40000},
        {"long, from the left", "Centered=0\r\n", 40000},
        {"long, slanted and underlined",
         "Font1Name=Times New Roman\r\nFont1Style=3\r\nFont2Name=Times New Roman\r\n"
         "Font2Style=7\r\nFont2Size=26\r\n",
         25000},
        {"long, slanted, from the left",
         "Centered=0\r\nFont2Name=Times New Roman\r\nFont2Style=2\r\n", 25000},
    };
    for (const Case& c : cases) {
        Harness h;
        h.WriteFile(Harness::IniPath, "[Cantorama]\r\nLineHeight=14\r\n" + c.Ini);
        h.Init();
        std::string longLine;
        for (std::size_t i = 0; longLine.size() < c.Length; ++i)
            longLine += "word" + std::to_string(i * 7919 % 1000) + (i % 5 ? " " : " fifi/ ");
        longLine.resize(c.Length);
        h.S().CurrentLyric.Lines.Add(cantix::TimeKey(0) + "Before");
        h.S().CurrentLyric.Lines.Add(cantix::TimeKey(1000) + longLine);
        h.S().CurrentLyric.Lines.Add(cantix::TimeKey(2000) + "After");
        h.Viewer().SetBounds(0, 0, 400, 160);
        h.Viewer().LayoutChrome();
        h.Viewer().SetDisplayMode(dmLyric);
        for (const int line : {1, 0, 2}) {
            h.S().CurrentLine = line;
            ExpectReferencePixels(h, std::string(c.Name) + ", line " + std::to_string(line));
        }
    }
}

TEST(Painter, MeasureLyricOfAnEmptyLyricGivesZeroAndOutsideTheLyricModesMinusOne) {
    Harness h;
    h.Init();
    h.Viewer().MeasureLyric();
    EXPECT_EQ(h.Viewer().WidestLine, -1);
    h.Viewer().SetDisplayMode(dmLyric);
    h.Viewer().MeasureLyric();
    EXPECT_EQ(h.Viewer().WidestLine, 0);
    EXPECT_EQ(h.Viewer().TallestLine, 0);
    h.S().CurrentLyric.Lines.Add(cantix::TimeKey(0) + "Short");
    h.S().CurrentLyric.Lines.Add(cantix::TimeKey(1) + "A much longer line");
    h.Viewer().MeasureLyric();
    auto& engine = plat::TextEngine::Shared();
    const int special = engine.TextExtent(h.Settings().SpecialFont(), "A much longer line").Width;
    const int normal = engine.TextExtent(h.Settings().NormalFont(), "A much longer line").Width;
    EXPECT_EQ(h.Viewer().WidestLine, std::max(special, normal));
    EXPECT_GT(special, normal); // the special text is bold by default
}

// A lyric of 5,000 time tags on one line before 100 KB of text: the tags
// share the line's text, so the first tick (read, fit, paint) measures that
// text once per font, and painting one tagged line after another draws only
// what shows of it. The engine counts the bytes of text it is handed.
TEST(Painter, ManyTagsOfOneLongLineCostTheTextOncePerFont) {
    std::string file;
    for (int i = 0; i < 5000; ++i) {
        char tag[16];
        std::snprintf(tag, sizeof tag, "[%02d:%02d]", i / 60, i % 60);
        file += tag;
    }
    std::string text;
    for (int i = 0; text.size() < 100'000; ++i)
        text += "word" + std::to_string(i % 100) + " ";
    file += text + "\r\n";
    Harness h;
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nShowLyric=1\r\nMode=1\r\n");
    h.WriteFile("C:\\Winamp\\Bomb.lrc", file);
    h.PlaySong("C:\\Music\\Bomb.mp3", "Bomb", 6000);
    h.Init();
    auto& engine = plat::TextEngine::Shared();
    const std::uint64_t before = engine.TextBytes();
    h.Tick();
    ASSERT_EQ(h.S().DisplayMode, dmLyric);
    ASSERT_EQ(h.S().CurrentLyric.Lines.Count(), 5000);
    const std::uint64_t tick = engine.TextBytes() - before;
    // The fit measures the text in both fonts; the paint adds what it draws.
    EXPECT_GE(tick, 2 * text.size());
    EXPECT_LE(tick, 5 * text.size());
    const int normal = engine.TextExtent(h.Settings().NormalFont(), text).Width;
    const int special = engine.TextExtent(h.Settings().SpecialFont(), text).Width;
    EXPECT_EQ(h.Viewer().WidestLine, std::max(normal, special));

    // The first line drawn in the special font measures the text in it; then
    // twenty lines in turn, each another entry of the one text.
    h.Host().Seek(99'500);
    h.Render();
    ASSERT_EQ(h.S().CurrentLine, 99);
    const std::uint64_t painted = engine.TextBytes();
    int repaints = 0;
    for (int k = 100; k < 120; ++k) {
        h.Host().Seek(k * 1000 + 500);
        h.Render();
        repaints += h.S().CurrentLine == k;
    }
    EXPECT_EQ(repaints, 20);
    EXPECT_LT(engine.TextBytes() - painted, text.size())
        << "each paint draws the visible part of the lines, measured once";

    // A click on the current line finds it by the lines' heights, which the
    // start of each line gives.
    const std::uint64_t clicked = engine.TextBytes();
    const plat::ImageControl& area = h.Viewer().Image11;
    h.Desk().Click(h.AtViewer(area.Left() + 20, area.Top() + area.Height() / 2),
                   plat::MouseButton::Left);
    EXPECT_EQ(h.Host().Seeks, (std::vector<int>{119'000}));
    EXPECT_LT(engine.TextBytes() - clicked, text.size() / 10);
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
