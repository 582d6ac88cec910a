// The 24-bit bitmap and the canvas that draws on it: memory layout, copying,
// clipping of every drawing operation, lines, fills and picture copies.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "support/pixels.h"

namespace {

using test::Where;

using test::Filled;

using plat::Bitmap24;
using plat::Canvas;
using plat::Color;
using plat::Point;
using plat::Rect;
using plat::Rgb;
using plat::Size;

// The three colours differ in every channel and none has a channel of 0, so a mix-up of channels
// or an unpainted black pixel shows in a comparison.
constexpr Color Paper = Rgb(10, 20, 30);
constexpr Color Ink = Rgb(250, 128, 1);
constexpr Color Fill = Rgb(3, 200, 90);

// Points drawn in the ink colour.
std::vector<Point> Inked(const Bitmap24& b, Color ink = Ink) {
    // The points come row by row, left to right. Passing another colour as ink counts that one
    // instead.
    std::vector<Point> points;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) == ink) points.push_back(Point{x, y});
    return points;
}

// --- the bitmap -------------------------------------------------------------------

TEST(Bitmap24, RowsAreDibAlignedAndContiguous) {
    // The widths 0 to 8 cover every remainder a row length can leave on division by 4.
    for (int w : {0, 1, 2, 3, 4, 5, 6, 7, 8, 99, 100, 101}) {
        for (int h : {0, 1, 3}) {
            Bitmap24 b(w, h);
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            EXPECT_EQ(b.Width(), w);
            EXPECT_EQ(b.Height(), h);
            EXPECT_EQ(b.Stride() % 4, 0);
            EXPECT_GE(b.Stride(), w * 3);
            // Together with the two checks above, this allows only the smallest multiple of 4 that
            // holds the row: 5 pixels are 15 bytes and must give a stride of 16.
            EXPECT_LT(b.Stride(), w * 3 + 4);
            EXPECT_EQ(b.Empty(), w == 0 || h == 0);
            if (b.Empty()) {
                EXPECT_EQ(b.Data(), nullptr);
                // An empty bitmap has no rows to ask for, so the row checks are skipped.
                continue;
            }
            EXPECT_EQ(b.Data(), b.Row(0));
            for (int y = 1; y < h; ++y)
                EXPECT_EQ(b.Row(y), b.Row(y - 1) + b.Stride());
        }
    }
}

// Runs of every length up to a few rows' worth, from pixel offsets that fall
// on and between words: exactly the run's bytes change, in the colour's
// byte order, and the guard bytes on both sides stay.
TEST(Bitmap24, PixelRunsSetExactlyTheirPixels) {
    constexpr Color color = 0x123456; // red 0x56, green 0x34, blue 0x12
    // FillPixels and PixelPattern::Fill are held to the same expected bytes, so neither may differ
    // from the other at any length.
    for (bool rowFill : {false, true})
        for (std::size_t offset : {0u, 1u, 3u}) // pixels from the buffer's start
            for (std::size_t count = 0; count <= 200; ++count) {
                // The buffer holds offset pixels before the run and 8 after it. The value 0xEE is
                // none of the colour's bytes, so a stray write into the guards cannot go
                // unnoticed.
                std::vector<std::uint8_t> buffer((offset + count + 8) * 3, 0xEE);
                std::uint8_t* p = buffer.data() + offset * 3;
                if (rowFill)
                    plat::FillPixels(p, count, color);
                else
                    plat::PixelPattern(color).Fill(p, count);
                std::vector<std::uint8_t> expected(buffer.size(), 0xEE);
                for (std::size_t i = 0; i < count; ++i) {
                    expected[(offset + i) * 3] = 0x12;
                    expected[(offset + i) * 3 + 1] = 0x34;
                    expected[(offset + i) * 3 + 2] = 0x56;
                }
                // Comparing the whole buffer checks the run and both guards at once. ASSERT stops
                // at the first wrong length instead of reporting hundreds.
                ASSERT_EQ(buffer, expected) << (rowFill ? "row fill" : "pattern") << ", offset "
                                            << offset << ", count " << count;
            }
}

TEST(Bitmap24, PixelsAreBlueGreenRedBytesAndStartBlack) {
    Bitmap24 b(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(b.Pixel(x, y), 0u) << Where(x, y);
    b.SetPixel(3, 2, Rgb(0x11, 0x22, 0x33));
    // Pixel 3 of the row starts at byte 9, three bytes for each pixel before it.
    const std::uint8_t* p = b.Row(2) + 3 * 3;
    EXPECT_EQ(p[0], 0x33); // blue
    EXPECT_EQ(p[1], 0x22); // green
    EXPECT_EQ(p[2], 0x11); // red
    EXPECT_EQ(b.Pixel(3, 2), Rgb(0x11, 0x22, 0x33));
    // Row 0 is the top row: writing bytes of row 0 shows at y = 0.
    b.Row(0)[2] = 0xFF;
    // Byte 2 of a pixel is its red, so only the red channel may change, and the pixel was black
    // before.
    EXPECT_EQ(b.Pixel(0, 0), Rgb(0xFF, 0, 0));
}

TEST(Bitmap24, PixelAccessOutsideIsIgnored) {
    Bitmap24 b = Filled(4, 3, Paper);
    // A deep copy to compare with, since a wrong write could land on another pixel inside the
    // bitmap.
    const Bitmap24 before = b;
    for (Point p : {Point{-1, 0}, Point{4, 0}, Point{0, -1}, Point{0, 3}, Point{INT_MIN, INT_MIN},
                    Point{INT_MAX, INT_MAX}, Point{INT_MAX, 0}, Point{0, INT_MIN}}) {
        // The extreme coordinates would overflow an int if the byte offset were worked out before
        // the range check.
        b.SetPixel(p.X, p.Y, Ink);
        EXPECT_EQ(b.Pixel(p.X, p.Y), 0u) << Where(p.X, p.Y);
    }
    // Four pixels are 12 bytes, a multiple of 4, so these rows have no padding and the comparison
    // covers every byte.
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(std::vector<std::uint8_t>(b.Row(y), b.Row(y) + 12),
                  std::vector<std::uint8_t>(before.Row(y), before.Row(y) + 12));
}

TEST(Bitmap24, ResizeKeepsTheOverlapAndBlackensTheRest) {
    struct Case {
        int W, H;
    };
    // From 6 x 5 the cases grow both sides, shrink both, change them in opposite directions, drop
    // to no width, and keep the size.
    for (Case c : {Case{9, 7}, Case{3, 2}, Case{12, 3}, Case{2, 10}, Case{0, 5}, Case{6, 5}}) {
        Bitmap24 b = test::Pattern(6, 5);
        const Bitmap24 original = b;
        b.Resize(c.W, c.H);
        SCOPED_TRACE(std::to_string(c.W) + " x " + std::to_string(c.H));
        ASSERT_EQ(b.Width(), c.W);
        ASSERT_EQ(b.Height(), c.H);
        EXPECT_EQ(b.Stride() % 4, 0);
        for (int y = 0; y < c.H; ++y)
            for (int x = 0; x < c.W; ++x) {
                // A pixel survives only if it lay inside the old 6 x 5 area. For the case of width
                // 0 the inner loop does not run, and only the sizes and the stride are checked.
                const bool old = x < 6 && y < 5;
                ASSERT_EQ(b.Pixel(x, y), old ? original.Pixel(x, y) : 0u) << Where(x, y);
            }
    }
}

// A bitmap with one side 0 holds no pixels, however long its other side;
// growing it keeps nothing and reads nothing.
TEST(Bitmap24, ResizeFromASizeWithoutPixelsGivesABlackBitmap) {
    // The size -7 x 5 counts as having no width, so it must behave like 0 x 5 here.
    for (Size from : {Size{0, 5}, Size{5, 0}, Size{-7, 5}, Size{0, 0}}) {
        Bitmap24 b(from.Width, from.Height);
        SCOPED_TRACE(std::to_string(from.Width) + " x " + std::to_string(from.Height));
        ASSERT_TRUE(b.Empty());
        b.Resize(4, 6);
        ASSERT_EQ(b.Width(), 4);
        ASSERT_EQ(b.Height(), 6);
        // Every pixel of the grown bitmap is read, as leftovers could show up anywhere in the new
        // buffer.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 4; ++x)
                ASSERT_EQ(b.Pixel(x, y), 0u) << Where(x, y);
    }
}

TEST(Bitmap24, NegativeSizesAreEmptyAndHugeOnesAreRefused) {
    Bitmap24 b(-5, 7);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Width(), 0);
    // One pixel over the longest side is refused even though the other side is only 1.
    EXPECT_THROW(Bitmap24(Bitmap24::MaxSide + 1, 1), std::length_error);
    // Each side is allowed by itself, so it is the product of the two that must be refused.
    EXPECT_THROW(Bitmap24(Bitmap24::MaxSide, Bitmap24::MaxSide), std::length_error);
}

TEST(Bitmap24, CopiesAreDeepAndMovesEmptyTheSource) {
    Bitmap24 a = test::Pattern(7, 3);
    Bitmap24 copy = a;
    // Writing to the copy must leave the original alone, which a shared buffer would not.
    copy.SetPixel(1, 1, Ink);
    EXPECT_NE(a.Pixel(1, 1), Ink);
    EXPECT_NE(copy.Data(), a.Data());

    Bitmap24 assigned(2, 2);
    assigned = a;
    // Row 2 is the last one, so a copy that ended early would show here.
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(assigned.Pixel(x, 2), a.Pixel(x, 2));

    // The pointer is noted before the move, to prove that the buffer itself changes hands and is
    // not copied.
    const std::uint8_t* pixels = a.Data();
    Bitmap24 moved = std::move(a);
    EXPECT_EQ(moved.Data(), pixels);
    EXPECT_EQ(moved.Width(), 7);
    EXPECT_TRUE(a.Empty()); // NOLINT(bugprone-use-after-move): the state is specified
    // The source must give up its pointer as well as its size, or two bitmaps would refer to one
    // buffer.
    EXPECT_EQ(a.Data(), nullptr);

    Bitmap24 empty;
    Bitmap24 emptyCopy = empty;
    EXPECT_TRUE(emptyCopy.Empty());
}

// --- fills and rectangles --------------------------------------------------------

struct RectCase {
    const char* Name;
    Rect R;
};

// Rectangles inside, across every edge, inverted, empty and far off.
const RectCase kRects[] = {
    {"inside", {2, 1, 6, 4}},
    {"whole", {0, 0, 10, 8}},
    {"across the left and top", {-3, -2, 2, 3}},
    {"across the right and bottom", {7, 5, 14, 30}},
    {"covering all", {-100, -100, 100, 100}},
    {"inverted", {6, 4, 2, 1}},
    {"empty", {3, 3, 3, 7}},
    {"far left", {-50, 0, -40, 8}},
    {"huge", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
    {"huge and away", {INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX}},
};

TEST(CanvasFill, FillsExactlyThePartInsideTheBitmap) {
    // For the huge rectangle even the width, right minus left, does not fit in an int, so clipping
    // has to come before any such difference.
    for (const auto& c : kRects) {
        SCOPED_TRACE(c.Name);
        Bitmap24 b = Filled(10, 8, Paper);
        Canvas canvas(b);
        canvas.SetBrushColor(Fill);
        canvas.FillRect(c.R);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                // Left and top belong to the rectangle, right and bottom do not. For inverted
                // corners the condition holds nowhere, so FillRect must paint nothing, unlike
                // Rectangle, which accepts corners in any order.
                const bool in = x >= c.R.Left && x < c.R.Right && y >= c.R.Top && y < c.R.Bottom;
                ASSERT_EQ(b.Pixel(x, y), in ? Fill : Paper) << Where(x, y);
            }
    }
}

TEST(CanvasFill, ClearBrushFillsNothing) {
    Bitmap24 b = Filled(6, 6, Paper);
    Canvas canvas(b);
    canvas.SetBrushColor(Fill);
    // The colour is set first, so this shows that a clear brush paints nothing even with a colour
    // chosen.
    canvas.SetBrushClear(true);
    canvas.FillRect(Rect{0, 0, 6, 6});
    EXPECT_TRUE(Inked(b, Fill).empty());
}

TEST(CanvasRectangle, PenOutlinesAndBrushFillsTheInside) {
    struct Case {
        Rect R;
    };
    // The same rectangle with its corners given in all four orders.
    for (Case c :
         {Case{{2, 1, 8, 6}}, Case{{8, 6, 2, 1}}, Case{{2, 6, 8, 1}}, Case{{8, 1, 2, 6}}}) {
        Bitmap24 b = Filled(10, 8, Paper);
        Canvas canvas(b);
        canvas.SetPenColor(Ink);
        canvas.SetBrushColor(Fill);
        canvas.Rectangle(c.R);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                // The expected area is the same for all four corner orders, with right and bottom
                // left out.
                const bool in = x >= 2 && x < 8 && y >= 1 && y < 6;
                // As the far edges are exclusive, the outline's last column is 7 and its last row
                // 5, not 8 and 6.
                const bool edge = in && (x == 2 || x == 7 || y == 1 || y == 5);
                ASSERT_EQ(b.Pixel(x, y), edge ? Ink
                                         : in ? Fill
                                              : Paper)
                    << Where(x, y) << " for corners " << c.R.Left << "," << c.R.Top;
            }
    }
}

TEST(CanvasRectangle, FarOutsideCornersOnlyPaintWhatIsInside) {
    // A rectangle larger than the bitmap: its outline lies outside, so the
    // whole bitmap takes the brush.
    Bitmap24 b = Filled(5, 4, Paper);
    Canvas canvas(b);
    canvas.SetPenColor(Ink);
    canvas.SetBrushColor(Fill);
    canvas.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    // All 5 x 4 pixels carry the brush colour, so no part of the outline was clamped onto the
    // bitmap's edge.
    EXPECT_EQ(Inked(b, Fill).size(), 20u);
}

// --- pixels, lines and polylines ------------------------------------------------

TEST(CanvasPixels, ReadsBackAndAnswersInvalidOutside) {
    Bitmap24 b = Filled(3, 3, Paper);
    Canvas canvas(b);
    canvas.SetPixel(1, 2, Ink);
    EXPECT_EQ(canvas.Pixel(1, 2), Ink);
    EXPECT_EQ(canvas.Pixel(0, 0), Paper);
    // Outside, the canvas answers ClrInvalid, whereas Bitmap24::Pixel gives 0 there, so the two
    // must not be swapped for one another.
    for (Point p : {Point{-1, 1}, Point{3, 1}, Point{1, 3}, Point{INT_MIN, 0}})
        EXPECT_EQ(canvas.Pixel(p.X, p.Y), plat::ClrInvalid) << Where(p.X, p.Y);
    canvas.SetPixel(3, 1, Ink);
    canvas.SetPixel(-1, -1, Ink);
    // Only the one pixel set inside may be inked. A column of 3 wrapping into the next row would
    // add a second.
    EXPECT_EQ(Inked(b).size(), 1u);
}

TEST(CanvasLine, LineToLeavesOutTheEndPointAndMovesThePen) {
    struct Case {
        Point From, To;
    };
    // Both directions of a row and of a column, and one diagonal of each slope, all inside the 8 x
    // 8 bitmap so that clipping plays no part.
    const Case cases[] = {{{1, 2}, {7, 2}}, {{7, 2}, {1, 2}}, {{3, 0}, {3, 6}},
                          {{3, 6}, {3, 0}}, {{0, 0}, {6, 6}}, {{6, 0}, {0, 6}}};
    for (const Case& c : cases) {
        Bitmap24 b = Filled(8, 8, Paper);
        Canvas canvas(b);
        canvas.SetPenColor(Ink);
        canvas.MoveTo(c.From.X, c.From.Y);
        canvas.LineTo(c.To.X, c.To.Y);
        EXPECT_EQ(canvas.PenPos(), c.To);
        // A line takes one step per pixel along its longer axis: (0, 0) to (6, 6) gives 6 pixels,
        // not 7, since the end point is left out.
        const int steps = std::max(std::abs(c.To.X - c.From.X), std::abs(c.To.Y - c.From.Y));
        const auto inked = Inked(b);
        EXPECT_EQ(inked.size(), static_cast<size_t>(steps))
            << "from " << c.From.X << "," << c.From.Y << " to " << c.To.X << "," << c.To.Y;
        EXPECT_EQ(b.Pixel(c.From.X, c.From.Y), Ink);
        // The end point keeps the paper colour, so joined lines do not paint their shared point
        // twice.
        EXPECT_EQ(b.Pixel(c.To.X, c.To.Y), Paper);
    }
}

TEST(CanvasLine, SlopedLinesStepOnePixelPerColumn) {
    Bitmap24 b = Filled(20, 10, Paper);
    Canvas canvas(b);
    canvas.SetPenColor(Ink);
    canvas.MoveTo(0, 1);
    // The line rises 6 rows over 18 columns, a third of a row per column. The true rows are
    // therefore whole numbers or thirds and never fall halfway between two pixels, so no rule for
    // ties is being tested.
    canvas.LineTo(18, 7);
    // One pixel in each column 0..17, rows never going back up, and every
    // pixel within half a pixel of the true line.
    int lastRow = 0;
    for (int x = 0; x < 18; ++x) {
        int count = 0, row = -1;
        for (int y = 0; y < 10; ++y)
            if (b.Pixel(x, y) == Ink) ++count, row = y;
        // Two pixels in one column would mean a thickened line, none a gap.
        ASSERT_EQ(count, 1) << "column " << x;
        EXPECT_GE(row, lastRow);
        EXPECT_LE(std::abs(row - (1 + x * 6.0 / 18)), 0.5) << "column " << x;
        lastRow = row;
    }
}

TEST(CanvasLine, WildCoordinatesClipToTheBitmap) {
    struct Case {
        const char* Name;
        Point From, To;
        // The pixels expected, as a rule over (x, y) in a 12 x 9 bitmap.
        bool (*On)(int x, int y);
    };
    // The end points all lie outside the bitmap, so the end pixel that LineTo leaves out plays no
    // part. From INT_MIN to INT_MAX the difference does not fit in an int, and millions of steps
    // lie outside the picture. In the anti-diagonal the coordinates of both ends add up to 11, as
    // they do along the whole line.
    const Case cases[] = {
        {"row across", {-1000000000, 4}, {1000000000, 4}, [](int, int y) { return y == 4; }},
        {"row, extreme ends", {INT_MIN, 2}, {INT_MAX, 2}, [](int, int y) { return y == 2; }},
        {"column across", {5, INT_MAX}, {5, INT_MIN}, [](int x, int) { return x == 5; }},
        {"diagonal", {-5000000, -5000000}, {5000000, 5000000}, [](int x, int y) { return x == y; }},
        {"extreme diagonal",
         {INT_MIN, INT_MIN},
         {INT_MAX, INT_MAX},
         [](int x, int y) { return x == y; }},
        {"anti-diagonal", {-4000, 4011}, {4011, -4000}, [](int x, int y) { return x + y == 11; }},
        {"passing outside", {-100, -10}, {100, -1}, [](int, int) { return false; }},
        {"far away", {INT_MAX, INT_MAX}, {INT_MAX - 3, INT_MIN}, [](int, int) { return false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Bitmap24 b = Filled(12, 9, Paper);
        Canvas canvas(b);
        canvas.SetPenColor(Ink);
        canvas.MoveTo(c.From.X, c.From.Y);
        canvas.LineTo(c.To.X, c.To.Y);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(b.Pixel(x, y) == Ink, c.On(x, y)) << Where(x, y);
    }
}

TEST(CanvasPolyline, JoinsPointsAndLeavesOutTheLastOne) {
    Bitmap24 b = Filled(10, 10, Paper);
    Canvas canvas(b);
    canvas.SetPenColor(Ink);
    // The pen is put away from the points, so the test would notice a polyline that started from
    // it or moved it.
    canvas.MoveTo(9, 9);
    const Point points[] = {{1, 1}, {6, 1}, {6, 5}, {2, 5}};
    canvas.Polyline(points);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool top = y == 1 && x >= 1 && x <= 6;
            const bool right = x == 6 && y >= 1 && y <= 5;
            // The bottom edge runs from x = 6 towards 2 and stops at 3, because the last point (2,
            // 5) is not drawn. The corners between segments are drawn, as each one starts the next
            // segment.
            const bool bottom = y == 5 && x >= 3 && x <= 6;
            ASSERT_EQ(b.Pixel(x, y) == Ink, top || right || bottom) << Where(x, y);
        }
    EXPECT_EQ(canvas.PenPos(), (Point{9, 9})) << "a polyline leaves the pen where it was";

    Bitmap24 single = Filled(4, 4, Paper);
    Canvas one(single);
    one.SetPenColor(Ink);
    // One point, then none at all: neither has a segment, so not even the single point appears.
    one.Polyline(std::span<const Point>(points, 1));
    one.Polyline({});
    EXPECT_TRUE(Inked(single).empty()) << "fewer than two points draw nothing";
}

// Drawing on a small bitmap gives exactly the window of the same drawing on
// a large one: clipping never moves, adds or loses a pixel.
TEST(CanvasPolyline, ClippingMatchesTheSameDrawingOnALargerBitmap) {
    constexpr int W = 40, H = 30, Margin = 100;
    // The fixed seed repeats the same points on every run, so the round number in a failure is
    // enough to find the case again.
    std::mt19937 rng(20240611);
    // The range goes past the 40 x 30 window on every side, so segments cross its edges, start
    // outside or miss it entirely.
    std::uniform_int_distribution<int> coord(-60, 100);
    for (int width : {1, 2, 3, 6}) {
        for (int round = 0; round < 25; ++round) {
            std::vector<Point> points(6);
            for (auto& p : points)
                p = Point{coord(rng), coord(rng)};
            std::vector<Point> shifted = points;
            for (auto& p : shifted)
                p = Point{p.X + Margin, p.Y + Margin};

            Bitmap24 small = Filled(W, H, Paper);
            // The shifted coordinates run from 40 to 200 and this bitmap is 340 x 330, so even the
            // widest pen stays at least 30 pixels from its edges and nothing is clipped there.
            Bitmap24 large = Filled(W + 2 * Margin + 100, H + 2 * Margin + 100, Paper);
            Canvas cs(small), cl(large);
            for (Canvas* c : {&cs, &cl}) {
                c->SetPenColor(Ink);
                c->SetPenWidth(width);
            }
            cs.Polyline(points);
            cl.Polyline(shifted);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    ASSERT_EQ(small.Pixel(x, y), large.Pixel(x + Margin, y + Margin))
                        << Where(x, y) << ", pen width " << width << ", round " << round;
        }
    }
}

TEST(CanvasLine, WidePensDrawStrokesOfTheirWidth) {
    for (int width : {2, 3, 5}) {
        Bitmap24 b = Filled(30, 20, Paper);
        Canvas canvas(b);
        canvas.SetPenColor(Ink);
        canvas.SetPenWidth(width);
        canvas.MoveTo(5, 10);
        canvas.LineTo(25, 10);
        // Away from the round ends, each column holds a run of `width` rows
        // around row 10.
        for (int x = 8; x < 22; ++x) {
            int count = 0;
            for (int y = 0; y < 20; ++y)
                if (b.Pixel(x, y) == Ink) {
                    ++count;
                    // The halving drops the remainder: width 5 allows rows 8 to 12. For width 2 it
                    // allows 9 to 11, while the count below demands two rows, so the test leaves
                    // open on which side of row 10 the extra one falls.
                    EXPECT_LE(std::abs(y - 10), width / 2) << Where(x, y);
                }
            EXPECT_EQ(count, width) << "column " << x << ", pen width " << width;
        }
    }
}

// --- copies and stretching -------------------------------------------------------

struct CopyCase {
    const char* Name;
    Rect Dest;
    Rect Source;
};

TEST(CanvasCopyRect, PlainCopyClipsBothBitmaps) {
    const Bitmap24 source = test::Pattern(8, 6);
    // Source and target have the same size in every case, so no stretching takes part and each
    // target pixel has exactly one source pixel.
    const CopyCase cases[] = {
        {"inside", {2, 3, 6, 6}, {1, 1, 5, 4}},
        {"dest across the left and top", {-2, -1, 4, 4}, {0, 0, 6, 5}},
        {"dest across the right and bottom", {7, 5, 13, 10}, {0, 0, 6, 5}},
        {"source across its left and top", {0, 0, 6, 5}, {-3, -2, 3, 3}},
        {"source across its right and bottom", {1, 1, 7, 6}, {4, 3, 10, 8}},
        {"source entirely outside", {0, 0, 4, 4}, {20, 20, 24, 24}},
        {"dest far off", {INT_MAX - 4, 0, INT_MAX, 4}, {0, 0, 4, 4}},
        {"whole", {0, 0, 8, 6}, {0, 0, 8, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Bitmap24 b = Filled(10, 8, Paper);
        Canvas canvas(b);
        canvas.CopyRect(c.Dest, source, c.Source);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                // Clipping must not shift the picture: with the target's corner at (-2, -1), the
                // visible pixel (0, 0) has to show source pixel (2, 1).
                const int sx = x - c.Dest.Left + c.Source.Left;
                const int sy = y - c.Dest.Top + c.Source.Top;
                const bool inDest =
                    x >= c.Dest.Left && x < c.Dest.Right && y >= c.Dest.Top && y < c.Dest.Bottom;
                // Where the source has no pixel, the target must keep its paper colour rather than
                // turn black.
                const bool copied = inDest && source.Contains(sx, sy);
                ASSERT_EQ(b.Pixel(x, y), copied ? source.Pixel(sx, sy) : Paper) << Where(x, y);
            }
    }
}

TEST(CanvasCopyRect, OverlappingCopyWithinOneBitmapReadsTheOriginal) {
    // The shifts go both ways along both axes. Copying in a single fixed order would overwrite
    // source pixels before they are read in at least one of them.
    for (Point shift : {Point{3, 2}, Point{-3, -2}, Point{1, 0}, Point{0, -1}}) {
        Bitmap24 b = test::Pattern(9, 7);
        const Bitmap24 original = b;
        Canvas canvas(b);
        canvas.CopyRect(Rect{shift.X, shift.Y, shift.X + 9, shift.Y + 7}, b, b.Bounds());
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) {
                // The part that the shifted picture does not reach must keep its own pixels.
                const bool moved = original.Contains(x - shift.X, y - shift.Y);
                ASSERT_EQ(b.Pixel(x, y),
                          moved ? original.Pixel(x - shift.X, y - shift.Y) : original.Pixel(x, y))
                    << Where(x, y) << " shifted by " << shift.X << "," << shift.Y;
            }
    }
}

// Mirrored and stretched copies of a bitmap onto itself read the original too.
TEST(CanvasCopyRect, MirroredOrStretchedCopyWithinOneBitmapReadsTheOriginal) {
    struct Case {
        const char* Name;
        Rect Dest, Source;
        // These functions name the source column and row that a target pixel must show, written
        // out by hand so that the expectation does not depend on the canvas's own scaling.
        int (*SourceX)(int x);
        int (*SourceY)(int y);
    };
    // A target whose left exceeds its right, or whose top exceeds its bottom, asks for a mirrored
    // copy. In the doubled cases the target covers its own source, so reading from the changed
    // bitmap would spread pixels already written.
    const Case cases[] = {
        {"mirrored left to right", Rect{8, 0, 0, 6}, Rect{0, 0, 8, 6}, [](int x) { return 7 - x; },
         [](int y) { return y; }},
        {"upside down", Rect{0, 6, 8, 0}, Rect{0, 0, 8, 6}, [](int x) { return x; },
         [](int y) { return 5 - y; }},
        {"top-left quarter doubled over all", Rect{0, 0, 8, 6}, Rect{0, 0, 4, 3},
         [](int x) { return x / 2; }, [](int y) { return y / 2; }},
        {"bottom-right quarter doubled over all", Rect{0, 0, 8, 6}, Rect{4, 3, 8, 6},
         [](int x) { return 4 + x / 2; }, [](int y) { return 3 + y / 2; }},
    };
    for (const Case& c : cases) {
        Bitmap24 b = test::Pattern(8, 6, 3);
        // The expectation is read from this copy, as b is both the source and the target.
        const Bitmap24 original = b;
        Canvas(b).CopyRect(c.Dest, b, c.Source);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(b.Pixel(x, y), original.Pixel(c.SourceX(x), c.SourceY(y)))
                    << Where(x, y) << ", " << c.Name;
    }
}

TEST(CanvasStretch, OneToOneIsACopyAndDoublingMakesBlocks) {
    const Bitmap24 source = test::Pattern(5, 4);
    Bitmap24 same = Filled(5, 4, Paper);
    Canvas(same).StretchDraw(same.Bounds(), source);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(same.Pixel(x, y), source.Pixel(x, y)) << Where(x, y);

    Bitmap24 twice = Filled(10, 8, Paper);
    Canvas(twice).StretchDraw(twice.Bounds(), source);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(twice.Pixel(x, y), source.Pixel(x / 2, y / 2)) << Where(x, y);
}

TEST(CanvasStretch, ShrinkingPicksOneSourcePixelPerTarget) {
    const Bitmap24 source = test::Pattern(12, 9);
    Bitmap24 third = Filled(4, 3, Paper);
    Canvas(third).StretchDraw(third.Bounds(), source);
    // Each target pixel takes the source pixel at the centre of its 3 x 3 cell.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(third.Pixel(x, y), source.Pixel(x * 3 + 1, y * 3 + 1)) << Where(x, y);
}

TEST(CanvasStretch, InvertedTargetMirrors) {
    const Bitmap24 source = test::Pattern(6, 3);
    Bitmap24 b = Filled(6, 3, Paper);
    // The left edge is 6 and the right edge 0, so column 0 must show source column 5. The rows are
    // not inverted and keep their order.
    Canvas(b).StretchDraw(Rect{6, 0, 0, 3}, source);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(b.Pixel(x, y), source.Pixel(5 - x, y)) << Where(x, y);
}

TEST(CanvasStretch, StretchedCopyClipsAtTheBitmap) {
    // A 4x enlargement that hangs over every edge shows the part of the
    // enlarged picture that falls inside.
    const Bitmap24 source = test::Pattern(6, 5);
    Bitmap24 b = Filled(10, 9, Paper);
    // The target is 24 x 20, four times the 6 x 5 source. The bitmap's column 0 lies 7 pixels into
    // it and shows source column 1, and its column 9 shows column 4, so the outer source columns
    // are not visible.
    const Rect dest{-7, -5, 17, 15};
    Canvas(b).StretchDraw(dest, source);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(b.Pixel(x, y), source.Pixel((x - dest.Left) / 4, (y - dest.Top) / 4))
                << Where(x, y);
}

TEST(CanvasDraw, DrawsAtItsOwnSizeAndClips) {
    // The picture is smaller than the bitmap, so each position also shows that the pixels around
    // it are left alone.
    const Bitmap24 source = test::Pattern(4, 3);
    for (Point at :
         {Point{1, 1}, Point{-2, -1}, Point{5, 4}, Point{INT_MAX, 0}, Point{INT_MIN, 0}}) {
        Bitmap24 b = Filled(7, 6, Paper);
        Canvas(b).Draw(at.X, at.Y, source);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 7; ++x) {
                // Worked out in 64 bits, because x minus INT_MIN does not fit in an int.
                const long long sx = static_cast<long long>(x) - at.X;
                const long long sy = static_cast<long long>(y) - at.Y;
                const bool in = sx >= 0 && sx < 4 && sy >= 0 && sy < 3;
                // The narrowing to int happens only where the position was found inside the
                // source, so it loses nothing.
                ASSERT_EQ(b.Pixel(x, y), in ? source.Pixel(int(sx), int(sy)) : Paper)
                    << Where(x, y) << " drawn at " << at.X << "," << at.Y;
            }
    }
}

TEST(CanvasEmpty, DrawingOnAnEmptyBitmapDoesNothing) {
    Bitmap24 empty;
    Canvas canvas(empty);
    const Bitmap24 source = test::Pattern(3, 3);
    // None of these calls may touch memory, as an empty bitmap has no pixel buffer. The checks
    // that follow matter less than reaching them without a crash.
    canvas.FillRect(Rect{0, 0, 10, 10});
    canvas.Rectangle(0, 0, 5, 5);
    canvas.MoveTo(0, 0);
    canvas.LineTo(5, 5);
    canvas.SetPixel(0, 0, Ink);
    canvas.StretchDraw(Rect{0, 0, 5, 5}, source);
    canvas.Draw(0, 0, source);
    // Even (0, 0) is outside a bitmap without pixels, so the earlier SetPixel must have had no
    // effect.
    EXPECT_EQ(canvas.Pixel(0, 0), plat::ClrInvalid);
    EXPECT_TRUE(empty.Empty());

    // And an empty source copies nothing.
    Bitmap24 b = Filled(3, 3, Paper);
    // This source has a height but no width, so a scaling step that divided by the source's width
    // would fail here.
    Canvas(b).StretchDraw(b.Bounds(), Bitmap24(0, 5));
    // Counts the paper colour: all 3 x 3 pixels must be as they were.
    EXPECT_EQ(Inked(b, Paper).size(), 9u);
}

} // namespace
