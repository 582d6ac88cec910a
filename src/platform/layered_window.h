#pragma once
// A window that floats over the desktop and every other window: borderless,
// topmost, never activated, kept off the task bar, and shown from a picture
// with an alpha value per pixel, so that what lies behind shows through
// wherever the picture is transparent. Clicks on fully transparent pixels go
// to what lies below; a locked window lets every click through. Unlocked,
// the left button drags it anywhere, and while the pointer is over it a faint
// frame shows its extent (and gives the whole box to the mouse, so the user
// can take hold of it between the letters).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/input.h"
#include "platform/types.h"

namespace plat {

// Extended window styles of the floating window.
constexpr std::uint32_t WsExTransparent = 0x20;
constexpr std::uint32_t WsExNoActivate = 0x08000000;
constexpr std::uint32_t WsExLayered = 0x80000;

// A picture with alpha: 32-bit pixels, blue, green, red and alpha bytes in
// memory (0xAARRGGBB read as a little-endian word), the colour premultiplied
// by the alpha, as the system composes layered windows. Rows are top-down
// and packed. A new picture is fully transparent.
class Picture32 {
public:
    Picture32() = default;
    Picture32(int width, int height)
        : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
          pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    std::vector<std::uint32_t>& Pixels() { return pixels_; }
    bool operator==(const Picture32&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// A premultiplied pixel and its parts.
constexpr std::uint32_t Premultiplied(int r, int g, int b, int a) {
    return static_cast<std::uint32_t>((b & 0xFF) | ((g & 0xFF) << 8) | ((r & 0xFF) << 16) |
                                      ((a & 0xFF) << 24));
}
constexpr int AlphaOf(std::uint32_t p) {
    return static_cast<int>(p >> 24);
}
constexpr int PremulRedOf(std::uint32_t p) {
    return static_cast<int>((p >> 16) & 0xFF);
}
constexpr int PremulGreenOf(std::uint32_t p) {
    return static_cast<int>((p >> 8) & 0xFF);
}
constexpr int PremulBlueOf(std::uint32_t p) {
    return static_cast<int>(p & 0xFF);
}

class LayeredWindow {
public:
    // Makes the window, hidden: the one place it is created.
    LayeredWindow();
    ~LayeredWindow();
    LayeredWindow(const LayeredWindow&) = delete;
    LayeredWindow& operator=(const LayeredWindow&) = delete;

    WindowHandle Handle() const;
    // Screen position and size in pixels; the size is the shown picture's.
    Rect Bounds() const;
    void MoveTo(Point topLeft);

    // Shows the picture as the window's content, at its size, from now on
    // (also while hidden: it shows at the next Show).
    void Present(const Picture32& picture);
    // The picture last presented, without the hover frame.
    const Picture32& Picture() const { return picture_; }
    // What the window shows now: the picture, with the frame while hovered.
    const Picture32& Shown() const { return shown_; }
    std::uint64_t Presents() const { return presents_; }

    bool Visible() const;
    void Show();
    void Hide();

    // Locked: every click passes through (WS_EX_TRANSPARENT); no drag and
    // no frame. Unlocked: dragged by the left button.
    void SetLocked(bool locked);
    bool Locked() const { return locked_; }
    // The extended style as the system holds it.
    std::uint32_t ExStyle() const;
    // Whether the pointer is over the unlocked window, showing the frame.
    bool Hovered() const { return hovered_; }

    // After a drag that moved the window: its new top-left corner.
    std::function<void(Point)> OnMoved;

    // The backends' input: the mouse at a screen point, and the pointer
    // leaving the window.
    void MouseInput(MouseAction action, MouseButton button, ShiftState shift, Point screen);
    void MouseLeft();
    // Another window took the mouse during a drag.
    void CaptureLost();

    struct Impl;

private:
    // Gives the backend what should show now.
    void ShowPicture();
    void SetHovered(bool hovered);

    std::unique_ptr<Impl> impl_;
    Picture32 picture_;
    Picture32 shown_;
    std::uint64_t presents_ = 0;
    bool locked_ = false;
    bool hovered_ = false;
    bool dragging_ = false;
    Point pressAt_;       // screen point of the press
    Point originAtPress_; // the window's top-left then
};

// The picture with the faint frame drawn over a faint fill of its whole box:
// what an unlocked window shows while the pointer is over it.
Picture32 WithHoverFrame(const Picture32& picture);

} // namespace plat
