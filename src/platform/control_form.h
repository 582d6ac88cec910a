#pragma once
// A form that shows windowless image controls: it keeps them in z-order
// (first at the back, last in front) and composes them into the window's
// back buffer over the window colour, so the window shows them in one copy.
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

private:
    std::vector<ImageControl*> order_;
    std::vector<std::unique_ptr<ImageControl>> owned_;
};

} // namespace plat
