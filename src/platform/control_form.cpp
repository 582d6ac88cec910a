/*
 * Keeps a z-ordered list of controls, paints them back to front and turns raw mouse, wheel and key
 * input into calls of their handlers. The list order_ drives everything: painting walks it
 * forwards, hit testing backwards, and owned_ only adds lifetime for the controls made here. A
 * press fixes the target in capture_ and captured_, and later moves and releases follow that
 * target until no button is held. Direct and ComposeStamp describe what can be shown without
 * composing the window again. State is updated before a handler runs, since a handler may change
 * the form.
 */
#include "platform/control_form.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "platform/bitmap.h"

namespace plat {

ControlForm::~ControlForm() {
    // Held controls outlive the form; they must not call back into it.
    for (ImageControl* control : order_)
        control->parent_ = nullptr;
}

ImageControl& ControlForm::AddControl() {
    // Each control has its own allocation, so the raw pointers in order_ stay valid when owned_
    // grows.
    owned_.push_back(std::make_unique<ImageControl>());
    ImageControl& control = *owned_.back();
    control.parent_ = this;
    order_.push_back(&control);
    return control;
}

// The control must belong to the caller: leaving its old form goes through Remove, which destroys
// a control that the old form owns. One already on this form only moves to the front.
void ControlForm::Attach(ImageControl& control) {
    if (control.parent_ == this) {
        BringToFront(control);
        return;
    }
    if (control.parent_) control.parent_->Remove(control);
    control.parent_ = this;
    order_.push_back(&control);
}

// A control that is not on this form is ignored. For an owned control the reference is dead when
// this returns.
void ControlForm::Remove(ImageControl& control) {
    if (control.parent_ != this) return;
    // Cleared first: destroying an owned control below must not come back here.
    control.parent_ = nullptr;
    if (direct_ == &control) direct_ = nullptr;
    // The gesture goes on without a target. Gone, unlike None, keeps the remaining moves and the
    // release from reaching whatever lies under the pointer.
    if (capture_ == Capture::Control && captured_ == &control) {
        capture_ = Capture::Gone;
        captured_ = nullptr;
    }
    // The raw pointer leaves order_ before the object is destroyed, so the list never holds a dead
    // control.
    order_.erase(std::remove(order_.begin(), order_.end(), &control), order_.end());
    auto owned = std::find_if(owned_.begin(), owned_.end(),
                              [&](const auto& p) { return p.get() == &control; });
    if (owned != owned_.end()) owned_.erase(owned);
}

void ControlForm::BringToFront(ImageControl& control) {
    auto it = std::find(order_.begin(), order_.end(), &control);
    // Shifts the controls in front back by one and keeps their order: B in A B C D gives A C D B.
    if (it != order_.end()) std::rotate(it, it + 1, order_.end());
}

void ControlForm::SendToBack(ImageControl& control) {
    auto it = std::find(order_.begin(), order_.end(), &control);
    // The mirror case: C in A B C D gives C A B D.
    if (it != order_.end()) std::rotate(order_.begin(), it, it + 1);
}

ImageControl* ControlForm::ControlAt(Point formPoint) const {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if ((*it)->Visible() && (*it)->ContainsPoint(formPoint)) return *it;
    return nullptr;
}

void ControlForm::PaintWindow(Bitmap24& back) {
    back.Fill(WindowColor());
    for (const ImageControl* control : order_)
        if (control->Visible()) control->PaintTo(back);
}

// A control other than the direct one is part of the composed picture, so a change in it asks for
// a repaint of the window.
void ControlForm::PresentControl(const ImageControl& control) {
    if (&control == direct_)
        PresentDirect();
    else
        Invalidate();
}

// An empty part means that the control cannot be shown on its own and the window has to be
// composed.
Form::DirectPart ControlForm::Direct() const {
    if (!direct_ || !direct_->Visible() || direct_->Transparent()) return {};
    const ImageControl& c = *direct_;
    // As PaintTo shows it: the control's rectangle, cut at the picture's
    // extent and the window.
    const Rect picture{c.Left(), c.Top(),
                       static_cast<int>(std::min<std::int64_t>(
                           static_cast<std::int64_t>(c.Left()) + c.Picture().Width(), INT32_MAX)),
                       static_cast<int>(std::min<std::int64_t>(
                           static_cast<std::int64_t>(c.Top()) + c.Picture().Height(), INT32_MAX))};
    const Rect area = Intersect(Intersect(c.BoundsRect(), picture), Rect{0, 0, Width(), Height()});
    if (IsEmpty(area)) return {};
    const auto self = std::find(order_.begin(), order_.end(), direct_);
    // Later entries lie in front. Their whole rectangle counts as cover, whatever they paint
    // inside it.
    for (auto it = self + 1; it < order_.end(); ++it)
        if ((*it)->Visible() && !IsEmpty(Intersect((*it)->BoundsRect(), area))) return {};
    // The point is where the area starts within the picture: a control at Left -20 is cut at the
    // window's edge 0, so copying starts at picture column 20.
    return DirectPart{&c.Picture(), Point{area.Left - c.Left(), area.Top - c.Top()}, area};
}

std::uint64_t ControlForm::ComposeStamp() const {
    // FNV-1a over the values; a change of any of them changes the stamp.
    std::uint64_t stamp = 14695981039346656037ull;
    // Each step multiplies the running value, so the order of the values counts too and a change
    // of z-order alone gives another stamp.
    const auto mix = [&stamp](std::uint64_t value) { stamp = (stamp ^ value) * 1099511628211ull; };
    mix(WindowColor());
    mix(reinterpret_cast<std::uintptr_t>(direct_));
    for (const ImageControl* control : order_) {
        mix(reinterpret_cast<std::uintptr_t>(control));
        mix(control->Revision());
        mix(reinterpret_cast<std::uintptr_t>(control->Picture().Data()));
        // Width goes into the upper 32 bits and height into the lower; the unsigned cast keeps a
        // sign from spreading into the width.
        mix(static_cast<std::uint64_t>(control->Picture().Width()) << 32 |
            static_cast<std::uint32_t>(control->Picture().Height()));
    }
    return stamp;
}

// Works in three stages: find the target from the capture state, update the gesture and capture,
// then call the handler. With no capture, the target is whatever lies under the pointer now.
void ControlForm::MouseInput(MouseAction action, MouseButton button, ShiftState shift,
                             Point client) {
    // A move without any button held ends a capture whose release was lost.
    if (action == MouseAction::Move && (shift & ButtonsHeld) == 0 && capture_ != Capture::None) {
        capture_ = Capture::None;
        gestureStill_ = lastWasClick_ = false;
    }
    // Screen terms: the window may move or resize under the pointer.
    const Point screen{client.X + Left(), client.Y + Top()};
    const bool nearPress = std::abs(screen.X - gestureAt_.X) <= DoubleClickReach &&
                           std::abs(screen.Y - gestureAt_.Y) <= DoubleClickReach;

    ImageControl* control = nullptr;
    bool toSurface = false;
    switch (capture_) {
    case Capture::None:
        control = ControlAt(client);
        toSurface = control == nullptr;
        break;
    case Capture::Surface:
        toSurface = true;
        break;
    case Capture::Control:
        control = captured_;
        break;
    case Capture::Gone:
        break;
    }

    bool click = false;
    if (action == MouseAction::Down) {
        if (capture_ == Capture::None) {
            // The system's double click mark is kept only if the gesture before this press was a
            // click.
            if (!lastWasClick_) shift &= ~DoubleClick;
            lastWasClick_ = false;
            gestureStill_ = true;
            gestureAt_ = screen;
            capture_ = control ? Capture::Control : Capture::Surface;
            captured_ = control;
            // The second press of a double click does not arm a click, so a double click yields
            // one Click event, from its first press.
            clickArmed_ = button == MouseButton::Left && (shift & DoubleClick) == 0;
        } else {
            // A second button: a chord, no click.
            gestureStill_ = false;
            if (button == MouseButton::Left) clickArmed_ = false;
        }
    } else if (action == MouseAction::Move) {
        // Once the pointer has left the reach, the gesture stays a drag even if it comes back
        // before the release.
        if (capture_ != Capture::None && !nearPress) gestureStill_ = false;
    } else if (action == MouseAction::Up) {
        // Must be worked out before the state below is cleared. The release has to fall inside the
        // element that took the press.
        click = clickArmed_ && button == MouseButton::Left &&
                (control ? control->ContainsPoint(client)
                         : toSurface && Contains(Rect{0, 0, Width(), Height()}, client));
        if (button == MouseButton::Left) clickArmed_ = false;
        // The capture lasts until the last button is up, so releasing one of two held buttons
        // keeps the target.
        if ((shift & ButtonsHeld) == 0) {
            lastWasClick_ = capture_ != Capture::None && gestureStill_ && nearPress;
            gestureStill_ = false;
            capture_ = Capture::None;
            captured_ = nullptr;
        }
    }
    // Only a captured control that was taken off the form leaves no target; its events end here.
    if (!control && !toSurface) return;

    MouseEvent event{button, shift, client};
    if (control) event.At = Point{client.X - control->Left(), client.Y - control->Top()};
    // Copies: a handler may take its own control off the form.
    const MouseHandlers handlers = control ? control->Mouse : SurfaceMouse;
    switch (action) {
    case MouseAction::Down:
        if (handlers.Down) handlers.Down(event);
        break;
    case MouseAction::Move:
        if (handlers.Move) handlers.Move(event);
        break;
    case MouseAction::Up:
        // As in classic class libraries, the click comes before the release.
        if (click && handlers.Click) handlers.Click(event);
        if (handlers.Up) handlers.Up(event);
        break;
    }
}

// The wheel ignores a mouse capture and goes by the pointer's place alone.
void ControlForm::WheelInput(int delta, ShiftState shift, Point client) {
    ImageControl* control = ControlAt(client);
    if (!control || !control->MouseWheel) return;
    const MouseEvent event{MouseButton::Left, shift,
                           Point{client.X - control->Left(), client.Y - control->Top()}};
    // A copy: the handler may take its own control off the form.
    const WheelHandler handler = control->MouseWheel;
    handler(delta, event);
}

void ControlForm::KeyInput(int key, ShiftState shift) {
    if (KeyDown) {
        // A copy, so that the handler may replace KeyDown while it runs.
        const KeyHandler handler = KeyDown;
        handler(key, shift);
    }
}

// Drops the gesture without calling a handler: the pressed element gets no release, and the next
// press cannot count as a double click.
void ControlForm::MouseCaptureLost() {
    capture_ = Capture::None;
    captured_ = nullptr;
    clickArmed_ = false;
    gestureStill_ = lastWasClick_ = false;
}

} // namespace plat
