// The viewer's skin chrome as the user sees it: the pieces cut from the skin
// where the layout puts them, the caption, the focused look, the close square.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/picture.h"
#include "platform/text.h"
#include "support/harness.h"
#include "support/pixels.h"
#include "support/print.h"
#include "viewer/skin_layout.h"

namespace {

using cantix::SkinPieceTable;
using cantix::TForm1;
using test::Harness;

// A viewer at 275 x 116 (its visualisation size), undocked at (300, 300).
struct Chrome : Harness {
    explicit Chrome(const std::string& extra = "ShowTitle=0\r\n", int height = 116) {
        WriteFile(IniPath, "[Cantorama]\r\nDockFlag=0\r\nScreenPosX=300\r\nScreenPosY=300\r\n"
                           "VisWidth=275\r\nVisHeight=" +
                               std::to_string(height) + "\r\n" + extra);
    }
    // Starts and runs the first poll, which loads the skin and shows the window.
    // title: the playlist title, whose base name is the caption while no
    // lyric is found.
    void Start(const std::string& title = "abc", bool focused = true) {
        PlaySong("C:\\Music\\Song.mp3", title, 100);
        Init();
        if (!focused) Desk().SetFocus(0);
        Tick();
    }
    plat::Bitmap24 skin = plat::LoadBuiltinBitmap(plat::BuiltinPicture::Skin);
};

// Every pixel of area (window coordinates) shows the piece's skin rectangle of
// the given look, repeated from origin (the piece's top-left corner; by
// default the area's).
::testing::AssertionResult ShowsPiece(const plat::Bitmap24& window, const plat::Bitmap24& skin,
                                      const plat::Rect& area, int piece, bool firstLook,
                                      std::optional<plat::Point> origin = std::nullopt) {
    const auto& p = SkinPieceTable[piece];
    const plat::Point o = origin.value_or(plat::Point{area.Left, area.Top});
    const int sl = firstLook ? p.Left1 : p.Left2, st = firstLook ? p.Top1 : p.Top2;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) {
            const plat::Color want =
                skin.Pixel(sl + (x - o.X) % p.Width, st + (y - o.Y) % p.Height);
            if (window.Pixel(x, y) != want)
                return ::testing::AssertionFailure()
                       << "piece " << piece << " " << test::Where(x, y) << ": 0x" << std::hex
                       << window.Pixel(x, y) << " instead of 0x" << want;
        }
    return ::testing::AssertionSuccess();
}

TEST(Chrome, PiecesStandWhereTheLayoutPutsThemAt275x116) {
    for (bool focused : {true, false}) {
        Chrome h;
        h.Start("abc", focused);
        ASSERT_EQ(h.Viewer().Bounds(), (plat::Rect{300, 300, 575, 416}));
        const plat::Bitmap24 w = h.ViewerPicture();
        struct Expect {
            int Piece;
            plat::Rect Area;
            bool FirstLook;
            std::optional<plat::Point> Origin = std::nullopt;
        } const expected[] = {
            {TForm1::TopLeft, {0, 0, 25, 20}, focused},
            {TForm1::TitleFillRight, {25, 0, 250, 20}, focused},
            {TForm1::TopRight, {250, 0, 275, 20}, focused},
            {TForm1::LeftSide, {0, 20, 18, 107}, true},
            {TForm1::RightSide, {257, 20, 275, 99}, true}, // the grip covers the rest
            {TForm1::BottomLeft, {0, 107, 25, 116}, true},
            {TForm1::Bottom, {25, 107, 250, 116}, false},
            {TForm1::BottomRight, {250, 113, 275, 116}, true, plat::Point{250, 107}},
            {TForm1::BottomRight, {273, 107, 275, 116}, true, plat::Point{250, 107}},
            {TForm1::ResizeCorner, {259, 99, 273, 113}, true},
        };
        for (const Expect& e : expected)
            EXPECT_TRUE(ShowsPiece(w, h.skin, e.Area, e.Piece, e.FirstLook, e.Origin))
                << (focused ? "focused" : "unfocused");
        // The text area and the buttons' rows.
        auto& v = h.Viewer();
        EXPECT_EQ(v.Image11.BoundsRect(), (plat::Rect{18, 20, 257, 107}));
        EXPECT_EQ(v.Image11.Picture().Width(), 239);
        EXPECT_EQ(v.Image11.Picture().Height(), 87);
        struct Button {
            int Piece;
            plat::Point At;
        } const buttons[] = {
            {TForm1::ArrowButton, {259, 20}},    {TForm1::TimeTagButton, {259, 49}},
            {TForm1::EditLastButton, {259, 26}}, {TForm1::EditNextButton, {259, 84}},
            {TForm1::ResizeCorner, {259, 99}},
        };
        for (const Button& b : buttons) {
            const plat::Rect r = v.PieceControl(b.Piece).BoundsRect();
            EXPECT_EQ((plat::Point{r.Left, r.Top}), b.At) << "piece " << b.Piece;
        }
    }
}

TEST(Chrome, FocusChangesTheTitleLookAtTheNextPoll) {
    Chrome h;
    h.Start();
    auto titleShows = [&](bool firstLook) {
        const plat::Bitmap24 w = h.ViewerPicture();
        return ShowsPiece(w, h.skin, {0, 0, 25, 20}, TForm1::TopLeft, firstLook) &&
               ShowsPiece(w, h.skin, {25, 0, 250, 20}, TForm1::TitleFillRight, firstLook) &&
               ShowsPiece(w, h.skin, {250, 0, 275, 20}, TForm1::TopRight, firstLook);
    };
    EXPECT_TRUE(titleShows(true));
    h.Desk().SetFocus(0);
    EXPECT_TRUE(titleShows(true)); // not before the poll
    h.Tick();
    EXPECT_TRUE(titleShows(false));
    // A click on the window gives it the focus back.
    h.Desk().Click(h.AtViewer(100, 60));
    h.Tick();
    EXPECT_TRUE(titleShows(true));
}

TEST(Chrome, ASideHeightOfAMultipleOf29PlusOneLeavesTheLastRowBlank) {
    for (int side : {88, 87, 58}) {
        Chrome h("ShowTitle=0\r\n", side + 29);
        h.Start();
        const plat::Bitmap24 w = h.ViewerPicture();
        const int last = 20 + side - 1;
        const bool blank = side % 29 == 1;
        EXPECT_TRUE(ShowsPiece(w, h.skin, {0, 20, 18, last}, TForm1::LeftSide, true)) << side;
        EXPECT_TRUE(ShowsPiece(w, h.skin, {257, 20, 259, last}, TForm1::RightSide, true)) << side;
        for (int x : {0, 9, 17, 257, 274}) {
            if (blank)
                EXPECT_EQ(w.Pixel(x, last), 0u) << "S = " << side << " " << test::Where(x, last);
            else
                EXPECT_TRUE(ShowsPiece(w, h.skin, {x, last, x + 1, last + 1},
                                       x < 18 ? TForm1::LeftSide : TForm1::RightSide, true,
                                       plat::Point{x < 18 ? 0 : 257, 20}))
                    << side;
        }
    }
}

struct CaptionCase {
    const char* Name;
    std::string Title; // its base name is the caption
    std::string Shown; // the caption's text
};

TEST(Chrome, CaptionStandsCentredOnItsFieldAndShowsWhiteOnTheSkin) {
    const std::string longName(60, 'W');
    const CaptionCase cases[] = {
        {"short", "abc", "abc"},
        {"cut at W - 102", longName, longName},
        {"no base name", "", "Cantorama v1.21"},
    };
    plat::FontSpec arial;
    arial.Name = "Arial";
    arial.Size = 8;
    for (const CaptionCase& c : cases) {
        Chrome h("ShowTitle=1\r\n");
        h.Start(c.Title);
        auto& v = h.Viewer();
        const int tw = plat::TextEngine::Shared().TextExtent(arial, c.Shown).Width;
        const int width = std::min(tw, 275 - 102);
        // free = W - 100 - caption width, split with the odd pixel on the right.
        const int free = 275 - 100 - width;
        const plat::Rect back{25 + free / 2 + 25, 0, 25 + free / 2 + 25 + width, 20};
        EXPECT_EQ(v.PieceControl(TForm1::TitleBack).BoundsRect(), back) << c.Name;
        EXPECT_EQ(v.PieceControl(TForm1::TitleFillLeft).Width(), free / 2) << c.Name;
        EXPECT_EQ(v.PieceControl(TForm1::TitleFillRight).Width(), free - free / 2) << c.Name;
        EXPECT_EQ(v.TitleImage->BoundsRect(), (plat::Rect{back.Left, 3, back.Left + width, 3 + 14}))
            << c.Name;
        // On screen: the fillers, caps and corners from the skin, and over
        // the caption field white glyphs where the caption has ink, the
        // field's own skin everywhere else.
        const plat::Bitmap24 w = h.ViewerPicture();
        const int capLeft = 25 + free / 2;
        EXPECT_TRUE(ShowsPiece(w, h.skin, {25, 0, capLeft, 20}, TForm1::TitleFillLeft, true));
        EXPECT_TRUE(
            ShowsPiece(w, h.skin, {capLeft, 0, capLeft + 25, 20}, TForm1::TitleCapLeft, true));
        EXPECT_TRUE(ShowsPiece(w, h.skin, {back.Right, 0, back.Right + 25, 20},
                               TForm1::TitleCapRight, true));
        EXPECT_TRUE(
            ShowsPiece(w, h.skin, {back.Right + 25, 0, 250, 20}, TForm1::TitleFillRight, true));
        plat::Bitmap24 glyphs(tw, 14);
        plat::FontSpec white = arial;
        white.FontColor = plat::Rgb(255, 255, 255);
        plat::TextEngine::Shared().TextAt(glyphs, white, 0, 0, c.Shown, nullptr);
        int ink = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = back.Left; x < back.Right; ++x) {
                const bool glyph = y >= 3 && y < 17 && glyphs.Pixel(x - back.Left, y - 3) != 0;
                ink += glyph;
                if (glyph)
                    ASSERT_EQ(w.Pixel(x, y), glyphs.Pixel(x - back.Left, y - 3))
                        << c.Name << " " << test::Where(x, y);
                else
                    ASSERT_TRUE(ShowsPiece(w, h.skin, {x, y, x + 1, y + 1}, TForm1::TitleBack, true,
                                           plat::Point{back.Left, 0}))
                        << c.Name;
            }
        EXPECT_GT(ink, 10) << c.Name;
    }
}

TEST(Chrome, ShowTitleOffShowsCornersAndOneFillerOnly) {
    Chrome h("ShowTitle=0\r\n");
    h.Start();
    auto& v = h.Viewer();
    EXPECT_FALSE(v.TitleImage->Visible());
    for (int i = TForm1::TitleFillLeft; i <= TForm1::TitleCapRight; ++i)
        EXPECT_FALSE(v.PieceControl(i).Visible()) << i;
    EXPECT_TRUE(
        ShowsPiece(h.ViewerPicture(), h.skin, {25, 0, 250, 20}, TForm1::TitleFillRight, true));
}

TEST(Chrome, ThePressOnTheCloseSquareStopsThePlugInInsideItsExclusiveBounds) {
    struct Case {
        int X, Y;
        plat::MouseButton Button;
        bool Stops;
    } const cases[] = {
        {11, 6, plat::MouseButton::Left, true},   {19, 14, plat::MouseButton::Left, true},
        {15, 10, plat::MouseButton::Right, true}, {10, 10, plat::MouseButton::Left, false},
        {20, 10, plat::MouseButton::Left, false}, {15, 5, plat::MouseButton::Left, false},
        {15, 15, plat::MouseButton::Left, false}, {2, 2, plat::MouseButton::Left, false},
    };
    for (const Case& c : cases) {
        Chrome h;
        h.Start();
        h.Desk().Click(h.AtViewer(250 + c.X, c.Y), c.Button);
        EXPECT_EQ(!h.S().PluginActive, c.Stops) << c.X << "," << c.Y;
        EXPECT_EQ(h.Desk().TerminateRequests(), c.Stops ? 1 : 0) << c.X << "," << c.Y;
        EXPECT_EQ(h.Viewer().TimerRunning(100), !c.Stops) << c.X << "," << c.Y;
        // A stop writes the placement and the settings, as the host's Quit does.
        const bool saved = h.ReadFile(Harness::IniPath).find("LineHeight=") != std::string::npos;
        EXPECT_EQ(saved, c.Stops) << c.X << "," << c.Y;
    }
}

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(CANTIX_TEST_DATA) + "/bitmap/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

constexpr const char* PackDir = "C:\\Winamp\\Skins\\Pack";
const std::string PackBitmap = std::string(PackDir) + "\\cantix.bmp";

TEST(SkinPack, ASkinSmallerThanItsLayoutShowsBlackWhereItHasNoPixels) {
    Chrome h;
    h.WriteFile(PackBitmap, Fixture("small_skin_30x12.bmp"));
    h.Host().SkinDirectory = PackDir;
    h.Desk().SetFocus(0);
    h.Start("abc", false);
    ASSERT_EQ(h.S().CurrentSkin, PackBitmap);
    const plat::LoadedPicture pack = plat::LoadBitmapFile(PackBitmap);
    ASSERT_TRUE(pack.Ok());
    const plat::Bitmap24 w = h.ViewerPicture();
    // TopLeft in its second look comes from (0, 21): wholly below the 12 rows.
    // The side strips come from (0, 42): black; the window shows only black
    // frame pixels where no skin pixel exists.
    for (const plat::Rect& r : {plat::Rect{0, 0, 25, 20}, plat::Rect{250, 0, 275, 20},
                                plat::Rect{0, 20, 18, 107}, plat::Rect{25, 107, 250, 116}})
        EXPECT_EQ(test::Count(w, 0, r), r.Width() * r.Height())
            << "(" << r.Left << ", " << r.Top << ")";
    // Focused, the title's first look from row 0 shows the pack's 12 rows
    // over 8 black ones.
    h.Viewer().SetFocus();
    h.Tick();
    const plat::Bitmap24 f = h.ViewerPicture();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 25; ++x)
            ASSERT_EQ(f.Pixel(x, y), pack.Picture.Pixel(x, y)) << test::Where(x, y);
}

TEST(SkinPack, ABadBitmapKeepsTheSkinInUseAndIsNotRetried) {
    for (const char* name : {"truncated_pixels.bmp", "not_bitmap.bmp", "truncated_header.bmp",
                             "huge_dimensions.bmp", "empty.bmp"}) {
        Chrome h;
        h.Start();
        const plat::Bitmap24 before = h.ViewerPicture();
        ASSERT_TRUE(ShowsPiece(before, h.skin, {0, 20, 18, 107}, TForm1::LeftSide, true));
        h.WriteFile(PackBitmap, Fixture(name));
        h.Host().SkinDirectory = PackDir;
        h.Tick();
        EXPECT_EQ(h.S().CurrentSkin, PackBitmap) << name;
        const plat::Bitmap24 after = h.ViewerPicture();
        EXPECT_TRUE(ShowsPiece(after, h.skin, {0, 20, 18, 107}, TForm1::LeftSide, true)) << name;
        // The skin change itself redraws the corner in the second look, as
        // every skin change does, focused or not.
        EXPECT_TRUE(ShowsPiece(after, h.skin, {0, 0, 25, 20}, TForm1::TopLeft, false)) << name;
        EXPECT_TRUE(h.Desk().ErrorBoxes().empty()) << name;
        // A skin directory without the bitmap brings the built-in skin back.
        h.Host().SkinDirectory = "C:\\Winamp\\Skins\\None";
        h.Tick();
        EXPECT_EQ(h.S().CurrentSkin, "Default") << name;
    }
}

} // namespace
