// The simulated desktop's floating windows: composited over the screen by
// their premultiplied pixels, hit by a click only where they are not fully
// transparent and never while locked, and input as Windows gives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/control_form.h"
#include "platform/layered_window.h"
#include "platform/sim/desktop.h"

namespace {

namespace fs = std::filesystem;

// A desktop with a screen of 200 by 100 pixels, the size that the background bitmap and the
// covering form in the first test share.
struct FloatingSim : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("cantix-float-" + std::to_string(::getpid()));
    std::unique_ptr<plat::sim::Desktop> desk;
    void SetUp() override {
        fs::remove_all(root);
        desk = std::make_unique<plat::sim::Desktop>(root, plat::Size{200, 100});
    }
    void TearDown() override {
        desk.reset();
        fs::remove_all(root);
    }
};

TEST_F(FloatingSim, CompositesByPremultipliedAlphaAndHitsOnlyWhereNotTransparent) {
    // This form covers the whole screen, so a point that the floating window lets through has a
    // known window to fall to.
    plat::ControlForm below;
    below.SetBounds(0, 0, 200, 100);
    below.Show();
    plat::LayeredWindow floating;
    plat::Picture32 p(4, 1);
    // Premultiplied colour parts are already scaled by alpha, so none may exceed it. The four
    // pixels are fully transparent, partly covering red, opaque white and barely visible green.
    // The red one has alpha 128 and lets 255 - 128 = 127 parts of the background through.
    p.Pixels() = {plat::Premultiplied(0, 0, 0, 0), plat::Premultiplied(100, 0, 0, 128),
                  plat::Premultiplied(255, 255, 255, 255), plat::Premultiplied(0, 1, 0, 1)};
    floating.MoveTo({10, 20});
    floating.Present(p);
    // The window takes its size from the picture: 4 by 1 pixels from (10, 20) end at (14, 21).
    EXPECT_EQ(floating.Bounds(), (plat::Rect{10, 20, 14, 21}));
    EXPECT_EQ(desk->WindowAt({12, 20}), below.Handle()) << "hidden";
    floating.Show();
    plat::Bitmap24 background(200, 100);
    background.Fill(plat::Rgb(200, 100, 50));
    const plat::Bitmap24 screen = desk->Composite(background);
    EXPECT_EQ(screen.Pixel(10, 20), plat::Rgb(200, 100, 50)) << "transparent";
    // 100 + 200 * 127 / 255, 0 + 100 * 127 / 255, 0 + 50 * 127 / 255, rounded.
    EXPECT_EQ(screen.Pixel(11, 20), plat::Rgb(200, 50, 25));
    EXPECT_EQ(screen.Pixel(12, 20), plat::Rgb(255, 255, 255));
    EXPECT_EQ(screen.Pixel(9, 20), plat::Rgb(200, 100, 50)) << "outside";
    // Clicks: through where alpha is 0, taken wherever it is not.
    EXPECT_EQ(desk->WindowAt({10, 20}), below.Handle());
    EXPECT_EQ(desk->WindowAt({11, 20}), floating.Handle());
    EXPECT_EQ(desk->WindowAt({13, 20}), floating.Handle()) << "alpha 1 still holds the mouse";
    floating.SetLocked(true);
    EXPECT_EQ(desk->WindowAt({12, 20}), below.Handle());
    // Locking works through the extended style that makes a window transparent to the mouse, so
    // even the opaque pixel no longer stops a click.
    EXPECT_NE(floating.ExStyle() & plat::WsExTransparent, 0u);
}

TEST_F(FloatingSim, APressNeverActivatesItAndADragMovesItOnlyWithTheLeftButton) {
    plat::ControlForm other;
    other.SetBounds(100, 50, 50, 50);
    other.Show();
    desk->SetForeground(other.Handle());
    plat::LayeredWindow floating;
    plat::Picture32 p(20, 10);
    // Opaque all over, so that each point of the 20 by 10 window can take the press.
    for (auto& px : p.Pixels())
        px = plat::Premultiplied(255, 255, 255, 255);
    floating.Present(p);
    floating.Show();
    int moved = 0;
    floating.OnMoved = [&](plat::Point) { ++moved; };
    // OnMoved is connected already, so the total of 1 checked further down also shows that this
    // drag reported nothing.
    desk->Drag({5, 5}, {25, 35}, 4, plat::MouseButton::Right);
    EXPECT_EQ(floating.Bounds().Left, 0);
    // The pointer travels 20 right and 30 down in four steps, and the window follows by the same
    // distance. The handler is told once for the whole drag, not once for each step.
    desk->Drag({5, 5}, {25, 35}, 4);
    EXPECT_EQ(floating.Bounds(), (plat::Rect{20, 30, 40, 40}));
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(desk->Foreground(), other.Handle());
    // The point lies inside the window at its new place, which spans 20 to 40 across and 30 to 40
    // down.
    desk->Click({25, 35});
    EXPECT_EQ(moved, 1) << "a click without a move is no move";
}

} // namespace
