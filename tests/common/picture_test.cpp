// Bitmap files and built-in pictures through the platform's picture loader:
// the same fixtures and expectations on both backends (stb_image in the
// simulation, LoadImage under Wine).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/picture.h"
#if CANTIX_SIM
#include "platform/sim/desktop.h"
#endif
#include "support/pixels.h"
#include "support/test_files.h"
#include "viewer/skin_layout.h"

namespace {

using plat::Bitmap24;
using plat::Color;
using plat::PictureFault;
using plat::Rgb;

// Reads straight from the source tree, past the platform layer, and in binary mode so that no byte
// is translated. ASSERT cannot be used in a function that returns a value, so a missing fixture is
// reported and an empty string goes on to the caller.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(CANTIX_TEST_DATA) + "/bitmap/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A view and not a copy: the string has to outlive the span and keep its size meanwhile.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The picture every good fixture holds (tools/make_bitmap_fixtures.py): 5 x 3
// pixels of four colours, or of two in the 1-bit file.
constexpr Color Colors[4] = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 255)};
// Row 0 runs red, green, blue, white, red, and each row starts two colours after the one above, so
// row 1 begins with blue. For example (3, 1) gives 5 % 4 = 1, green.
Color FourColors(int x, int y) {
    return Colors[(x + 2 * y) % 4];
}
// The factor 3 turns 0 and 1 into the indexes 0 and 3, so the picture alternates between red and
// white.
Color TwoColors(int x, int y) {
    return Colors[((x + y) % 2) * 3];
}

// The size is checked first, because Pixel gives black outside the picture and a wrong size would
// only show as wrong colours. ASSERT leaves this helper alone; the calling test goes on.
void ExpectPicture(const Bitmap24& b, int w, int h, Color (*expected)(int, int)) {
    ASSERT_EQ(b.Width(), w);
    ASSERT_EQ(b.Height(), h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(b.Pixel(x, y), expected(x, y)) << test::Where(x, y);
}

// The machine's own path of a test file, for what the platform layer does not
// offer (growing a file).
std::filesystem::path RealPath(const test::TestFiles& files, const std::string& name) {
#if CANTIX_SIM
    // The path the tests use belongs to the simulated desktop; std::filesystem needs the place on
    // the real disk behind it.
    return plat::sim::Desktop::Current().MapPath(files.Path(name));
#else
    return files.Path(name);
#endif
}

// Copies the fixture into the test's own folder under the same name and loads it from there, so
// the loader works on a path of the platform, simulated or real.
plat::LoadedPicture LoadFixture(const test::TestFiles& files, const std::string& name) {
    files.Write(name, Fixture(name));
    return plat::LoadBitmapFile(files.Path(name));
}

// A fixture and the function that gives the colour expected at each of its pixels.
struct GoodCase {
    const char* Name;
    Color (*Expected)(int, int);
};

TEST(LoadBitmapFile, ReadsEverySupportedKind) {
    // The same 5 x 3 picture in different encodings. Its channels are only 0 or 255, so the 16-bit
    // kinds must widen their largest value to a full 255: a 5-bit 31 merely shifted up would give
    // 248 and fail.
    const GoodCase cases[] = {
        {"rgb24_bottom_up.bmp", FourColors},
        {"rgb24_top_down.bmp", FourColors},
        {"rgb32.bmp", FourColors},
        {"rgb16_555.bmp", FourColors},
        {"bitfields16_565.bmp", FourColors},
        {"v5_bitfields32.bmp", FourColors},
        {"v4_rgb24.bmp", FourColors},
        {"pal8.bmp", FourColors},
        {"pal8_four_colors.bmp", FourColors},
        {"pal4_top_down.bmp", FourColors},
        {"pal1.bmp", TwoColors},
        {"core24.bmp", FourColors},
        {"core8.bmp", FourColors},
    };
    test::TestFiles files;
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const plat::LoadedPicture loaded = LoadFixture(files, c.Name);
        // Ends the test at the first kind that is refused, with the loader's reason, as there is
        // no picture to compare.
        ASSERT_TRUE(loaded.Ok()) << plat::Describe(loaded.Fault);
        ExpectPicture(loaded.Picture, 5, 3, c.Expected);
    }
}

TEST(LoadBitmapFile, ReadsATinyPicture) {
    test::TestFiles files;
    const plat::LoadedPicture loaded = LoadFixture(files, "tiny_1x1.bmp");
    ASSERT_TRUE(loaded.Ok()) << plat::Describe(loaded.Fault);
    // Three different channel values, so that red and blue taken in the wrong order would show.
    ExpectPicture(loaded.Picture, 1, 1, [](int, int) { return Rgb(0x10, 0x20, 0x30); });
}

TEST(BitmapFileBytes, WritesFilesTheLoaderReadsBackPixelForPixel) {
    test::TestFiles files;
    // Widths whose rows need 0 to 3 bytes of padding, and the skin's size.
    for (plat::Size size : {plat::Size{1, 1}, plat::Size{2, 3}, plat::Size{3, 2}, plat::Size{4, 1},
                            plat::Size{178, 81}}) {
        // A row takes three bytes for each pixel, rounded up to a multiple of four: width 1 needs
        // 1 byte of padding, 2 needs 2, 3 needs 3 and 4 none. The skin's 178 pixels make 534
        // bytes, padded to 536.
        const Bitmap24 picture = test::Pattern(size.Width, size.Height, 5);
        const std::string bytes = plat::BitmapFileBytes(picture);
        // The bytes are checked in memory before they go through a file, so a mistake of the
        // writer can be told from one of the loader.
        const auto layout = plat::CheckBitmapFile(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        EXPECT_EQ(layout.Fault, PictureFault::None) << size.Width << " x " << size.Height;
        EXPECT_EQ(layout.BitCount, 24);
        EXPECT_FALSE(layout.TopDown);
        files.Write("written.bmp", bytes);
        const plat::LoadedPicture loaded = plat::LoadBitmapFile(files.Path("written.bmp"));
        ASSERT_TRUE(loaded.Ok()) << plat::Describe(loaded.Fault);
        ASSERT_EQ(loaded.Picture.Width(), size.Width);
        ASSERT_EQ(loaded.Picture.Height(), size.Height);
        for (int y = 0; y < size.Height; ++y)
            for (int x = 0; x < size.Width; ++x)
                ASSERT_EQ(loaded.Picture.Pixel(x, y), picture.Pixel(x, y)) << test::Where(x, y);
    }
}

// A fixture that must be refused and the reason the loader has to give.
struct BadCase {
    const char* Name;
    PictureFault Fault;
};

TEST(LoadBitmapFile, RefusesBadFilesWithTheirReason) {
    // The reasons are kept apart: an empty file is no bitmap at all, while one that breaks off
    // later is truncated. Sizes of zero and sizes too large share BadSize.
    const BadCase cases[] = {
        {"truncated_pixels.bmp", PictureFault::Truncated},
        {"truncated_header.bmp", PictureFault::Truncated},
        {"zero_width.bmp", PictureFault::BadSize},
        {"zero_height.bmp", PictureFault::BadSize},
        {"huge_dimensions.bmp", PictureFault::BadSize},
        {"height_int_min.bmp", PictureFault::BadSize},
        {"pixel_offset_past_end.bmp", PictureFault::Truncated},
        {"palette_missing.bmp", PictureFault::Truncated},
        {"rle8.bmp", PictureFault::Unsupported},
        {"unknown_header_size.bmp", PictureFault::Unsupported},
        {"not_bitmap.bmp", PictureFault::NotBitmap},
        {"empty.bmp", PictureFault::NotBitmap},
    };
    test::TestFiles files;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const plat::LoadedPicture loaded = LoadFixture(files, c.Name);
        // Compared as text, so that a failure prints both reasons in words.
        EXPECT_EQ(plat::Describe(loaded.Fault), std::string(plat::Describe(c.Fault)));
        EXPECT_FALSE(loaded.Ok());
        // A refused file must not hand out a partly filled picture.
        EXPECT_TRUE(loaded.Picture.Empty());
    }
}

TEST(LoadBitmapFile, AMissingFileIsUnreadable) {
    test::TestFiles files;
    const plat::LoadedPicture loaded = plat::LoadBitmapFile(files.Path("nothing.bmp"));
    // A missing file has its own reason and is not taken for an empty one, which is NotBitmap.
    EXPECT_EQ(loaded.Fault, PictureFault::Unreadable) << plat::Describe(loaded.Fault);
    EXPECT_TRUE(loaded.Picture.Empty());
}

TEST(LoadBitmapFile, AFolderIsUnreadable) {
    test::TestFiles files;
    // The name exists and looks like a bitmap, but there is no file content to read.
    files.MakeDir("folder.bmp");
    const plat::LoadedPicture loaded = plat::LoadBitmapFile(files.Path("folder.bmp"));
    EXPECT_EQ(loaded.Fault, PictureFault::Unreadable) << plat::Describe(loaded.Fault);
}

#if CANTIX_SIM
// The simulation's read fault (tests/win32 holds the file locked instead).
TEST(LoadBitmapFile, AFileThatCannotBeReadIsUnreadable) {
    test::TestFiles files;
    // A good picture, so the read itself is the only thing that can fail. It is written before the
    // file is made unreadable.
    files.Write("locked.bmp", Fixture("rgb24_bottom_up.bmp"));
    plat::sim::Desktop::Current().MakeUnreadable(files.Path("locked.bmp"));
    const plat::LoadedPicture loaded = plat::LoadBitmapFile(files.Path("locked.bmp"));
    EXPECT_EQ(loaded.Fault, PictureFault::Unreadable) << plat::Describe(loaded.Fault);
    EXPECT_TRUE(loaded.Picture.Empty());
}
#endif

TEST(LoadBitmapFile, AFileTooLargeForAPictureIsRefusedUnread) {
    test::TestFiles files;
    // Written small through the test folder and then stretched in place, so no buffer of that size
    // is needed. One byte over the limit is the smallest size that must be refused.
    files.Write("huge.bmp", Fixture("rgb24_bottom_up.bmp"));
    // Grown (sparsely) past the limit: its good headers do not matter.
    std::filesystem::resize_file(RealPath(files, "huge.bmp"), plat::MaxPictureFileBytes + 1);
    const plat::LoadedPicture loaded = plat::LoadBitmapFile(files.Path("huge.bmp"));
    EXPECT_EQ(loaded.Fault, PictureFault::BadSize) << plat::Describe(loaded.Fault);
}

TEST(LoadBitmapFile, EveryCutOfAGoodFileFailsCleanly) {
    test::TestFiles files;
    for (const char* name : {"rgb24_bottom_up.bmp", "bitfields16_565.bmp", "core24.bmp"}) {
        const std::string whole = Fixture(name);
        // Stops one byte short of the whole file, so every cut loses something. Even the cut that
        // takes only the last byte must be refused, although in the 24-bit file a row has 15 bytes
        // of pixels and 1 of padding.
        for (std::size_t n = 0; n < whole.size(); ++n) {
            SCOPED_TRACE(std::string(name) + " cut to " + std::to_string(n) + " bytes");
            files.Write("cut.bmp", whole.substr(0, n));
            const plat::LoadedPicture loaded = plat::LoadBitmapFile(files.Path("cut.bmp"));
            EXPECT_FALSE(loaded.Ok());
            EXPECT_TRUE(loaded.Picture.Empty());
        }
    }
}

TEST(CheckBitmapFile, FindsTheLayoutOfAFile) {
    struct Case {
        const char* Name;
        int HeaderSize, BitCount, RowStride, PaletteEntries;
        bool TopDown;
        std::size_t PixelOffset;
    };
    // Strides are whole groups of four bytes: 5 pixels of 16 bits are 10 bytes, so 12; of 4 bits
    // they are 2.5, so 4. Offsets add up from the 14-byte file header: 14 + 40 is 54, three masks
    // of 4 bytes make 66, four palette entries of 4 bytes make 70, and 16 make 118. The 12-byte
    // header has palette entries of 3 bytes: 26 + 256 * 3.
    const Case cases[] = {
        {"rgb24_bottom_up.bmp", 40, 24, 16, 0, false, 54},
        {"rgb24_top_down.bmp", 40, 24, 16, 0, true, 54},
        {"bitfields16_565.bmp", 40, 16, 12, 0, false, 66},
        {"pal8_four_colors.bmp", 40, 8, 8, 4, false, 70},
        {"pal4_top_down.bmp", 40, 4, 4, 16, true, 118},
        {"core8.bmp", 12, 8, 8, 256, false, 26 + 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = Fixture(c.Name);
        const plat::BitmapFileLayout layout = plat::CheckBitmapFile(Bytes(file));
        // The other fields are looked at only when the check has passed, so a refusal ends the
        // test here.
        ASSERT_EQ(layout.Fault, PictureFault::None) << plat::Describe(layout.Fault);
        EXPECT_EQ(layout.Width, 5);
        EXPECT_EQ(layout.Height, 3);
        EXPECT_EQ(layout.HeaderSize, c.HeaderSize);
        EXPECT_EQ(layout.BitCount, c.BitCount);
        EXPECT_EQ(layout.RowStride, c.RowStride);
        EXPECT_EQ(layout.PaletteEntries, c.PaletteEntries);
        EXPECT_EQ(layout.TopDown, c.TopDown);
        EXPECT_EQ(layout.PixelOffset, c.PixelOffset);
        // Padding counts too: three rows of 16 bytes give 48.
        EXPECT_EQ(layout.PixelBytes, static_cast<std::size_t>(c.RowStride) * 3);
    }
}

TEST(CheckBitmapFile, RefusesColourMasksItCannotDecode) {
    // The 5-6-5 file with its masks (after the 40-byte header) changed.
    struct Case {
        std::uint32_t Red, Green, Blue;
    };
    const Case cases[] = {
        {0, 0x07E0, 0x001F},          // a missing channel
        {0xF800, 0xF800, 0x001F},     // overlapping channels
        {0xF0F0, 0x0000, 0x000F},     // a gap inside a mask (and a missing one)
        {0x1FF00, 0x00E0, 0x001F},    // wider than the pixel
        {0xFF800000, 0x07E0, 0x001F}, // outside the 16 bits
    };
    // Shared by the cases. Each one overwrites all twelve mask bytes, so nothing is left of the
    // case before.
    std::string file = Fixture("bitfields16_565.bmp");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Red << " " << c.Green << " " << c.Blue);
        const std::uint32_t masks[3] = {c.Red, c.Green, c.Blue};
        // The masks lie one after another at 54, 58 and 62, lowest byte first: 0xF800 is stored as
        // 00 F8 00 00.
        for (int m = 0; m < 3; ++m)
            for (int b = 0; b < 4; ++b)
                file[54 + m * 4 + b] = static_cast<char>((masks[m] >> (8 * b)) & 0xFF);
        EXPECT_EQ(plat::CheckBitmapFile(Bytes(file)).Fault, PictureFault::Unsupported);
    }
}

// --- copying parts of pictures ---------------------------------------------------

TEST(CopyPicturePart, ShowsBlackWhereTheSourceHasNoPixels) {
    // X and Y are the place in the destination for the part's upper left corner; Part is the
    // rectangle in the source, with its right and bottom edges outside.
    struct Case {
        const char* What;
        int X, Y;
        plat::Rect Part;
    };
    // The source is 6 x 4 and the destination 7 x 6. The second part is 6 x 5, but only columns 3
    // to 5 and rows 2 to 3 exist, so the rest of it must turn black. In the fifth, X = -2 drops
    // the part's first two columns and Y = 3 leaves room for three of its five rows.
    const Case cases[] = {
        {"inside", 1, 1, {1, 0, 4, 3}},
        {"past the right and bottom", 0, 0, {3, 2, 9, 7}},
        {"before the left and top", 2, 1, {-2, -1, 2, 2}},
        {"wholly outside", 0, 0, {10, 10, 14, 13}},
        {"cut by the destination", -2, 3, {0, 0, 6, 5}},
        {"inverted", 0, 0, {3, 3, 1, 1}},
    };
    const Bitmap24 source = test::Pattern(6, 4);
    // Not black, so a pixel that was left alone differs from one that was blackened.
    const Color untouched = Rgb(9, 99, 199);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Bitmap24 dest = test::Filled(7, 6, untouched);
        plat::CopyPicturePart(dest, c.X, c.Y, source, c.Part);
        for (int y = 0; y < dest.Height(); ++y)
            for (int x = 0; x < dest.Width(); ++x) {
                // The inverted part has a width of -2, so no pixel can satisfy this and the whole
                // destination must stay as it was.
                const bool covered =
                    x >= c.X && y >= c.Y && x < c.X + c.Part.Width() && y < c.Y + c.Part.Height();
                // Bitmap24::Pixel reads black outside the source.
                const Color expected =
                    covered ? source.Pixel(c.Part.Left + x - c.X, c.Part.Top + y - c.Y) : untouched;
                ASSERT_EQ(dest.Pixel(x, y), expected) << test::Where(x, y);
            }
    }
}

TEST(CopyPicturePart, CutsEveryPieceFromASkinSmallerThanItsLayout) {
    test::TestFiles files;
    const plat::LoadedPicture loaded = LoadFixture(files, "small_skin_30x12.bmp");
    ASSERT_TRUE(loaded.Ok()) << plat::Describe(loaded.Fault);
    const Bitmap24& skin = loaded.Picture;
    ASSERT_EQ(skin.Width(), 30);
    ASSERT_EQ(skin.Height(), 12);
    // The pieces are numbered from 1, as in the table.
    for (int i = 1; i <= 17; ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const cantix::SkinPiece& p = cantix::SkinPieceTable[i];
        // Filled with a colour other than black, so the black expected outside the skin has to
        // come from the copy.
        Bitmap24 piece = test::Filled(p.Width, p.Height, Rgb(1, 2, 3));
        plat::CopyPicturePart(piece, 0, 0, skin,
                              plat::Rect{p.Left1, p.Top1, p.Left1 + p.Width, p.Top1 + p.Height});
        for (int y = 0; y < p.Height; ++y)
            for (int x = 0; x < p.Width; ++x) {
                const int sx = p.Left1 + x, sy = p.Top1 + y;
                // The small skin holds its own coordinates as colours: (2, 3) is Rgb(14, 33, 99).
                // Blue is 99 everywhere, so no real pixel of it can be mistaken for the black of
                // the outside.
                const Color expected = sx < 30 && sy < 12 ? Rgb(7 * sx, 11 * sy, 99) : 0;
                ASSERT_EQ(piece.Pixel(x, y), expected) << test::Where(x, y);
            }
    }
}

TEST(CopyPicturePart, CopiesWithinOneBitmapAsFromTheOriginal) {
    Bitmap24 b = test::Pattern(6, 4);
    // The two areas overlap, so the expected pixels come from this copy. A plain loop from the top
    // left would put (0, 0) at (1, 1) and later read that changed pixel for (2, 2).
    const Bitmap24 original = b;
    plat::CopyPicturePart(b, 1, 1, b, plat::Rect{0, 0, 5, 3});
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 6; ++x)
            ASSERT_EQ(b.Pixel(x, y), original.Pixel(x - 1, y - 1)) << test::Where(x, y);
}

// --- the built-in pictures ------------------------------------------------------

bool IsOrange(Color c) {
    // A range for each channel rather than one colour, so that shading within the title bar
    // passes.
    return plat::RedOf(c) >= 200 && plat::GreenOf(c) >= 60 && plat::GreenOf(c) <= 200 &&
           plat::BlueOf(c) <= 90;
}
// The plain sum of the channels, from 0 for black to 765 for white.
int Brightness(Color c) {
    return plat::RedOf(c) + plat::GreenOf(c) + plat::BlueOf(c);
}

TEST(BuiltinPictures, HaveTheirSizes) {
    const Bitmap24 skin = plat::LoadBuiltinBitmap(plat::BuiltinPicture::Skin);
    EXPECT_EQ(skin.Width(), 178);
    EXPECT_EQ(skin.Height(), 81);
    const Bitmap24 logo = plat::LoadBuiltinBitmap(plat::BuiltinPicture::AboutLogo);
    EXPECT_EQ(logo.Width(), 70);
    EXPECT_EQ(logo.Height(), 65);
}

TEST(BuiltinPictures, SkinHasAnOrangeTitleBarAndABlackCaptionField) {
    const Bitmap24 skin = plat::LoadBuiltinBitmap(plat::BuiltinPicture::Skin);
    const cantix::SkinPiece& fill = cantix::SkinPieceTable[6];
    const cantix::SkinPiece& back = cantix::SkinPieceTable[4];
    // The middle of the filler: orange in the focused look, dimmer unfocused.
    for (int y = 4; y < 16; ++y) {
        const Color focused = skin.Pixel(fill.Left1 + 12, fill.Top1 + y);
        const Color unfocused = skin.Pixel(fill.Left2 + 12, fill.Top2 + y);
        EXPECT_TRUE(IsOrange(focused)) << std::hex << focused << " " << test::Where(12, y);
        // Less than four fifths, in whole numbers: where the focused pixel sums to 400, the
        // unfocused one must stay below 320.
        EXPECT_LT(Brightness(unfocused) * 5, Brightness(focused) * 4) << std::hex << unfocused;
    }
    // The caption goes on rows 3..16 of the field, shown transparent by black.
    for (bool first : {true, false}) {
        const int left = first ? back.Left1 : back.Left2, top = first ? back.Top1 : back.Top2;
        const plat::Rect field{left, top + 3, left + back.Width, top + 17};
        // The bottom edge is outside the rectangle, so rows 3 to 16 are 14 rows, and the count
        // demands that every pixel in them is black.
        EXPECT_EQ(test::Count(skin, 0, field), back.Width * 14) << "first look " << first;
    }
}

TEST(BuiltinPictures, CloseButtonStandsOnItsHotSquare) {
    const Bitmap24 skin = plat::LoadBuiltinBitmap(plat::BuiltinPicture::Skin);
    const cantix::SkinPiece& close = cantix::SkinPieceTable[7];
    const cantix::SkinPiece& fill = cantix::SkinPieceTable[6];
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "focused" : "unfocused");
        const int left = first ? close.Left1 : close.Left2, top = first ? close.Top1 : close.Top2;
        // The filler serves as the sample of the plain title bar. It is taken in the same look as
        // the button and compared row by row, as the bar may change from top to bottom.
        const int fillLeft = first ? fill.Left1 : fill.Left2,
                  fillTop = first ? fill.Top1 : fill.Top2;
        // Left of the button the corner is the plain title bar; on the hot
        // square's edges (10 < X < 20, 5 < Y < 15) it is the button.
        for (int y = 1; y < 19; ++y)
            for (int x = 2; x < 7; ++x)
                EXPECT_EQ(skin.Pixel(left + x, top + y), skin.Pixel(fillLeft, fillTop + y))
                    << test::Where(x, y);
        // The outermost points inside the hot square, in the middle of each side: 11 and 19
        // across, 6 and 14 down.
        for (const plat::Point p :
             {plat::Point{11, 10}, plat::Point{19, 10}, plat::Point{15, 6}, plat::Point{15, 14}})
            EXPECT_NE(skin.Pixel(left + p.X, top + p.Y), skin.Pixel(fillLeft, fillTop + p.Y))
                << test::Where(p.X, p.Y);
        // A light cross in its middle, on a red button.
        EXPECT_GT(Brightness(skin.Pixel(left + 15, top + 10)), first ? 600 : 300);
        // Three rows below the middle, where the button's own colour is expected and not the
        // cross.
        const Color red = skin.Pixel(left + 15, top + 13);
        EXPECT_GT(plat::RedOf(red), plat::GreenOf(red) + (first ? 60 : 10)) << std::hex << red;
        EXPECT_GT(plat::RedOf(red), plat::BlueOf(red) + (first ? 60 : 10)) << std::hex << red;
    }
}

TEST(BuiltinPictures, TiledPiecesTileWithoutSeams) {
    const Bitmap24 skin = plat::LoadBuiltinBitmap(plat::BuiltinPicture::Skin);
    for (int i = 1; i <= 17; ++i) {
        const cantix::SkinPiece& p = cantix::SkinPieceTable[i];
        // Only tiled pieces have to join with themselves; the others may hold any picture.
        if (p.Tiled == cantix::Tiling::None) continue;
        SCOPED_TRACE("piece " + std::to_string(i));
        for (bool first : {true, false}) {
            const int left = first ? p.Left1 : p.Left2, top = first ? p.Top1 : p.Top2;
            // Across: every column is the same, so any cut joins its neighbour;
            // down: every row.
            for (int y = 0; y < p.Height; ++y)
                for (int x = 0; x < p.Width; ++x) {
                    // The pixel to match: for a piece tiled across, the first column of the same
                    // row; otherwise the first row of the same column.
                    const Color same = p.Tiled == cantix::Tiling::Across
                                           ? skin.Pixel(left, top + y)
                                           : skin.Pixel(left + x, top);
                    ASSERT_EQ(skin.Pixel(left + x, top + y), same) << test::Where(x, y);
                }
        }
    }
}

TEST(BuiltinPictures, ButtonsLookPressedAndReleased) {
    const Bitmap24 skin = plat::LoadBuiltinBitmap(plat::BuiltinPicture::Skin);
    // In these pieces the two looks are the released and the pressed button.
    for (int i : {14, 15, 16}) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const cantix::SkinPiece& p = cantix::SkinPieceTable[i];
        int differing = 0;
        for (int y = 0; y < p.Height; ++y)
            for (int x = 0; x < p.Width; ++x)
                differing +=
                    skin.Pixel(p.Left1 + x, p.Top1 + y) != skin.Pixel(p.Left2 + x, p.Top2 + y);
        // More than a quarter of the pixels must differ, so a change in a few pixels does not pass
        // for a pressed look.
        EXPECT_GT(differing, p.Width * p.Height / 4);
    }
}

TEST(BuiltinPictures, LogoIsAGlowingDiscOnBlack) {
    const Bitmap24 logo = plat::LoadBuiltinBitmap(plat::BuiltinPicture::AboutLogo);
    // The picture's edge fades into the black of the about screen.
    for (int x = 0; x < logo.Width(); ++x)
        EXPECT_LT(Brightness(logo.Pixel(x, 0)), 40) << test::Where(x, 0);
    // Together with the loop above this covers the top row and the left column.
    for (int y = 0; y < logo.Height(); ++y)
        EXPECT_LT(Brightness(logo.Pixel(0, y)), 40) << test::Where(0, y);
    // The disc's upper left is bright and warm.
    const Color disc = logo.Pixel(24, 22);
    // Red is at most 255, so a sum above 500 also needs at least 246 from green and blue together:
    // bright, and not just red.
    EXPECT_GT(plat::RedOf(disc), 240) << std::hex << disc;
    EXPECT_GT(Brightness(disc), 500) << std::hex << disc;
}

} // namespace
