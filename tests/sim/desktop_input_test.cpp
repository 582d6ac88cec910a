// Mouse and keyboard on the simulated desktop: presses reach the window under
// the pointer and activate it, the pressed window keeps the mouse while a
// button is held (also when it moves under the pointer), double clicks by
// time and distance, keys to the focus window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/control_form.h"
#include "platform/sim/desktop.h"
#include "support/print.h"
#include "support/test_files.h"

namespace {

using plat::MouseButton;
using plat::MouseEvent;
using plat::Point;

struct MouseSimTest : ::testing::Test {
    test::TestFiles files; // makes the simulated desktop
    plat::sim::Desktop& desk = plat::sim::Desktop::Current();
    plat::ControlForm form;
    std::vector<std::string> log;

    MouseSimTest() {
        form.SetBounds(100, 100, 80, 50);
        form.Show();
        auto note = [this](const char* kind) {
            return [this, kind](const MouseEvent& e) {
                log.push_back(std::string(kind) + " " + std::to_string(e.At.X) + "," +
                              std::to_string(e.At.Y) + " " + std::to_string(e.Shift));
            };
        };
        form.SurfaceMouse.Down = note("down");
        form.SurfaceMouse.Move = note("move");
        form.SurfaceMouse.Up = note("up");
    }
};

TEST_F(MouseSimTest, PressActivatesTheWindowAndReportsClientPointAndHeldKeys) {
    EXPECT_NE(desk.Focus(), form.Handle());
    desk.MouseDown({110, 120}, MouseButton::Left, plat::ShiftKey);
    EXPECT_EQ(desk.Focus(), form.Handle());
    EXPECT_EQ(desk.Foreground(), form.Handle());
    desk.MouseDown({111, 120}, MouseButton::Right, plat::CtrlKey);
    desk.MouseUp({111, 120}, MouseButton::Left);
    desk.MouseUp({111, 120}, MouseButton::Right);
    const std::vector<std::string> expected = {"down 10,20 9", "down 11,20 28", "up 11,20 16",
                                               "up 11,20 0"};
    EXPECT_EQ(log, expected);
}

TEST_F(MouseSimTest, WindowMovedDuringADragGetsThePointAgainstItsNewPosition) {
    // A drag handler that moves the window by the pointer's travel, as the
    // viewer's title bar does.
    Point press;
    form.SurfaceMouse.Down = [&](const MouseEvent& e) { press = e.At; };
    form.SurfaceMouse.Move = [&](const MouseEvent& e) {
        if (e.Shift & plat::LeftHeld)
            form.SetBounds(form.Left() + e.At.X - press.X, form.Top() + e.At.Y - press.Y, 80, 50);
    };
    desk.Drag({110, 110}, {400, 700}, 7);
    EXPECT_EQ(form.Bounds(), (plat::Rect{390, 690, 470, 740}));
    EXPECT_EQ(desk.ButtonsDown(), 0u);
}

TEST_F(MouseSimTest, PressedWindowKeepsTheMouseOutsideItAndOverOtherWindows) {
    plat::ControlForm other;
    other.SetBounds(300, 100, 50, 50);
    other.Show();
    int otherEvents = 0;
    other.SurfaceMouse.Down = other.SurfaceMouse.Move =
        other.SurfaceMouse.Up = [&](const MouseEvent&) { ++otherEvents; };
    desk.MouseDown({150, 120});
    desk.MouseMove({310, 110});
    desk.MouseUp({320, 130});
    desk.MouseMove({321, 130}); // no button held: the window under the pointer
    EXPECT_EQ(log, (std::vector<std::string>{"down 50,20 8", "move 210,10 8", "up 220,30 0"}));
    EXPECT_EQ(otherEvents, 1);
}

TEST_F(MouseSimTest, ForeignWindowInFrontTakesThePress) {
    desk.CreateForeignWindow({90, 90, 200, 200},
                             [](unsigned, plat::WParam, plat::LParam) { return plat::LResult{0}; });
    desk.Click({110, 120});
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
    EXPECT_NE(desk.Focus(), form.Handle());
}

TEST_F(MouseSimTest, SecondPressWithin500MsAndTwoPixelsIsADoubleClick) {
    struct Case {
        const char* Name;
        unsigned WaitMs;
        Point Second;
        MouseButton Button;
        bool Double;
    } cases[] = {
        {"same place at once", 0, {110, 110}, MouseButton::Left, true},
        {"500 ms later", 500, {110, 110}, MouseButton::Left, true},
        {"501 ms later", 501, {110, 110}, MouseButton::Left, false},
        {"2 pixels off", 100, {112, 108}, MouseButton::Left, true},
        {"3 pixels off", 100, {113, 110}, MouseButton::Left, false},
        {"the other button", 0, {110, 110}, MouseButton::Right, false},
    };
    for (const Case& c : cases) {
        desk.Advance(1000); // forget the previous case's presses
        log.clear();
        desk.Click({110, 110});
        desk.Advance(c.WaitMs);
        desk.Click(c.Second, c.Button);
        ASSERT_EQ(log.size(), 4u) << c.Name;
        const unsigned shift = std::stoul(log[2].substr(log[2].rfind(' ') + 1));
        EXPECT_EQ((shift & plat::DoubleClick) != 0, c.Double) << c.Name << ": " << log[2];
    }
    // A third quick press starts a new pair.
    log.clear();
    desk.Advance(1000);
    for (int i = 0; i < 3; ++i)
        desk.Click({110, 110});
    EXPECT_EQ(log[0], "down 10,10 8");
    EXPECT_EQ(log[2], "down 10,10 72");
    EXPECT_EQ(log[4], "down 10,10 8");
}

TEST_F(MouseSimTest, KeysGoToTheFocusWindowOnly) {
    std::vector<int> keys;
    form.KeyDown = [&](int key, unsigned shift) { keys.push_back(key * 100 + int(shift)); };
    desk.KeyDown(40);
    form.SetFocus();
    desk.KeyDown(40);
    desk.KeyDown('Z', plat::AltKey | plat::LeftHeld); // only modifier keys are passed on
    EXPECT_EQ(keys, (std::vector<int>{4000, 9002}));
}

} // namespace
