// Mouse and keyboard input of a real window driven by real input (SendInput):
// presses reach the control under the pointer in its own coordinates, the
// window keeps the mouse while the button is held outside it, and while it
// moves under the pointer; double clicks; keys while it has the focus.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/control_form.h"
#include "win32/input.h"

namespace {

using plat::MouseEvent;
using test::Drag;
using test::LeftDown;
using test::LeftUp;
using test::MoveTo;
using test::PumpFor;
using test::PumpUntil;

struct MouseInput : ::testing::Test {
    plat::ControlForm form;
    plat::ImageControl* control = nullptr;
    std::vector<std::string> log;

    MouseInput() {
        form.SetBounds(100, 100, 120, 80);
        control = &form.AddControl();
        control->SetBounds(40, 20, 30, 30);
        Watch("control", control->Mouse);
        Watch("form", form.SurfaceMouse);
        form.Show();
        form.SetTopmost(true);
        form.BringToForeground();
        PumpFor(100);
        log.clear();
    }
    ~MouseInput() override {
        // No button stays held for the next test.
        if (GetAsyncKeyState(VK_LBUTTON) < 0) test::SendMouse(MOUSEEVENTF_LEFTUP);
    }
    void Watch(const std::string& name, plat::MouseHandlers& h) {
        auto note = [this, name](const char* kind) {
            return [this, name, kind](const MouseEvent& e) {
                log.push_back(name + " " + kind + " " + std::to_string(e.At.X) + "," +
                              std::to_string(e.At.Y) + " " + std::to_string(e.Shift));
            };
        };
        h.Down = note("down");
        h.Up = note("up");
        h.Click = note("click");
        h.Move = [this, name](const MouseEvent& e) {
            // Only moves with the button held that go somewhere: the pointer's
            // hovering, and the move Windows adds after a button changes,
            // are noise here.
            const std::string at = std::to_string(e.At.X) + "," + std::to_string(e.At.Y);
            if ((e.Shift & plat::LeftHeld) && !log.empty() &&
                log.back().find(" " + at) == std::string::npos)
                log.push_back(name + " move " + at);
        };
    }
};

TEST_F(MouseInput, PressDragOutsideAndReleaseStayWithThePressedControl) {
    LeftDown(100 + 45, 100 + 25);
    MoveTo(100 + 10, 100 + 70); // over the form's surface
    MoveTo(400, 500);           // outside the window
    LeftUp(400, 500);
    const std::vector<std::string> expected = {"control down 5,5 8", "control move -30,50",
                                               "control move 260,380", "control up 260,380 0"};
    EXPECT_EQ(log, expected);
}

TEST_F(MouseInput, AClickOnTheControlAndAPressOnTheSurface) {
    LeftDown(100 + 50, 100 + 30);
    LeftUp(100 + 50, 100 + 30);
    PumpFor(600); // past the double-click time
    LeftDown(100 + 5, 100 + 6);
    LeftUp(100 + 5, 100 + 6);
    const std::vector<std::string> expected = {"control down 10,10 8", "control click 10,10 0",
                                               "control up 10,10 0",   "form down 5,6 8",
                                               "form click 5,6 0",     "form up 5,6 0"};
    EXPECT_EQ(log, expected);
}

TEST_F(MouseInput, AWindowMovedByItsDragGetsThePointAgainstItsNewPosition) {
    plat::Point press;
    form.SurfaceMouse.Down = [&](const MouseEvent& e) { press = e.At; };
    form.SurfaceMouse.Move = [&](const MouseEvent& e) {
        if (e.Shift & plat::LeftHeld)
            form.SetBounds(form.Left() + e.At.X - press.X, form.Top() + e.At.Y - press.Y, 120, 80);
    };
    Drag({100 + 5, 100 + 5}, {300 + 5, 250 + 5}, 6);
    EXPECT_EQ(form.Bounds(), (plat::Rect{300, 250, 420, 330}));
}

TEST_F(MouseInput, ASecondQuickPressIsADoubleClick) {
    std::vector<unsigned> downs;
    control->Mouse.Down = [&](const MouseEvent& e) { downs.push_back(e.Shift); };
    for (int i = 0; i < 2; ++i) {
        LeftDown(100 + 50, 100 + 30);
        LeftUp(100 + 50, 100 + 30);
    }
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0], plat::LeftHeld);
    EXPECT_EQ(downs[1], plat::LeftHeld | plat::DoubleClick);
}

TEST_F(MouseInput, KeysReachTheFormWhileItHasTheFocus) {
    std::vector<int> keys;
    form.KeyDown = [&](int key, unsigned shift) { keys.push_back(key * 100 + int(shift)); };
    form.SetFocus();
    INPUT in[4]{};
    for (INPUT& i : in)
        i.type = INPUT_KEYBOARD;
    in[0].ki.wVk = VK_SHIFT;
    in[1].ki.wVk = VK_DOWN;
    in[2].ki.wVk = VK_DOWN;
    in[2].ki.dwFlags = KEYEVENTF_KEYUP;
    in[3].ki.wVk = VK_SHIFT;
    in[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, in, sizeof(INPUT));
    ASSERT_TRUE(PumpUntil([&] {
        for (int k : keys)
            if (k / 100 == VK_DOWN) return true;
        return false;
    }));
    // The Shift key itself arrives first, then the arrow with Shift held.
    EXPECT_EQ(keys.back(), VK_DOWN * 100 + int(plat::ShiftKey));
}

} // namespace
