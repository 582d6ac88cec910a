// Steering playback from the viewer: which line a row of the text area
// belongs to, seeking to a line, and keys passed on to the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "platform/host_protocol.h"
#include "platform/text.h"
#include "settings/config_form.h"
#include "support/harness.h"

namespace {

using test::Harness;

constexpr const char* Song = "C:\\Music\\Band - Song.mp3";

struct Fixture : Harness {
    explicit Fixture(int mode = 1, int lineHeight = 30) {
        WriteFile(IniPath, "[Cantorama]\r\nShowLyric=1\r\nMode=" + std::to_string(mode) +
                               "\r\nLineHeight=" + std::to_string(lineHeight) + "\r\n");
        std::string lyric;
        for (int i = 1; i <= 9; ++i)
            lyric += "[00:0" + std::to_string(i) + "]Line " + std::to_string(i) + "\r\n";
        WriteFile("C:\\Winamp\\Band - Song.lrc", lyric);
        PlaySong(Song, "Band - Song", 200);
        Init();
        Tick();
    }
    // A text area of that height.
    void AreaHeight(int h) {
        Viewer().SetBounds(Viewer().Left(), Viewer().Top(), 275, h + 29);
        Viewer().LayoutChrome();
    }
    void At(int ms) {
        Host().Seek(ms);
        Render();
    }
    // The user clicks the text area at one of its rows.
    void ClickRow(int row, plat::MouseButton button = plat::MouseButton::Left,
                  plat::ShiftState keys = 0) {
        const plat::ImageControl& area = Viewer().Image11;
        Desk().Click(AtViewer(area.Left() + 20, area.Top() + row), button, keys);
    }
    // The middle row of line i's band as the painter places it.
    int RowOf(int i) {
        return Viewer().Image11.Height() / 2 + Settings().LineHeight() * (i - S().CurrentLine) -
               S().ScrollOffset;
    }
};

TEST(LineAtRow, EachDrawnLineIsFoundAtItsBand) {
    Fixture h;
    h.AreaHeight(200); // half 100, LineHeight 30: n = 3
    h.At(4500);        // line 3 ("Line 4") is current
    ASSERT_EQ(h.S().DisplayMode, cantix::dmLyric);
    ASSERT_EQ(h.S().CurrentLine, 3);
    // The lines from CurrentLine - 3 to CurrentLine + 4 are tested, all of
    // them inside the list here.
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(h.Viewer().LineAtRow(h.RowOf(i)), i) << "line " << i;
    EXPECT_EQ(h.Viewer().LineAtRow(h.RowOf(8)), -1) << "beyond CurrentLine + n + 1";
    // Between two bands (text about 16 pixels high, lines 30 apart).
    EXPECT_EQ(h.Viewer().LineAtRow(h.RowOf(3) + 15), -1);
}

TEST(LineAtRow, TheBandIsTheTextsHeightAroundItsCentre) {
    Fixture h;
    h.AreaHeight(200);
    h.At(4500);
    const int textHeight =
        plat::TextEngine::Shared().TextExtent(h.Settings().NormalFont(), "Line 5").Height;
    const int top = h.RowOf(4) - textHeight / 2;
    EXPECT_EQ(h.Viewer().LineAtRow(top), 4);
    EXPECT_EQ(h.Viewer().LineAtRow(top + textHeight), 4);
    EXPECT_EQ(h.Viewer().LineAtRow(top - 1), -1);
    EXPECT_EQ(h.Viewer().LineAtRow(top + textHeight + 1), -1);
}

TEST(LineAtRow, SmoothScrollingShiftsTheBandsUp) {
    Fixture h(2);
    h.AreaHeight(200);
    h.At(4500); // halfway through line 3: lifted by half a line
    ASSERT_EQ(h.S().ScrollOffset, 15);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(h.Viewer().LineAtRow(h.RowOf(i)), i) << "line " << i;
}

TEST(LineAtRow, OnlyTheCurrentLineInOneLineMode) {
    Fixture h(0);
    h.AreaHeight(200);
    h.At(4500);
    EXPECT_EQ(h.Viewer().LineAtRow(h.RowOf(3)), 3);
    EXPECT_EQ(h.Viewer().LineAtRow(h.RowOf(4)), -1);
    EXPECT_EQ(h.Viewer().LineAtRow(h.RowOf(2)), -1);
}

TEST(LineAtRow, BeforeTheFirstLineOnlyTheLinesBelowCount) {
    Fixture h;
    h.AreaHeight(87);
    h.At(500); // before the first line: CurrentLine -1, n = 1
    ASSERT_EQ(h.S().CurrentLine, -1);
    EXPECT_EQ(h.Viewer().LineAtRow(h.RowOf(0)), 0);
    EXPECT_EQ(h.Viewer().LineAtRow(h.RowOf(-1)), -1);
}

TEST(LyricClick, ALeftClickOnALineSeeksToIt) {
    for (int mode : {1, 0}) {
        Fixture h(mode);
        h.AreaHeight(200);
        h.At(4500);
        h.ClickRow(h.RowOf(3));
        h.Tick(10); // no double click
        h.ClickRow(h.RowOf(5));
        h.Tick(10);
        h.ClickRow(h.RowOf(3) + 15); // between two lines
        // In One Line mode only the current line can be clicked.
        EXPECT_EQ(h.Host().Seeks,
                  mode == 1 ? (std::vector<int>{4000, 6000}) : (std::vector<int>{4000}))
            << "mode " << mode;
    }
}

TEST(LyricClick, OnlyAPlainLeftPressSeeks) {
    Fixture h;
    h.AreaHeight(200);
    h.At(4500);
    const int row = h.RowOf(4);
    h.ClickRow(row, plat::MouseButton::Left, plat::ShiftKey);
    h.Tick(10);
    h.ClickRow(row, plat::MouseButton::Left, plat::CtrlKey);
    h.Tick(10);
    h.ClickRow(row, plat::MouseButton::Middle);
    h.Tick(10);
    EXPECT_TRUE(h.Host().Seeks.empty());
    // The second press of a double click does nothing either.
    h.ClickRow(row);
    h.ClickRow(row);
    EXPECT_EQ(h.Host().Seeks, (std::vector<int>{5000}));
}

TEST(LyricClick, OutsideTheLyricModeALeftClickDoesNothing) {
    Fixture h;
    h.Host().Playlist[0].FileName = "C:\\Music\\Other.mp3"; // a song without a lyric
    h.Host().Playlist[0].Title = "Other";
    h.Tick();
    ASSERT_EQ(h.S().DisplayMode, cantix::dmVisualization);
    h.ClickRow(h.Viewer().Image11.Height() / 2);
    EXPECT_EQ(h.Host().Seeks, (std::vector<int>{}));
}

TEST(SeekToLine, JumpsToTheEntrysTimeOrToTheStartForAnUntaggedOne) {
    Fixture h;
    h.Viewer().SeekToLine(4);
    auto& lines = h.S().CurrentLyric.Lines;
    lines.Clear();
    lines.SetSorted(false);
    lines.Add(std::string(cantix::UntaggedKey) + "untagged");
    lines.Add(cantix::TimeKey(83456) + "tagged");
    h.Viewer().SeekToLine(0);
    h.Viewer().SeekToLine(1);
    EXPECT_EQ(h.Host().Seeks, (std::vector<int>{5000, 0, 83456}));
    EXPECT_EQ(h.S().CurrentLine, -1) << "the next render moves the line";
}

TEST(OnKeyDown, EveryKeyReachesTheHost) {
    Fixture h;
    h.Desk().SetFocus(h.Viewer().Handle());
    std::vector<int> keys;
    for (int key = 1; key <= 254; ++key) {
        h.Desk().KeyDown(key, key % 3 == 0 ? plat::ShiftKey : 0);
        keys.push_back(key);
    }
    EXPECT_EQ(h.Host().Keys, keys);
    // Each went as a key-down message with the key as wParam and 0 as lParam.
    int keyMessages = 0;
    for (const auto& m : h.Host().Log)
        if (m.Msg == plat::host::WmKeyDown) {
            EXPECT_EQ(m.L, 0);
            ++keyMessages;
        }
    EXPECT_EQ(keyMessages, 254);
}

} // namespace
