// Implements: plat::LayeredWindow over a real layered window: a WS_POPUP of
// our own class with WS_EX_LAYERED, WS_EX_TOPMOST, WS_EX_TOOLWINDOW and
// WS_EX_NOACTIVATE, its picture given to UpdateLayeredWindow (ULW_ALPHA)
// from a 32-bit premultiplied top-down DIB section kept between presents;
// WS_EX_TRANSPARENT while locked. Mouse presses take the capture, moves ask
// TrackMouseEvent for the WM_MOUSELEAVE that ends the hover frame.
#include <windows.h>
#include <windowsx.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/errors.h"
#include "platform/layered_window.h"
#include "platform/win32/dpi_win32.h"
#include "platform/win32/own_module.h"
#include "platform/win32/window_proc.h"
#include "platform/window.h"

namespace plat {

namespace {
constexpr const char* LayeredClassBase = "CantixLayered";
constexpr DWORD FloatingStyle = WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
} // namespace

struct LayeredWindow::Impl {
    LayeredWindow* Owner = nullptr;
    HWND Hwnd = nullptr;
    bool Tracking = false;
    bool ReleasingCapture = false;
    // The picture's pixels as the system reads them, kept while the size stays.
    HDC Dc = nullptr;
    HBITMAP Dib = nullptr;
    HGDIOBJ DibWas = nullptr;
    void* Bits = nullptr;
    SIZE DibSize{0, 0};

    static win32::OwnWindowClass& Class();
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void Update(const Picture32& picture);
    void FreeDib();
};

win32::OwnWindowClass& LayeredWindow::Impl::Class() {
    static win32::OwnWindowClass layeredClass(LayeredClassBase, 0, &win32::ImplWindowProc<Impl>);
    return layeredClass;
}

bool LayeredWindow::Impl::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ShiftState shift = 0;
    if (wParam & MK_LBUTTON) shift |= LeftHeld;
    if (wParam & MK_RBUTTON) shift |= RightHeld;
    if (wParam & MK_MBUTTON) shift |= MiddleHeld;
    switch (message) {
    case WM_MOUSEACTIVATE:
        // Clicked, it never takes the focus from the window the user works in.
        result = MA_NOACTIVATE;
        return true;
    case WM_LBUTTONDOWN:
        ClientToScreen(Hwnd, &p);
        if (GetCapture() != Hwnd) SetCapture(Hwnd);
        Owner->MouseInput(MouseAction::Down, MouseButton::Left, shift, Point{p.x, p.y});
        return true;
    case WM_MOUSEMOVE:
        if (!Tracking) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Hwnd, 0};
            Tracking = TrackMouseEvent(&track) != FALSE;
        }
        ClientToScreen(Hwnd, &p);
        Owner->MouseInput(MouseAction::Move, MouseButton::Left, shift, Point{p.x, p.y});
        return true;
    case WM_LBUTTONUP:
        ClientToScreen(Hwnd, &p);
        if (GetCapture() == Hwnd) {
            ReleasingCapture = true;
            ReleaseCapture();
            ReleasingCapture = false;
        }
        Owner->MouseInput(MouseAction::Up, MouseButton::Left, shift, Point{p.x, p.y});
        return true;
    case WM_MOUSELEAVE:
        Tracking = false;
        Owner->MouseLeft();
        return true;
    case WM_CAPTURECHANGED:
        if (!ReleasingCapture && reinterpret_cast<HWND>(lParam) != Hwnd) Owner->CaptureLost();
        return true;
    default:
        return false;
    }
}

void LayeredWindow::Impl::FreeDib() {
    if (Dc && DibWas) SelectObject(Dc, DibWas);
    if (Dib) DeleteObject(Dib);
    if (Dc) DeleteDC(Dc);
    Dc = nullptr;
    Dib = nullptr;
    DibWas = nullptr;
    Bits = nullptr;
    DibSize = SIZE{0, 0};
}

void LayeredWindow::Impl::Update(const Picture32& picture) {
    if (!Hwnd) return;
    // The system refuses an empty layered picture; one transparent pixel
    // shows the same nothing.
    static const Picture32 nothing(1, 1);
    const Picture32& shown = picture.Empty() ? nothing : picture;
    const int w = shown.Width(), h = shown.Height();
    HDC screen = GetDC(nullptr);
    if (!screen) return;
    if (!Dib || DibSize.cx != w || DibSize.cy != h) {
        FreeDib();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h; // top-down, as the picture's rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        Dc = CreateCompatibleDC(screen);
        Dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &Bits, nullptr, 0);
        if (!Dc || !Dib || !Bits) {
            FreeDib();
            ReleaseDC(nullptr, screen);
            throw std::runtime_error("Cannot make the desktop window's picture");
        }
        DibWas = SelectObject(Dc, Dib);
        DibSize = SIZE{w, h};
    }
    std::memcpy(Bits, shown.Pixels().data(), shown.Pixels().size() * sizeof(std::uint32_t));
    GdiFlush();
    const win32::DpiAwareScope aware; // the window's place in the screen's own pixels
    RECT r{};
    GetWindowRect(Hwnd, &r);
    POINT at{r.left, r.top};
    SIZE size{w, h};
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(Hwnd, screen, &at, &size, Dc, &source, 0, &blend, ULW_ALPHA);
    ReleaseDC(nullptr, screen);
}

LayeredWindow::LayeredWindow() : impl_(std::make_unique<Impl>()) {
    impl_->Owner = this;
    Impl::Class().Acquire();
    // Per-monitor aware, as the plug-in's other windows: drawn at the
    // monitor's own resolution, never stretched by the system.
    const win32::DpiAwareScope aware;
    const HWND hwnd =
        CreateWindowExA(FloatingStyle, Impl::Class().Name(), "Cantorama Desktop Lyric", WS_POPUP, 0,
                        0, 1, 1, nullptr, nullptr, win32::OwnModule(), impl_.get());
    if (!hwnd) {
        Impl::Class().Release(nullptr);
        throw std::runtime_error("Cannot create the desktop window");
    }
}

LayeredWindow::~LayeredWindow() {
    const HWND hwnd = impl_->Hwnd;
    if (hwnd && GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) {
        DestroyWindow(hwnd);
    } else if (hwnd) {
        // Another thread (one unloading the library) cannot destroy it.
        win32::AbandonWindow(hwnd);
    }
    impl_->FreeDib();
    Impl::Class().Release(impl_->Hwnd);
}

WindowHandle LayeredWindow::Handle() const {
    return reinterpret_cast<WindowHandle>(impl_->Hwnd);
}

Rect LayeredWindow::Bounds() const {
    return WindowRect(Handle());
}

void LayeredWindow::MoveTo(Point topLeft) {
    const win32::DpiAwareScope aware;
    SetWindowPos(impl_->Hwnd, nullptr, topLeft.X, topLeft.Y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LayeredWindow::ShowPicture() {
    shown_ = hovered_ && !locked_ ? WithHoverFrame(picture_) : picture_;
    impl_->Update(shown_);
}

bool LayeredWindow::Visible() const {
    return impl_->Hwnd && IsWindowVisible(impl_->Hwnd);
}

void LayeredWindow::Show() {
    SetWindowPos(impl_->Hwnd, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void LayeredWindow::Hide() {
    ShowWindow(impl_->Hwnd, SW_HIDE);
    dragging_ = false;
    SetHovered(false);
}

void LayeredWindow::SetLocked(bool locked) {
    locked_ = locked;
    const LONG style = GetWindowLongA(impl_->Hwnd, GWL_EXSTYLE);
    SetWindowLongA(impl_->Hwnd, GWL_EXSTYLE,
                   locked ? style | WS_EX_TRANSPARENT : style & ~WS_EX_TRANSPARENT);
    if (locked) {
        dragging_ = false;
        SetHovered(false);
    }
}

std::uint32_t LayeredWindow::ExStyle() const {
    return static_cast<std::uint32_t>(GetWindowLongA(impl_->Hwnd, GWL_EXSTYLE));
}

} // namespace plat
