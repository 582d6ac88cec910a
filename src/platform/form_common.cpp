// The portable part of plat::Form, shared by both backends: the default
// picture of a window, the input it ignores, the one-edge setters and the
// limits of a form's size.
#include <algorithm>

#include "platform/bitmap.h"
#include "platform/window.h"

namespace plat {

Size MaxFormSize() {
    const Size desktop = DesktopSize();
    const int w = std::max(desktop.Width, 640), h = std::max(desktop.Height, 480);
    return {w + w / 4, h + h / 4};
}

Monitor MonitorAt(Point screen) {
    const std::vector<Monitor> all = Monitors();
    // Distance from the point to a rectangle, 0 inside; the first nearest wins,
    // so a point off every screen goes to the primary one on a tie.
    auto distance = [screen](const Rect& r) {
        const long long dx = screen.X < r.Left     ? r.Left - screen.X
                             : screen.X >= r.Right ? screen.X - r.Right + 1
                                                   : 0;
        const long long dy = screen.Y < r.Top       ? r.Top - screen.Y
                             : screen.Y >= r.Bottom ? screen.Y - r.Bottom + 1
                                                    : 0;
        return dx * dx + dy * dy;
    };
    const Monitor* best = &all.front();
    for (const Monitor& m : all)
        if (distance(m.Bounds) < distance(best->Bounds)) best = &m;
    return *best;
}

Rect FormBoundsWithinLimits(int left, int top, int width, int height) {
    const Size max = MaxFormSize();
    left = std::clamp(left, -MaxFormPosition, MaxFormPosition);
    top = std::clamp(top, -MaxFormPosition, MaxFormPosition);
    width = std::clamp(width, 0, max.Width);
    height = std::clamp(height, 0, max.Height);
    return {left, top, left + width, top + height};
}

// A form that paints nothing of its own shows its window colour everywhere.
void Form::PaintWindow(Bitmap24& back) {
    back.Fill(WindowColor());
}

Form::DirectPart Form::Direct() const {
    return {};
}
std::uint64_t Form::ComposeStamp() const {
    return 0;
}

void Form::DpiChanged(int, const Rect& suggested) {
    SetBounds(suggested.Left, suggested.Top, suggested.Width(), suggested.Height());
}

void Form::MouseInput(MouseAction, MouseButton, ShiftState, Point) {}
void Form::KeyInput(int, ShiftState) {}
void Form::WheelInput(int, ShiftState, Point) {}
void Form::MouseCaptureLost() {}

void Form::SetLeft(int left) {
    SetBounds(left, Top(), Width(), Height());
}
void Form::SetTop(int top) {
    SetBounds(Left(), top, Width(), Height());
}
void Form::SetWidth(int width) {
    SetBounds(Left(), Top(), width, Height());
}
void Form::SetHeight(int height) {
    SetBounds(Left(), Top(), Width(), height);
}

// A program's own messages: the handlers the backends run for messages they
// do not handle themselves.
void Form::SetMessageHandler(unsigned message, MessageHandler handler) {
    std::erase_if(messageHandlers_, [&](const auto& h) { return h.first == message; });
    if (handler) messageHandlers_.emplace_back(message, std::move(handler));
}

bool Form::RunMessageHandler(unsigned message, WParam wParam, LParam lParam) {
    for (const auto& [id, handler] : messageHandlers_) {
        if (id != message) continue;
        // A copy: the handler may replace itself while it runs.
        const MessageHandler run = handler;
        run(wParam, lParam);
        return true;
    }
    return false;
}

} // namespace plat
