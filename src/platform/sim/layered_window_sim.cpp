// Implements: plat::LayeredWindow on the simulated desktop: a topmost window
// whose shown picture (premultiplied, per-pixel alpha) the desktop hit-tests
// and composites, taking input as Windows gives it to a layered window.
#include <stdexcept>

#include "platform/layered_window.h"
#include "platform/sim/desktop.h"
#include "platform/window.h"

namespace plat {

// Keeps visibility, bounds and styles in a window record registered with the desktop and looked up
// by handle on each use, while the picture, hover, lock and drag state stay in the object.
// Construction registers the record and destruction unregisters it; ShowPicture sizes it from the
// picture.
struct LayeredWindow::Impl {
    sim::Desktop* Desk = nullptr;
    WindowHandle Handle = 0;
    sim::Desktop::Window& W() const { return *Desk->Find(Handle); }
};

namespace {
constexpr std::uint32_t FloatingStyle = WsExLayered | WsExTopmost | WsExToolWindow | WsExNoActivate;
}

LayeredWindow::LayeredWindow() : impl_(std::make_unique<Impl>()) {
    impl_->Desk = &sim::Desktop::Current();
    auto w = std::make_unique<sim::Desktop::Window>();
    w->Floating = this;
    w->Topmost = true;
    w->ExStyle = FloatingStyle;
    impl_->Handle = impl_->Desk->RegisterWindow(std::move(w));
}

LayeredWindow::~LayeredWindow() {
    // A handle means something only to the desktop that issued it, which may be gone or replaced
    // by now.
    if (sim::Desktop::Exists() && &sim::Desktop::Current() == impl_->Desk)
        impl_->Desk->UnregisterWindow(impl_->Handle);
}

WindowHandle LayeredWindow::Handle() const {
    return impl_->Handle;
}

Rect LayeredWindow::Bounds() const {
    return impl_->W().Bounds;
}

void LayeredWindow::MoveTo(Point topLeft) {
    Rect& b = impl_->W().Bounds;
    // The new Rect is complete before the assignment, so the size still comes from the old bounds.
    b = Rect{topLeft.X, topLeft.Y, topLeft.X + b.Width(), topLeft.Y + b.Height()};
}

void LayeredWindow::ShowPicture() {
    // A locked window never gets the hover frame; the top-left corner stays put if the size
    // changes.
    shown_ = hovered_ && !locked_ ? WithHoverFrame(picture_) : picture_;
    Rect& b = impl_->W().Bounds;
    b.Right = b.Left + shown_.Width();
    b.Bottom = b.Top + shown_.Height();
}

bool LayeredWindow::Visible() const {
    return impl_->W().Visible;
}

void LayeredWindow::Show() {
    impl_->W().Visible = true;
}

void LayeredWindow::Hide() {
    impl_->W().Visible = false;
    // Otherwise a later Show would resume a stale drag or hover.
    dragging_ = false;
    SetHovered(false);
}

void LayeredWindow::SetLocked(bool locked) {
    locked_ = locked;
    std::uint32_t& style = impl_->W().ExStyle;
    // WsExTransparent lets the mouse through to whatever lies beneath; the other style bits
    // survive both ways.
    style = locked ? style | WsExTransparent : style & ~WsExTransparent;
    if (locked) {
        dragging_ = false;
        SetHovered(false);
    }
}

std::uint32_t LayeredWindow::ExStyle() const {
    return impl_->W().ExStyle | (impl_->W().Topmost ? WsExTopmost : 0u);
}

} // namespace plat
