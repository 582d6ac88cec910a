// Implements: the floating window's portable part: the drag and the hover
// frame, which both backends run on the input they deliver.
#include "platform/layered_window.h"

#include <algorithm>

namespace plat {

namespace {
// The frame's fill and edge: dark enough to show the box on a light
// background, faint enough to leave what lies behind readable.
constexpr int FillAlpha = 0x30;
constexpr int EdgeAlpha = 0x90;
constexpr int EdgeGrey = 0xC0;

// Source over destination, both premultiplied.
std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
    const int keep = 255 - AlphaOf(src);
    auto part = [&](int s, int d) { return s + (d * keep + 127) / 255; };
    return Premultiplied(
        part(PremulRedOf(src), PremulRedOf(dst)), part(PremulGreenOf(src), PremulGreenOf(dst)),
        part(PremulBlueOf(src), PremulBlueOf(dst)), part(AlphaOf(src), AlphaOf(dst)));
}
} // namespace

Picture32 WithHoverFrame(const Picture32& picture) {
    Picture32 out(picture.Width(), picture.Height());
    const int w = picture.Width(), h = picture.Height();
    const int edgeValue = EdgeGrey * EdgeAlpha / 255;
    const std::uint32_t edge = Premultiplied(edgeValue, edgeValue, edgeValue, EdgeAlpha);
    const std::uint32_t fill = Premultiplied(0, 0, 0, FillAlpha);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* in = picture.Row(y);
        std::uint32_t* o = out.Row(y);
        const bool edgeRow = y == 0 || y == h - 1;
        for (int x = 0; x < w; ++x)
            o[x] = Over(in[x], edgeRow || x == 0 || x == w - 1 ? edge : fill);
    }
    return out;
}

void LayeredWindow::Present(const Picture32& picture) {
    picture_ = picture;
    ++presents_;
    ShowPicture();
}

void LayeredWindow::SetHovered(bool hovered) {
    if (hovered_ == hovered) return;
    hovered_ = hovered;
    ShowPicture();
}

void LayeredWindow::MouseInput(MouseAction action, MouseButton button, ShiftState shift,
                               Point screen) {
    if (locked_) return;
    switch (action) {
    case MouseAction::Down:
        if (button != MouseButton::Left || (shift & ButtonsHeld) != LeftHeld) return;
        dragging_ = true;
        pressAt_ = screen;
        originAtPress_ = Point{Bounds().Left, Bounds().Top};
        SetHovered(true);
        break;
    case MouseAction::Move:
        if (dragging_)
            MoveTo(Point{originAtPress_.X + screen.X - pressAt_.X,
                         originAtPress_.Y + screen.Y - pressAt_.Y});
        SetHovered(true);
        break;
    case MouseAction::Up:
        if (!dragging_ || button != MouseButton::Left) return;
        dragging_ = false;
        if (screen.X != pressAt_.X || screen.Y != pressAt_.Y) {
            MoveTo(Point{originAtPress_.X + screen.X - pressAt_.X,
                         originAtPress_.Y + screen.Y - pressAt_.Y});
            if (OnMoved) OnMoved(Point{Bounds().Left, Bounds().Top});
        }
        break;
    }
}

void LayeredWindow::MouseLeft() {
    // During a drag the pointer may run ahead of the window; the frame stays.
    if (!dragging_) SetHovered(false);
}

void LayeredWindow::CaptureLost() {
    if (!dragging_) return;
    dragging_ = false;
    if (OnMoved) OnMoved(Point{Bounds().Left, Bounds().Top});
    SetHovered(false);
}

} // namespace plat
