// Mouse routing of a control form: a press goes to the frontmost visible
// control under the point or to the form's surface; while a button is held,
// moves and the release go to the pressed element in its own coordinates;
// clicks; keys to the form's handler. The input is handed to the form as a
// backend hands it, in client coordinates.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/control_form.h"
#include "platform/image_control.h"
#include "support/test_files.h"

namespace {

using plat::ControlForm;
using plat::ImageControl;
using plat::MouseAction;
using plat::MouseButton;
using plat::MouseEvent;
using plat::Point;

// One line per event an element received: "<element> <kind> x,y shift".
class MouseRoutingTest : public ::testing::Test {
protected:
    MouseRoutingTest() {
        form.SetBounds(100, 100, 60, 40);
        back = &Add("back", 0, 0, 30, 30);
        front = &Add("front", 20, 10, 20, 20);
        Watch("form", form.SurfaceMouse);
    }
    ImageControl& Add(const std::string& name, int l, int t, int w, int h) {
        ImageControl& c = form.AddControl();
        c.SetBounds(l, t, w, h);
        Watch(name, c.Mouse);
        return c;
    }
    void Watch(const std::string& name, plat::MouseHandlers& h) {
        auto log = [this, name](const char* kind) {
            return [this, name, kind](const MouseEvent& e) {
                Log.push_back(name + " " + kind + " " + std::to_string(e.At.X) + "," +
                              std::to_string(e.At.Y) + " " + std::to_string(e.Shift));
            };
        };
        h.Down = log("down");
        h.Move = log("move");
        h.Up = log("up");
        h.Click = log("click");
    }
    void Send(MouseAction a, Point p, unsigned shift, MouseButton b = MouseButton::Left) {
        form.MouseInput(a, b, shift, p);
    }

    test::TestFiles files; // a simulated desktop where there is one
    ControlForm form;
    ImageControl* back = nullptr;
    ImageControl* front = nullptr;
    std::vector<std::string> Log;
};

constexpr unsigned L = plat::LeftHeld;

TEST_F(MouseRoutingTest, PressGoesToTheFrontmostVisibleControlOrTheSurface) {
    struct Case {
        Point At;
        bool FrontVisible;
        const char* Expected;
    } cases[] = {
        {{25, 15}, true, "front down 5,5 8"}, // both hold the point: the front one
        {{25, 15}, false, "back down 25,15 8"}, {{5, 5}, true, "back down 5,5 8"},
        {{50, 35}, true, "form down 50,35 8"}, // no control: the form's surface
        {{30, 30}, true, "form down 30,30 8"}, // right and bottom edges are outside
    };
    for (const Case& c : cases) {
        Log.clear();
        front->SetVisible(c.FrontVisible);
        Send(MouseAction::Down, c.At, L);
        Send(MouseAction::Up, c.At, 0);
        ASSERT_FALSE(Log.empty());
        EXPECT_EQ(Log.front(), c.Expected) << c.At.X << "," << c.At.Y;
    }
}

TEST_F(MouseRoutingTest, HeldButtonKeepsMovesAndReleaseOnThePressedControlInItsCoordinates) {
    Send(MouseAction::Down, {25, 15}, L);
    Send(MouseAction::Move, {5, 5}, L);    // over the back control
    Send(MouseAction::Move, {-30, 80}, L); // outside the window
    // The control moved meanwhile: coordinates follow its position now.
    front->SetBounds(0, 0, 20, 20);
    Send(MouseAction::Move, {3, 4}, L);
    Send(MouseAction::Up, {70, 2}, 0);
    Send(MouseAction::Move, {25, 5}, 0); // no button: the control under the point
    const std::vector<std::string> expected = {
        "front down 5,5 8", "front move -15,-5 8", "front move -50,70 8",
        "front move 3,4 8", "front up 70,2 0",     "back move 25,5 0",
    };
    EXPECT_EQ(Log, expected);
}

TEST_F(MouseRoutingTest, SurfaceKeepsTheMouseFromItsPressToTheLastRelease) {
    Send(MouseAction::Down, {50, 35}, L);
    Send(MouseAction::Down, {25, 15}, L | plat::RightHeld, MouseButton::Right);
    Send(MouseAction::Up, {25, 15}, plat::RightHeld);
    Send(MouseAction::Move, {26, 15}, plat::RightHeld);
    Send(MouseAction::Up, {26, 16}, 0, MouseButton::Right);
    Send(MouseAction::Down, {26, 16}, plat::RightHeld, MouseButton::Right);
    const std::vector<std::string> expected = {
        "form down 50,35 8",  "form down 25,15 24", "form click 25,15 16", "form up 25,15 16",
        "form move 26,15 16", "form up 26,16 0",    "front down 6,6 16",
    };
    EXPECT_EQ(Log, expected);
}

TEST_F(MouseRoutingTest, ClickFollowsAPlainLeftPressReleasedOnTheSameControl) {
    struct Case {
        const char* Name;
        MouseButton Button;
        unsigned DownShift;
        Point ReleaseAt;
        bool Clicks;
    } cases[] = {
        {"left, released inside", MouseButton::Left, L, {30, 20}, true},
        {"left, released on the back control", MouseButton::Left, L, {5, 5}, false},
        {"right button", MouseButton::Right, plat::RightHeld, {30, 20}, false},
        {"second press of a double click",
         MouseButton::Left,
         L | plat::DoubleClick,
         {30, 20},
         false},
    };
    for (const Case& c : cases) {
        // A click first, which the second press of a double click follows.
        Send(MouseAction::Down, {25, 15}, L);
        Send(MouseAction::Up, {25, 15}, 0);
        Log.clear();
        Send(MouseAction::Down, {25, 15}, c.DownShift, c.Button);
        Send(MouseAction::Up, c.ReleaseAt, 0, c.Button);
        const bool clicked = Log.size() == 3 && Log[1].rfind("front click", 0) == 0;
        EXPECT_EQ(clicked, c.Clicks) << c.Name << ": " << ::testing::PrintToString(Log);
        // The click comes before the release.
        EXPECT_EQ(Log.back().rfind("front up", 0), 0u) << c.Name;
    }
}

// The system marks a press as the second of a double click by its place and
// time alone; the form keeps the mark only when the gesture before was a
// click on it: released here, the pointer within 2 pixels of the press on
// the screen all along, the mouse not taken away meanwhile.
TEST_F(MouseRoutingTest, APressMakesADoubleClickOnlyAfterAClick) {
    const unsigned R = plat::RightHeld;
    struct Case {
        const char* Name;
        std::function<void()> First; // the gesture before
        bool Double;
    } const cases[] = {
        {"a click",
         [this] {
             Send(MouseAction::Down, {50, 35}, L);
             Send(MouseAction::Up, {50, 35}, 0);
         },
         true},
        {"a click that wavered by 2 pixels",
         [this] {
             Send(MouseAction::Down, {50, 35}, L);
             Send(MouseAction::Move, {52, 33}, L);
             Send(MouseAction::Up, {51, 35}, 0);
         },
         true},
        {"a drag out and back",
         [this] {
             Send(MouseAction::Down, {50, 35}, L);
             Send(MouseAction::Move, {50, 5}, L);
             Send(MouseAction::Move, {50, 35}, L);
             Send(MouseAction::Up, {50, 35}, 0);
         },
         false},
        // The window follows the pointer: in its client area the pointer
        // stays, on the screen it travels.
        {"a drag that moved the window and back",
         [this] {
             Send(MouseAction::Down, {50, 35}, L);
             form.SetBounds(130, 100, 60, 40);
             Send(MouseAction::Move, {50, 35}, L);
             form.SetBounds(100, 100, 60, 40);
             Send(MouseAction::Up, {50, 35}, 0);
         },
         false},
        // A press that opened a menu: the menu takes the mouse.
        {"a press whose mouse was taken",
         [this] {
             Send(MouseAction::Down, {50, 35}, R, MouseButton::Right);
             form.MouseCaptureLost();
         },
         false},
        {"a press whose release was lost",
         [this] {
             Send(MouseAction::Down, {50, 35}, L);
             Send(MouseAction::Move, {50, 35}, 0);
         },
         false},
        {"a chord",
         [this] {
             Send(MouseAction::Down, {50, 35}, L);
             Send(MouseAction::Down, {50, 35}, L | R, MouseButton::Right);
             Send(MouseAction::Up, {50, 35}, L, MouseButton::Right);
             Send(MouseAction::Up, {50, 35}, 0);
         },
         false},
    };
    for (const Case& c : cases) {
        // Each case starts after a gesture that is no click.
        form.MouseCaptureLost();
        c.First();
        Log.clear();
        Send(MouseAction::Down, {50, 35}, L | plat::DoubleClick);
        Send(MouseAction::Up, {50, 35}, 0);
        const char* const down = c.Double ? "form down 50,35 72" : "form down 50,35 8";
        ASSERT_FALSE(Log.empty()) << c.Name;
        EXPECT_EQ(Log.front(), down) << c.Name;
        // A double click's second press is no click.
        EXPECT_EQ(Log.size(), c.Double ? 2u : 3u)
            << c.Name << ": " << ::testing::PrintToString(Log);
    }
}

TEST_F(MouseRoutingTest, ControlTakenOffWhileHoldingTheMouseGetsNothingMore) {
    Send(MouseAction::Down, {25, 15}, L);
    form.Remove(*front);
    Send(MouseAction::Move, {5, 5}, L);
    Send(MouseAction::Up, {5, 5}, 0);
    Send(MouseAction::Down, {5, 5}, L);
    const std::vector<std::string> expected = {"front down 5,5 8", "back down 5,5 8"};
    EXPECT_EQ(Log, expected);
}

TEST_F(MouseRoutingTest, LostCaptureOrAMoveWithoutButtonsEndsTheCapture) {
    for (bool lost : {true, false}) {
        Log.clear();
        Send(MouseAction::Down, {25, 15}, L);
        if (lost)
            form.MouseCaptureLost();
        else
            Send(MouseAction::Move, {6, 6}, 0);
        EXPECT_FALSE(form.MouseCaptured()) << lost;
        Send(MouseAction::Move, {5, 5}, 0);
        EXPECT_EQ(Log.back(), "back move 5,5 0") << lost;
    }
}

TEST_F(MouseRoutingTest, KeysReachTheFormsKeyHandler) {
    std::vector<std::pair<int, unsigned>> keys;
    form.KeyDown = [&](int key, unsigned shift) { keys.emplace_back(key, shift); };
    form.KeyInput(13, 0);
    form.KeyInput('A', plat::ShiftKey | plat::CtrlKey);
    const std::vector<std::pair<int, unsigned>> expected = {{13, 0u}, {65, 5u}};
    EXPECT_EQ(keys, expected);
}

} // namespace
