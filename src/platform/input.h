#pragma once
// Mouse and keyboard input as forms and their windowless controls receive it:
// the button, the state of the modifier keys and mouse buttons, and the point
// in the receiving element's own coordinates.
#include <functional>

#include "platform/types.h"

namespace plat {

enum class MouseButton { Left, Right, Middle };

// The keys and buttons held during an input event, as bits. On a press the
// pressed button is included; on a release it is not. DoubleClick marks the
// second press of a double click (the press that Windows reports as a double
// click instead of a plain press).
using ShiftState = unsigned;
inline constexpr ShiftState ShiftKey = 1;
inline constexpr ShiftState AltKey = 2;
inline constexpr ShiftState CtrlKey = 4;
inline constexpr ShiftState LeftHeld = 8;
inline constexpr ShiftState RightHeld = 16;
inline constexpr ShiftState MiddleHeld = 32;
inline constexpr ShiftState DoubleClick = 64;

// The held-button bit of a button.
constexpr ShiftState HeldBit(MouseButton button) {
    return button == MouseButton::Left    ? LeftHeld
           : button == MouseButton::Right ? RightHeld
                                          : MiddleHeld;
}
inline constexpr ShiftState ButtonsHeld = LeftHeld | RightHeld | MiddleHeld;

// How far, in pixels either way, a second press may lie from the first for
// the two to make a double click (Windows' double-click rectangle is 4 wide).
inline constexpr int DoubleClickReach = 2;

struct MouseEvent {
    MouseButton Button = MouseButton::Left; // for moves: Left, meaningless
    ShiftState Shift = 0;
    Point At; // in the receiving element's own coordinates
};

using MouseHandler = std::function<void(const MouseEvent&)>;
// A turn of the mouse wheel: delta in the units Windows reports (120 a notch,
// positive away from the user), and the pointer in the element's coordinates.
using WheelHandler = std::function<void(int delta, const MouseEvent&)>;
inline constexpr int WheelNotch = 120;

// What an element does with the mouse; an empty handler ignores the event.
// Click follows the release of a left press when the pointer is still on the
// element that was pressed (not after the second press of a double click).
struct MouseHandlers {
    MouseHandler Down, Move, Up, Click;
};

// A key press: the Windows virtual-key code (VK_RETURN 13, 'A' 65 ...) and the
// modifier keys held.
using KeyHandler = std::function<void(int key, ShiftState shift)>;

// Raw input as a backend hands it to a form: the kind of event, the button,
// the held keys and buttons, and the point in the form's client coordinates
// against the window's position at the moment of the event.
enum class MouseAction { Down, Move, Up };

} // namespace plat
