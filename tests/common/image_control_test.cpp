// Windowless image controls and the form that composes them: z-order,
// visibility, transparency, clipping at the control's and the form's edges,
// hit-testing and the controls' lifetime on their form.
#include <gtest/gtest.h>

#include <string>

#include "platform/bitmap.h"
#include "platform/control_form.h"
#include "platform/image_control.h"
#include "support/pixels.h"
#include "support/test_files.h"

namespace {

using test::Where;

using plat::Bitmap24;
using plat::Color;
using plat::ControlForm;
using plat::ImageControl;
using plat::Point;
using plat::Rgb;

// Image controls are put on a 40 by 30 form, the form is painted into a bitmap, and the pixels are
// compared with colours worked out from the same geometry. Add places a control made by the form;
// Compose paints the form as it stands at that moment, so tests arrange first and compose again
// after a change. The later tests hold the control themselves: it joins a form through Attach and
// leaves it through Remove, through Attach to another form, or when either of the two is
// destroyed.
constexpr Color WindowGrey = Rgb(90, 90, 90);
constexpr Color Red = Rgb(255, 0, 0);
constexpr Color Blue = Rgb(0, 0, 255);

class ImageControlTest : public ::testing::Test {
protected:
    ImageControlTest() {
        // The pixel loops below run over exactly 40 by 30, so this size and theirs must change
        // together.
        form.SetBounds(0, 0, 40, 30);
        form.SetWindowColor(WindowGrey);
    }
    Bitmap24 Compose() {
        Bitmap24 back(form.Width(), form.Height());
        form.PaintWindow(back);
        return back;
    }
    ImageControl& Add(Bitmap24 picture, int left, int top) {
        ImageControl& c = form.AddControl();
        c.SetPicture(std::move(picture));
        // Takes the size from the picture, so the picture has to be set first. The position is set
        // afterwards, one side at a time, and leaves that size alone.
        c.SizeToPicture();
        c.SetLeft(left);
        c.SetTop(top);
        return c;
    }

    // Declared before the form, so the desktop exists when the form is constructed and is still
    // there when it is destroyed.
    test::TestFiles files; // makes a simulated desktop where there is none
    ControlForm form;
};

TEST_F(ImageControlTest, ControlsComposeBackToFrontOverTheWindowColour) {
    // Red covers 5 to 14 both ways, blue 10 to 19 across and 8 to 17 down; they overlap at x 10 to
    // 14 and y 8 to 14, where the order shows.
    ImageControl& red = Add(test::Filled(10, 10, Red), 5, 5);
    ImageControl& blue = Add(test::Filled(10, 10, Blue), 10, 8);
    struct Case {
        const char* Name;
        void (*Arrange)(ControlForm&, ImageControl& red, ImageControl& blue);
        Color Overlap;
    };
    // The rows act on the same two controls in turn, so each starts from the order the row before
    // left. Red is already in front when blue is sent back, and the last row lifts blue from
    // there.
    const Case cases[] = {
        {"as added", [](ControlForm&, ImageControl&, ImageControl&) {}, Blue},
        {"red brought to front",
         [](ControlForm& f, ImageControl& r, ImageControl&) { f.BringToFront(r); }, Red},
        {"blue sent to back",
         [](ControlForm& f, ImageControl&, ImageControl& b) { f.SendToBack(b); }, Red},
        {"front again", [](ControlForm& f, ImageControl&, ImageControl& b) { f.BringToFront(b); },
         Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Arrange(form, red, blue);
        const Bitmap24 back = Compose();
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inRed = x >= 5 && x < 15 && y >= 5 && y < 15;
                const bool inBlue = x >= 10 && x < 20 && y >= 8 && y < 18;
                const Color expected = inRed && inBlue ? c.Overlap
                                       : inRed         ? Red
                                       : inBlue        ? Blue
                                                       : WindowGrey;
                ASSERT_EQ(back.Pixel(x, y), expected) << Where(x, y);
            }
    }
}

TEST_F(ImageControlTest, HiddenControlsAreNotDrawn) {
    ImageControl& red = Add(test::Filled(10, 10, Red), 0, 0);
    // A hidden control stays on the form, so Show brings it back without adding it again.
    red.Hide();
    EXPECT_EQ(Compose().Pixel(3, 3), WindowGrey);
    red.Show();
    EXPECT_EQ(Compose().Pixel(3, 3), Red);
}

TEST_F(ImageControlTest, TransparentColourLetsWhatIsBehindShowThrough) {
    // A caption drawn white on black over a red title bar.
    Add(test::Filled(40, 20, Red), 0, 0);
    Bitmap24 caption = test::Filled(12, 6, Rgb(0, 0, 0));
    // White dots at x 1, 3, 5, 7 and 9 of row 2 stand for the glyphs; with the title at (4, 3),
    // the first lands on the form at (5, 5).
    for (int x = 1; x < 11; x += 2)
        caption.SetPixel(x, 2, Rgb(255, 255, 255));
    // Add takes its picture by value, so caption stays usable for the expected colours below.
    ImageControl& title = Add(caption, 4, 3);

    for (bool transparent : {true, false}) {
        title.SetTransparent(transparent);
        // The colour is set in both passes, so the flag alone decides whether black is left out.
        title.SetTransparentColor(Rgb(0, 0, 0));
        const Bitmap24 back = Compose();
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inTitle = x >= 4 && x < 16 && y >= 3 && y < 9;
                // Caption is read only inside the title, where the offsets are valid. The 0 used
                // elsewhere never becomes an expected colour, because both branches that use own
                // require inTitle.
                const Color own = inTitle ? caption.Pixel(x - 4, y - 3) : 0;
                const bool glyph = inTitle && own == Rgb(255, 255, 255);
                const Color behind = y < 20 ? Red : WindowGrey;
                const Color expected = glyph ? own : inTitle && !transparent ? own : behind;
                ASSERT_EQ(back.Pixel(x, y), expected)
                    << Where(x, y) << (transparent ? " transparent" : " opaque");
            }
    }
}

TEST_F(ImageControlTest, TransparencyMatchesTheWholeColourOnly) {
    // Pixels that differ from the transparent colour in one channel only
    // are drawn.
    Add(test::Filled(40, 30, Red), 0, 0);
    // The second pixel differs from black only in blue and the third only in red, so a comparison
    // that skipped either channel would lose one of them.
    Bitmap24 picture(3, 1);
    picture.SetPixel(0, 0, Rgb(0, 0, 0));
    picture.SetPixel(1, 0, Rgb(0, 0, 1));
    picture.SetPixel(2, 0, Rgb(1, 0, 0));
    ImageControl& c = Add(picture, 0, 0);
    c.SetTransparent(true);
    c.SetTransparentColor(Rgb(0, 0, 0));
    const Bitmap24 back = Compose();
    EXPECT_EQ(back.Pixel(0, 0), Red);
    EXPECT_EQ(back.Pixel(1, 0), Rgb(0, 0, 1));
    EXPECT_EQ(back.Pixel(2, 0), Rgb(1, 0, 0));
}

TEST_F(ImageControlTest, ControlsAreCutAtTheFormsEdges) {
    struct Case {
        const char* Name;
        int Left, Top;
    };
    // At (-4, -3) only picture columns 4 to 7 and rows 3 to 5 remain, in the form's corner. Left
    // 35 leaves five columns, and 40 is the first column outside. The far positions check that
    // clipping copes with very large offsets.
    const Case cases[] = {
        {"left and top", -4, -3},     {"right", 35, 10},         {"bottom", 10, 26},
        {"right bottom", 37, 28},     {"wholly outside", 40, 0}, {"far left", -1000000, 5},
        {"far right", 2000000000, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new form for each case, so no control from an earlier row can show.
        ControlForm local;
        local.SetBounds(0, 0, 40, 30);
        local.SetWindowColor(WindowGrey);
        const Bitmap24 picture = test::Pattern(8, 6);
        ImageControl& control = local.AddControl();
        control.SetPicture(picture);
        control.SetBounds(c.Left, c.Top, 8, 6);
        Bitmap24 back(40, 30);
        local.PaintWindow(back);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                // The offset into the picture is worked out in a wide type and cast back to int
                // only once it is known to lie inside the 8 by 6 picture.
                const long long px = static_cast<long long>(x) - c.Left;
                const long long py = static_cast<long long>(y) - c.Top;
                const bool in = px >= 0 && px < 8 && py >= 0 && py < 6;
                ASSERT_EQ(back.Pixel(x, y), in ? picture.Pixel(int(px), int(py)) : WindowGrey)
                    << Where(x, y);
            }
    }
}

TEST_F(ImageControlTest, PictureIsDrawnAtItsSizeAndCutAtTheControl) {
    const Bitmap24 picture = test::Pattern(10, 8);
    struct Case {
        const char* Name;
        int Width, Height;
    };
    // Smaller than the picture: cut; larger: the form shows beside it.
    for (Case c : {Case{"smaller", 6, 4}, Case{"larger", 14, 12}, Case{"zero", 0, 5},
                   Case{"negative", -3, 5}}) {
        SCOPED_TRACE(c.Name);
        ImageControl& control = form.AddControl();
        control.SetPicture(picture);
        control.SetBounds(2, 3, c.Width, c.Height);
        const Bitmap24 back = Compose();
        // A negative side counts as zero, so nothing of the control shows.
        const int w = std::max(c.Width, 0), h = std::max(c.Height, 0);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const int px = x - 2, py = y - 3;
                // The picture is never stretched: the 6 by 4 control shows its top left part,
                // while the 14 by 12 one shows all 10 by 8 pixels with the window colour around
                // them.
                const bool shown =
                    px >= 0 && py >= 0 && px < std::min(w, 10) && py < std::min(h, 8);
                ASSERT_EQ(back.Pixel(x, y), shown ? picture.Pixel(px, py) : WindowGrey)
                    << Where(x, y);
            }
        // The form is shared by all cases; without this the 10 by 8 picture of the larger case
        // would still show in the zero case.
        form.Remove(control);
    }
}

TEST_F(ImageControlTest, ControlAtFindsTheFrontmostVisibleControl) {
    ImageControl& back = Add(test::Filled(20, 20, Red), 0, 0);
    ImageControl& front = Add(test::Filled(10, 10, Blue), 5, 5);
    struct Case {
        Point P;
        ImageControl* Expected;
    };
    // Right and bottom edges are exclusive: the front control covers 5 to 14, so (14, 14) hits it
    // and (15, 15) falls through to the one behind. That one ends at 19, so (20, 5) finds nothing.
    for (Case c : {Case{{1, 1}, &back}, Case{{5, 5}, &front}, Case{{14, 14}, &front},
                   Case{{15, 15}, &back}, Case{{20, 5}, nullptr}, Case{{-1, 3}, nullptr}})
        EXPECT_EQ(form.ControlAt(c.P), c.Expected) << Where(c.P.X, c.P.Y);
    front.Hide();
    EXPECT_EQ(form.ControlAt(Point{7, 7}), &back) << "hidden controls take no mouse";
}

TEST_F(ImageControlTest, HeldControlsLeaveTheFormWhenDestroyed) {
    Add(test::Filled(40, 30, Red), 0, 0);
    {
        // Lives in this block only; its destructor has to take it off the form, or the form would
        // go on painting a control that is gone.
        ImageControl held;
        held.SetPicture(test::Filled(5, 5, Blue));
        held.SizeToPicture();
        form.Attach(held);
        EXPECT_EQ(held.Parent(), &form);
        EXPECT_EQ(form.Controls().size(), 2u);
        EXPECT_EQ(Compose().Pixel(2, 2), Blue);
    }
    EXPECT_EQ(form.Controls().size(), 1u);
    EXPECT_EQ(Compose().Pixel(2, 2), Red);
}

TEST_F(ImageControlTest, AttachingMovesAControlBetweenForms) {
    ImageControl held;
    held.SetPicture(test::Filled(3, 3, Blue));
    held.SizeToPicture();
    ControlForm other;
    other.Attach(held);
    // No Remove comes first: attaching to a second form takes the control off the first, so it is
    // never on two forms.
    form.Attach(held);
    EXPECT_TRUE(other.Controls().empty());
    ASSERT_EQ(form.Controls().size(), 1u);
    EXPECT_EQ(form.Controls().front(), &held);
    form.Remove(held);
    EXPECT_EQ(held.Parent(), nullptr);
    // The control's 3 by 3 picture had covered this pixel, so the window colour shows that Remove
    // also ended its drawing.
    EXPECT_EQ(Compose().Pixel(1, 1), WindowGrey);
}

TEST_F(ImageControlTest, AHeldControlOutlivesItsForm) {
    // Declared outside the block so that the form goes first. The form must clear the control's
    // parent as it goes, or the control would keep a pointer to a destroyed form.
    ImageControl held;
    {
        ControlForm shortLived;
        shortLived.Attach(held);
    }
    EXPECT_EQ(held.Parent(), nullptr);
}

} // namespace
