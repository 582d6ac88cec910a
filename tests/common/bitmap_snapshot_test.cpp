// PNG pictures of bitmaps and forms, as the simulation writes them for tests
// and the demo. (The simulation alone writes PNG files.)
#if CANTIX_SIM
#include <gtest/gtest.h>

#include <string>

#include "platform/bitmap.h"
#include "platform/control_form.h"
#include "platform/errors.h"
#include "platform/sim/desktop.h"
#include "platform/sim/snapshot.h"
#include "support/pixels.h"
#include "support/test_files.h"

namespace {

using plat::Bitmap24;
using plat::Rgb;

// Bitmaps are written as PNG files and read back, and forms are shot to PNG and compared with what
// PaintWindow draws into a bitmap, both through ExpectSame. The fixture supplies the folder, and
// Real turns a name in it into the path that the plat::sim calls take. Sizes are asserted before
// pixels, so the loop stays inside both bitmaps. A failed ASSERT leaves ExpectSame only, and the
// calling test goes on.
void ExpectSame(const Bitmap24& a, const Bitmap24& b) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << "at (" << x << ", " << y << ")";
}

class SnapshotTest : public ::testing::Test {
protected:
    // Goes through the current desktop's path mapping, so it needs the desktop to exist before it
    // is called.
    std::string Real(const std::string& name) {
        return plat::sim::Desktop::Current().MapPath(files.Path(name)).string();
    }
    test::TestFiles files;
};

// A row of w pixels takes 3 * w bytes, rounded up to a multiple of four: width 1 pads 1 byte, 2
// pads 2, 3 pads 3 and 4 pads none.
TEST_F(SnapshotTest, PngRoundTripKeepsEveryPixel) {
    // Widths whose rows carry 0 to 3 padding bytes.
    for (int w : {1, 2, 3, 4, 5, 17}) {
        SCOPED_TRACE("width " + std::to_string(w));
        const Bitmap24 picture = test::Pattern(w, 6);
        const std::string path = Real("p" + std::to_string(w) + ".png");
        plat::sim::WritePng(picture, path);
        ExpectSame(plat::sim::ReadPng(path), picture);
    }
}

TEST_F(SnapshotTest, SnapshotShowsWhatTheFormPaints) {
    plat::ControlForm form;
    form.SetBounds(10, 10, 30, 20);
    form.SetWindowColor(Rgb(40, 50, 60));
    plat::ImageControl& control = form.AddControl();
    control.SetPicture(test::Pattern(12, 8));
    control.SetBounds(5, 4, 12, 8);
    const std::string path = Real("form.png");
    plat::sim::SnapshotPng(form, path);
    // Has the form's size, not the desktop's: the form's place at (10, 10) does not shift what is
    // painted.
    Bitmap24 painted(30, 20);
    form.PaintWindow(painted);
    const Bitmap24 shot = plat::sim::ReadPng(path);
    ExpectSame(shot, painted);
    // Comparing two paintings would miss an error they share, so two pixels are also checked
    // against known colours: one beside the control and the control's top left corner.
    EXPECT_EQ(shot.Pixel(0, 0), Rgb(40, 50, 60));
    EXPECT_EQ(shot.Pixel(5, 4), control.Picture().Pixel(0, 0));
}

TEST_F(SnapshotTest, LaterSnapshotsShowTheFormAsItIsThen) {
    plat::ControlForm form;
    form.SetBounds(10, 10, 30, 20);
    plat::ImageControl& control = form.AddControl();
    control.SetPicture(test::Pattern(12, 8));
    control.SetBounds(5, 4, 12, 8);
    plat::sim::SnapshotPng(form, Real("first.png"));
    // Moved, recoloured and then also resized: each shot is the whole new picture.
    for (const plat::Size size : {plat::Size{30, 20}, plat::Size{25, 31}}) {
        // The first pass keeps 30 by 20, so only the content differs from the first shot; the
        // second changes both sides.
        form.SetBounds(10, 10, size.Width, size.Height);
        form.SetWindowColor(Rgb(size.Width, 90, 7));
        // Keeps the control against the right edge: left is 18 at width 30 and 13 at width 25.
        control.SetBounds(size.Width - 12, 1, 12, 8);
        const std::string path = Real("later" + std::to_string(size.Width) + ".png");
        plat::sim::SnapshotPng(form, path);
        Bitmap24 painted(size.Width, size.Height);
        form.PaintWindow(painted);
        ExpectSame(plat::sim::ReadPng(path), painted);
    }
}

TEST_F(SnapshotTest, FailuresAreIoErrors) {
    EXPECT_THROW(plat::sim::WritePng(test::Pattern(3, 3), Real("no\\such\\dir\\a.png")),
                 plat::IoError);
    EXPECT_THROW(plat::sim::WritePng(Bitmap24(0, 4), Real("empty.png")), plat::IoError);
    EXPECT_THROW(plat::sim::ReadPng(Real("missing.png")), plat::IoError);
    // The PNG signature is complete here, so reading has to fail on what follows it; text.png
    // below has no signature at all.
    files.Write("broken.png", "\x89PNG\r\n\x1a\n but nothing more");
    EXPECT_THROW(plat::sim::ReadPng(Real("broken.png")), plat::IoError);
    files.Write("text.png", "not a picture at all");
    EXPECT_THROW(plat::sim::ReadPng(Real("text.png")), plat::IoError);
}

} // namespace
#endif
