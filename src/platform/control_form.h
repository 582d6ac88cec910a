#pragma once
// A form that shows windowless image controls: it keeps them in z-order
// (first at the back, last in front) and composes them into the window's
// back buffer over the window colour, so the window shows them in one copy.
// It also routes the mouse to them, with capture, and keys to its handler.
#include <memory>
#include <vector>

#include "platform/image_control.h"
#include "platform/window.h"

namespace plat {

class ControlForm : public Form {
public:
    ControlForm() = default;
    // Owned controls are destroyed; held ones are only let go.
    ~ControlForm() override;

    // Makes a control owned by the form and puts it in front of all others.
    ImageControl& AddControl();
    // Puts a control the caller owns in front of all others; it leaves the
    // form when it is destroyed or removed. A control on another form moves.
    void Attach(ImageControl& control);
    // Takes a control off the form (an owned one is destroyed).
    void Remove(ImageControl& control);

    // Back to front.
    const std::vector<ImageControl*>& Controls() const { return order_; }
    void BringToFront(ImageControl& control);
    void SendToBack(ImageControl& control);

    // The frontmost visible control whose rectangle holds the point (form
    // client coordinates), or null. Mouse routing builds on this: a press
    // goes to the control found here, and while a button is held, moves and
    // the release go to that same control (capture), in its own coordinates.
    ImageControl* ControlAt(Point formPoint) const;

    // Fills the buffer with the window colour, then paints every visible
    // control, back to front.
    void PaintWindow(Bitmap24& back) override;

    // The control whose picture changes from frame to frame (null: none). Its
    // picture is shown on its own, straight to the screen, while it is
    // visible, opaque and no visible control in front of it overlaps it;
    // otherwise the window is composed as a whole.
    void SetDirectControl(ImageControl* control) { direct_ = control; }
    // Shows the control as its picture now is: the direct control alone when
    // nothing else changed since the last composition, else the whole window.
    void PresentControl(const ImageControl& control);
    DirectPart Direct() const override;
    // Everything the composition shows but the direct control's pixels: the
    // window colour and every control's place, visibility and picture.
    std::uint64_t ComposeStamp() const override;

    // Mouse routing. A press goes to the frontmost visible control under the
    // point, or to the form's own surface (SurfaceMouse, in client
    // coordinates) where there is none. From the press until no button is
    // held, every move and release goes to that same element, in its own
    // coordinates, wherever the pointer is; the coordinates are taken from
    // the element's position at each event, so an element that moves with
    // the window during a drag gets the pointer's travel. Without a button
    // held, moves go to the element under the pointer. A control taken off
    // the form while it holds the mouse gets nothing more.
    //
    // A press counts as the second of a double click (DoubleClick in its
    // shift state) only when the gesture before it on this form was a click:
    // pressed and released here, the pointer kept within DoubleClickReach of
    // the press on the screen, the mouse not taken by a menu or another
    // window meanwhile. The system only compares the two presses' places and
    // times, so a drag that changed nothing, or a press that opened a menu,
    // would otherwise turn the next press at that spot into a double click.
    MouseHandlers SurfaceMouse;
    // Keys pressed while the window has the focus.
    KeyHandler KeyDown;

    void MouseInput(MouseAction action, MouseButton button, ShiftState shift,
                    Point client) override;
    void KeyInput(int key, ShiftState shift) override;
    // The wheel goes to the frontmost visible control under the pointer.
    void WheelInput(int delta, ShiftState shift, Point client) override;
    void MouseCaptureLost() override;

    bool MouseCaptured() const { return capture_ != Capture::None; }

private:
    enum class Capture { None, Surface, Control, Gone };
    Capture capture_ = Capture::None;
    ImageControl* captured_ = nullptr; // not owned; only while capture_ is Control
    bool clickArmed_ = false;          // a plain left press that a release may complete
    // The gesture since the last press: still a click, and where it began on
    // the screen; and whether the last ended gesture was a click.
    bool gestureStill_ = false;
    Point gestureAt_;
    bool lastWasClick_ = false;

    ImageControl* direct_ = nullptr; // not owned

    std::vector<ImageControl*> order_;
    std::vector<std::unique_ptr<ImageControl>> owned_;
};

} // namespace plat
