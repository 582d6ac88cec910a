// Implements: plat::Form over a real top-level window (a borderless popup of
// our own window class, hidden at creation): bounds, visibility, caption,
// colour, extended style, topmost, foreground, focus, window timers, painting
// through one back buffer kept per window (composed only when the window's
// picture changed beyond its direct part, which goes to the screen on its own
// from its picture), both shown 1:1 through a 32-bit section in the screen's
// pixel form; messages to other
// windows, window rectangles, screen size and the terminate request; posts
// from other threads (a private message to the window); windows left behind
// by a form destroyed on another thread than its own. Every message that
// reaches the window procedure is handled inside the one guard.
// Mouse input (presses, double clicks, moves, releases, with the capture held
// from a press until no button is down) and key presses go to the form's
// input entry points. Messages from dialog controls go to controls_win32.cpp;
// a program's own messages, from any sender, to the form's message handlers.
// The modal loop lives in modal_win32.cpp, menus in menu_win32.cpp.
#include <windows.h>
#include <windowsx.h>

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/win32/controls_win32.h"
#include "platform/win32/dpi_win32.h"
#include "platform/win32/gdi.h"
#include "platform/win32/own_module.h"
#include "platform/win32/window_proc.h"
#include "platform/window.h"

namespace plat {

namespace {

constexpr const char* FormClassBase = "CantixForm";

// Sent to a per-monitor aware window whose DPI changed.
constexpr UINT WM_DPICHANGED_MESSAGE = 0x02E0;

// The private message that runs a form's posted procedure on its thread.
constexpr UINT WmRunPosted = WM_APP + 1;
// Posted runs are paced by a timer of the window's own, out of the range of
// the form's timer ids. A posted message outranks input, painting and timers,
// so a thread that posts without pause would otherwise starve them all.
constexpr UINT_PTR PostPaceTimer = 0xC0DE0001;
constexpr UINT PostPaceMs = USER_TIMER_MINIMUM;

using win32::OwnModule;

HWND AsHwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}

// Paints the window's client area; EndPaint runs on every way out, so that a
// failing paint does not leave the area invalid and repaint forever.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &ps_)) {}
    ~PaintScope() { EndPaint(window_, &ps_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC Dc() const { return dc_; }
    const RECT& Area() const { return ps_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

} // namespace

struct Form::Impl {
    struct Timer {
        unsigned Period = 0;
        // Shared so that a procedure that stops or restarts its own timer
        // does not destroy itself while it runs.
        std::shared_ptr<TimerProc> Proc;
    };

    Form* Owner = nullptr;
    HWND Hwnd = nullptr;
    // Fixed at creation, so that other threads may read them.
    DWORD ThreadId = GetCurrentThreadId();
    HWND PostTarget = nullptr;
    // The DPI the window has: its monitor's at creation, then the one each
    // WM_DPICHANGED brings.
    int Dpi = BaseDpi;
    // Pending: a run is posted or the pause after a run lasts; posts then
    // only ask, and the asked run comes at the end of the pause.
    std::atomic<bool> PostPending{false};
    std::atomic<bool> PostAsked{false};
    std::shared_ptr<TimerProc> PostedProc;
    std::string Caption;
    Color WindowColor = 0;
    std::map<unsigned, Timer> Timers;
    bool ReleasingCapture = false;
    // The window's one back buffer (a DIB section), made again only when the
    // client area changes size, so that a paint allocates nothing from the OS.
    Bitmap24 Back;
    // Whether the back buffer must be composed again before it is shown, and
    // the owner's stamp at its last composition.
    bool ComposeNeeded = true;
    std::uint64_t ComposedStamp = 0;
    PresentCounts Counts;
    // What reaches the window: a 32-bit DIB section of the client size, the
    // screen's own pixel form, into which the shown area of the 24-bit
    // pictures is widened first (a 24-bit copy costs several times as much
    // under Wine, which widens pixel by pixel). Selected into CopyDc.
    win32::MemoryDc CopyDc;
    HBITMAP Shadow = nullptr;
    HGDIOBJ ShadowWas = nullptr;
    std::uint32_t* ShadowBits = nullptr;
    int ShadowWidth = 0, ShadowHeight = 0;
    ~Impl() { DropShadow(); }
    bool MakeShadow(int width, int height);
    void DropShadow();

    static win32::OwnWindowClass& Class();
    // Hands a window that this thread cannot destroy to the system: see ~Form.
    void Abandon();

    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool HandleInput(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    // Composes the back buffer when it is out of date; true when it was.
    bool ComposeIfStale(int width, int height);
    // Copies area of the bitmap, from its pixel source on, to the DC 1:1.
    void Copy(HDC dc, const Bitmap24& bitmap, Point source, const Rect& area);
    void FireTimer(unsigned id);
    // The posted procedure's run and the pause after it.
    void RunPosted();
    void EndPostPause();
    void OpenForPosts();
};

win32::OwnWindowClass& Form::Impl::Class() {
    static win32::OwnWindowClass formClass(FormClassBase, CS_DBLCLKS, &Impl::WndProc);
    return formClass;
}

void Form::Impl::Abandon() {
    win32::AbandonWindow(Hwnd);
    // Killing another thread's timers may fail; their ticks then reach the
    // default procedure, which ignores a tick without a timer procedure.
    for (const auto& [id, timer] : Timers)
        KillTimer(Hwnd, id);
    Timers.clear();
}

LRESULT CALLBACK Form::Impl::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return win32::ImplWindowProc<Impl>(hwnd, message, wParam, lParam);
}

namespace {

// The held keys and buttons of a mouse message's wParam; Alt is not in it.
ShiftState MouseShift(WPARAM wParam) {
    ShiftState shift = 0;
    if (wParam & MK_SHIFT) shift |= ShiftKey;
    if (wParam & MK_CONTROL) shift |= CtrlKey;
    if (GetKeyState(VK_MENU) < 0) shift |= AltKey;
    if (wParam & MK_LBUTTON) shift |= LeftHeld;
    if (wParam & MK_RBUTTON) shift |= RightHeld;
    if (wParam & MK_MBUTTON) shift |= MiddleHeld;
    return shift;
}

ShiftState KeyShift() {
    ShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= ShiftKey;
    if (GetKeyState(VK_CONTROL) < 0) shift |= CtrlKey;
    if (GetKeyState(VK_MENU) < 0) shift |= AltKey;
    return shift;
}

} // namespace

bool Form::Impl::HandleInput(UINT message, WPARAM wParam, LPARAM lParam) {
    // Client coordinates are signed: with the capture held the pointer may
    // lie left of or above the window.
    const Point at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const ShiftState shift = MouseShift(wParam);
    auto press = [&](MouseButton button, ShiftState extra) {
        // The window keeps the mouse until the last button is released.
        if (GetCapture() != Hwnd) SetCapture(Hwnd);
        Owner->MouseInput(MouseAction::Down, button, shift | extra, at);
    };
    auto release = [&](MouseButton button) {
        if ((shift & ButtonsHeld) == 0 && GetCapture() == Hwnd) {
            // Our own release of the capture is no loss of it.
            ReleasingCapture = true;
            ReleaseCapture();
            ReleasingCapture = false;
        }
        Owner->MouseInput(MouseAction::Up, button, shift, at);
    };
    switch (message) {
    case WM_LBUTTONDOWN:
        press(MouseButton::Left, 0);
        return true;
    case WM_RBUTTONDOWN:
        press(MouseButton::Right, 0);
        return true;
    case WM_MBUTTONDOWN:
        press(MouseButton::Middle, 0);
        return true;
    case WM_LBUTTONDBLCLK:
        press(MouseButton::Left, DoubleClick);
        return true;
    case WM_RBUTTONDBLCLK:
        press(MouseButton::Right, DoubleClick);
        return true;
    case WM_MBUTTONDBLCLK:
        press(MouseButton::Middle, DoubleClick);
        return true;
    case WM_LBUTTONUP:
        release(MouseButton::Left);
        return true;
    case WM_RBUTTONUP:
        release(MouseButton::Right);
        return true;
    case WM_MBUTTONUP:
        release(MouseButton::Middle);
        return true;
    case WM_MOUSEMOVE:
        Owner->MouseInput(MouseAction::Move, MouseButton::Left, shift, at);
        return true;
    case WM_CAPTURECHANGED:
        if (!ReleasingCapture && reinterpret_cast<HWND>(lParam) != Hwnd) Owner->MouseCaptureLost();
        return true;
    case WM_KEYDOWN:
        Owner->KeyInput(static_cast<int>(wParam), KeyShift());
        return true;
    case WM_MOUSEWHEEL: {
        // The point comes in screen coordinates; the delta is a signed
        // multiple of WHEEL_DELTA (or a part of one, from fine wheels).
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(Hwnd, &p);
        const int delta = static_cast<short>(HIWORD(wParam));
        Owner->WheelInput(delta, MouseShift(LOWORD(wParam)), Point{p.x, p.y});
        return true;
    }
    default:
        return false;
    }
}

bool Form::Impl::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (HandleInput(message, wParam, lParam)) {
        result = 0;
        return true;
    }
    switch (message) {
    case WmRunPosted:
        RunPosted();
        result = 0;
        return true;
    case WM_PAINT:
        Paint();
        result = 0;
        return true;
    case WM_ERASEBKGND:
        // The back buffer covers the whole client area.
        result = 1;
        return true;
    case WM_DPICHANGED_MESSAGE:
        // The new DPI in the low word (x and y are the same); the rectangle
        // Windows suggests at that DPI.
        if (lParam && LOWORD(wParam) > 0) {
            const RECT& r = *reinterpret_cast<const RECT*>(lParam);
            Dpi = LOWORD(wParam);
            Owner->DpiChanged(Dpi, Rect{r.left, r.top, r.right, r.bottom});
        }
        result = 0;
        return true;
    case WM_TIMER:
        if (wParam == PostPaceTimer) {
            EndPostPause();
            result = 0;
            return true;
        }
        FireTimer(static_cast<unsigned>(wParam));
        result = 0;
        return true;
    case WM_CLOSE:
        // Closing a form hides it; the form object owns the window and
        // destroys it only with itself.
        Owner->Hide();
        result = 0;
        return true;
    default:
        // What the form's dialog controls report, then a program's own
        // messages, from any sender.
        if (win32::HandleControlMessage(message, wParam, lParam, result)) return true;
        result = 0;
        return Owner->RunMessageHandler(message, wParam, lParam);
    }
}

void Form::Impl::DropShadow() {
    if (!Shadow) return;
    SelectObject(CopyDc.Dc, ShadowWas);
    DeleteObject(Shadow);
    Shadow = nullptr;
    ShadowBits = nullptr;
    ShadowWidth = ShadowHeight = 0;
}

bool Form::Impl::MakeShadow(int width, int height) {
    if (Shadow && ShadowWidth == width && ShadowHeight == height) return true;
    DropShadow();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as the pictures are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Shadow = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!Shadow || !bits) {
        if (Shadow) DeleteObject(Shadow);
        Shadow = nullptr;
        return false;
    }
    ShadowWas = SelectObject(CopyDc.Dc, Shadow);
    ShadowBits = static_cast<std::uint32_t*>(bits);
    ShadowWidth = width;
    ShadowHeight = height;
    return true;
}

namespace {

// Widens n pixels of blue, green, red bytes to 32-bit words (the fourth byte
// 0), sixteen at a time with byte shuffles where the processor has them.
__attribute__((target("ssse3"))) void WidenRowSsse3(const std::uint8_t* from, std::uint32_t* to,
                                                    int n) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m128i* in = reinterpret_cast<const __m128i*>(from + 3 * x);
        const __m128i a = _mm_loadu_si128(in), b = _mm_loadu_si128(in + 1),
                      c = _mm_loadu_si128(in + 2);
        __m128i* out = reinterpret_cast<__m128i*>(to + x);
        _mm_storeu_si128(out, _mm_shuffle_epi8(a, spread));
        _mm_storeu_si128(out + 1, _mm_shuffle_epi8(_mm_alignr_epi8(b, a, 12), spread));
        _mm_storeu_si128(out + 2, _mm_shuffle_epi8(_mm_alignr_epi8(c, b, 8), spread));
        _mm_storeu_si128(out + 3, _mm_shuffle_epi8(_mm_srli_si128(c, 4), spread));
    }
    for (; x < n; ++x)
        to[x] = from[3 * x] | from[3 * x + 1] << 8 | from[3 * x + 2] << 16;
}

void WidenRowPlain(const std::uint8_t* from, std::uint32_t* to, int n) {
    for (int x = 0; x < n; ++x)
        to[x] = from[3 * x] | from[3 * x + 1] << 8 | from[3 * x + 2] << 16;
}

using WidenRow = void (*)(const std::uint8_t*, std::uint32_t*, int);
WidenRow BestWidenRow() {
    static const WidenRow best = __builtin_cpu_supports("ssse3") ? WidenRowSsse3 : WidenRowPlain;
    return best;
}

} // namespace

bool Form::Impl::ComposeIfStale(int width, int height) {
    if (Back.Width() != width || Back.Height() != height) {
        Back = Bitmap24(); // the old section goes before the new one is made
        Back = Bitmap24(width, height);
        ComposeNeeded = true;
    }
    if (!ComposeNeeded && ComposedStamp == Owner->ComposeStamp()) return false;
    Owner->PaintWindow(Back);
    ComposedStamp = Owner->ComposeStamp();
    ComposeNeeded = false;
    ++Counts.Composes;
    return true;
}

void Form::Impl::Copy(HDC dc, const Bitmap24& bitmap, Point source, const Rect& area) {
    if (IsEmpty(area)) return;
    RECT client{};
    GetClientRect(Hwnd, &client);
    // The shadow has the client's size; the area lies inside the client.
    const Rect inside = Intersect(area, Rect{0, 0, client.right, client.bottom});
    if (IsEmpty(inside) || !MakeShadow(client.right, client.bottom)) return;
    const int sx = source.X + inside.Left - area.Left;
    const int sy = source.Y + inside.Top - area.Top;
    const WidenRow widen = BestWidenRow();
    for (int y = inside.Top; y < inside.Bottom; ++y)
        widen(bitmap.Row(sy + y - inside.Top) + static_cast<std::ptrdiff_t>(sx) * 3,
              ShadowBits + static_cast<std::ptrdiff_t>(y) * ShadowWidth + inside.Left,
              inside.Width());
    // The screen's own pixel form: a straight copy, no stretching.
    BitBlt(dc, inside.Left, inside.Top, inside.Width(), inside.Height(), CopyDc.Dc, inside.Left,
           inside.Top, SRCCOPY);
    Counts.PixelsShown +=
        static_cast<std::uint64_t>(inside.Width()) * static_cast<std::uint64_t>(inside.Height());
}

void Form::Impl::Paint() {
    PaintScope scope(Hwnd);
    RECT client{};
    GetClientRect(Hwnd, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0 || !scope.Dc()) return;

    const Rect exposed{scope.Area().left, scope.Area().top, scope.Area().right,
                       scope.Area().bottom};
    if (ComposeIfStale(width, height)) {
        Copy(scope.Dc(), Back, Point{exposed.Left, exposed.Top}, exposed);
        return;
    }
    // Nothing changed but what the direct part shows: the back buffer around
    // it and the part from its own picture, neither composed again.
    const DirectPart direct = Owner->Direct();
    const Rect part = direct.Picture ? Intersect(direct.Area, exposed) : Rect{};
    if (IsEmpty(part)) {
        Copy(scope.Dc(), Back, Point{exposed.Left, exposed.Top}, exposed);
        return;
    }
    const int saved = SaveDC(scope.Dc());
    ExcludeClipRect(scope.Dc(), part.Left, part.Top, part.Right, part.Bottom);
    Copy(scope.Dc(), Back, Point{exposed.Left, exposed.Top}, exposed);
    RestoreDC(scope.Dc(), saved);
    Copy(scope.Dc(), *direct.Picture,
         Point{direct.Source.X + part.Left - direct.Area.Left,
               direct.Source.Y + part.Top - direct.Area.Top},
         part);
}

void Form::Impl::RunPosted() {
    // Cleared first, so that a post made while the procedure runs brings
    // another run.
    PostAsked.store(false);
    if (auto proc = PostedProc) (*proc)();
    if (!SetTimer(Hwnd, PostPaceTimer, PostPaceMs, nullptr)) OpenForPosts();
}

void Form::Impl::EndPostPause() {
    KillTimer(Hwnd, PostPaceTimer);
    // A run asked for during the pause comes now, with a pause of its own.
    if (PostAsked.load()) return RunPosted();
    OpenForPosts();
}

void Form::Impl::OpenForPosts() {
    PostPending.store(false);
    // A post that came between the look and the clearing saw the pause and
    // only asked; it is posted here.
    if (PostAsked.load() && !PostPending.exchange(true) &&
        !PostMessageA(PostTarget, WmRunPosted, 0, 0))
        PostPending.store(false);
}

void Form::Impl::FireTimer(unsigned id) {
    auto it = Timers.find(id);
    if (it == Timers.end()) return; // a tick that was queued before KillTimer
    auto proc = it->second.Proc;
    Guarded(*proc);
}

Form::Form() : impl_(std::make_unique<Impl>()) {
    impl_->Owner = this;
    Impl::Class().Acquire();
    // WS_POPUP: no caption bar and no border; the plug-in draws its own chrome.
    // Per-monitor aware, so that the window draws at its monitor's DPI.
    const win32::DpiAwareScope aware;
    const HWND hwnd = CreateWindowExA(0, Impl::Class().Name(), "", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                                      0, 0, nullptr, nullptr, OwnModule(), impl_.get());
    if (!hwnd) {
        Impl::Class().Release(nullptr);
        throw std::runtime_error("Cannot create a window");
    }
    impl_->PostTarget = hwnd;
    impl_->Dpi = win32::WindowDpi(hwnd);
}

Form::~Form() {
    const HWND hwnd = impl_->Hwnd;
    if (hwnd && OnOwnThread()) {
        for (const auto& [id, timer] : impl_->Timers)
            KillTimer(hwnd, id);
        impl_->Timers.clear();
        DestroyWindow(hwnd);
    } else if (hwnd) {
        // Another thread (one unloading the library, say) cannot destroy
        // the window, and the window must not keep pointing here.
        impl_->Abandon();
    }
    Impl::Class().Release(impl_->Hwnd);
}

WindowHandle Form::Handle() const {
    return reinterpret_cast<WindowHandle>(impl_->Hwnd);
}

Rect Form::Bounds() const {
    return WindowRect(Handle());
}

int Form::Dpi() const {
    return impl_->Dpi;
}

// Sizes and positions are read and set in the screen's own pixels, as the
// per-monitor aware windows have them, whatever the calling thread is.
void Form::SetBounds(int left, int top, int width, int height) {
    const win32::DpiAwareScope aware;
    const Rect r = FormBoundsWithinLimits(left, top, width, height);
    SetWindowPos(impl_->Hwnd, nullptr, r.Left, r.Top, r.Width(), r.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Form::Visible() const {
    return impl_->Hwnd && IsWindowVisible(impl_->Hwnd);
}
// Showing does not activate: the plug-in brings its window to the foreground
// itself where it wants the focus, and must not take it from the host
// otherwise.
void Form::Show() {
    win32::SyncControls(*this);
    ShowWindow(impl_->Hwnd, SW_SHOWNA);
}
void Form::Hide() {
    ShowWindow(impl_->Hwnd, SW_HIDE);
}

const std::string& Form::Caption() const {
    return impl_->Caption;
}
void Form::SetCaption(const std::string& text) {
    impl_->Caption = text;
    SetWindowTextA(impl_->Hwnd, text.c_str());
}

Color Form::WindowColor() const {
    return impl_->WindowColor;
}
void Form::SetWindowColor(Color color) {
    impl_->WindowColor = color;
    impl_->ComposeNeeded = true;
    InvalidateRect(impl_->Hwnd, nullptr, FALSE);
}

std::uint32_t Form::ExStyle() const {
    return static_cast<std::uint32_t>(GetWindowLongA(impl_->Hwnd, GWL_EXSTYLE));
}

void Form::SetExStyle(std::uint32_t style) {
    // The topmost bit belongs to SetWindowPos; keep whatever it is now.
    const std::uint32_t topmost = ExStyle() & WS_EX_TOPMOST;
    SetWindowLongA(
        impl_->Hwnd, GWL_EXSTYLE,
        static_cast<LONG>((style & ~static_cast<std::uint32_t>(WS_EX_TOPMOST)) | topmost));
    // Windows caches the frame; tell it that the style changed.
    SetWindowPos(impl_->Hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Form::SetTopmost(bool topmost) {
    SetWindowPos(impl_->Hwnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
bool Form::Topmost() const {
    return (ExStyle() & WS_EX_TOPMOST) != 0;
}

void Form::BringToForeground() {
    SetForegroundWindow(impl_->Hwnd);
}
bool Form::HasFocus() const {
    return impl_->Hwnd && GetFocus() == impl_->Hwnd;
}
void Form::SetFocus() {
    ::SetFocus(impl_->Hwnd);
}

void Form::StartTimer(unsigned id, unsigned periodMs, TimerProc proc) {
    // Windows raises periods below 10 ms to 10 ms; the recorded period says so.
    const unsigned period = std::max(periodMs, 10u);
    if (!SetTimer(impl_->Hwnd, id, period, nullptr))
        throw std::runtime_error("Cannot start a window timer");
    impl_->Timers[id] = Impl::Timer{period, std::make_shared<TimerProc>(std::move(proc))};
}

void Form::StopTimer(unsigned id) {
    KillTimer(impl_->Hwnd, id);
    impl_->Timers.erase(id);
}

bool Form::TimerRunning(unsigned id) const {
    return impl_->Timers.count(id) != 0;
}

unsigned Form::TimerPeriod(unsigned id) const {
    const auto it = impl_->Timers.find(id);
    return it == impl_->Timers.end() ? 0 : it->second.Period;
}

bool Form::OnOwnThread() const {
    return GetCurrentThreadId() == impl_->ThreadId;
}

void Form::SetPostedProc(TimerProc proc) {
    impl_->PostedProc = std::make_shared<TimerProc>(std::move(proc));
}

void Form::Post() {
    impl_->PostAsked.store(true);
    if (impl_->PostPending.exchange(true)) return;
    if (!PostMessageA(impl_->PostTarget, WmRunPosted, 0, 0)) impl_->PostPending.store(false);
}

void Form::Invalidate() {
    impl_->ComposeNeeded = true;
    InvalidateRect(impl_->Hwnd, nullptr, FALSE);
    UpdateWindow(impl_->Hwnd);
}

void Form::PresentDirect() {
    Impl& impl = *impl_;
    RECT client{};
    GetClientRect(impl.Hwnd, &client);
    const DirectPart direct = Direct();
    if (impl.ComposeNeeded || !direct.Picture || impl.Back.Width() != client.right ||
        impl.Back.Height() != client.bottom || impl.ComposedStamp != ComposeStamp()) {
        Invalidate();
        return;
    }
    const Rect area = Intersect(direct.Area, Rect{0, 0, client.right, client.bottom});
    if (IsEmpty(area)) return;
    // A paint still pending for an expose shows the part from this same
    // picture, so the order of the two does not matter.
    const HDC dc = GetDC(impl.Hwnd);
    if (!dc) return;
    impl.Copy(dc, *direct.Picture,
              Point{direct.Source.X + area.Left - direct.Area.Left,
                    direct.Source.Y + area.Top - direct.Area.Top},
              area);
    ReleaseDC(impl.Hwnd, dc);
    ++impl.Counts.DirectPresents;
}

Form::PresentCounts Form::PresentStats() const {
    return impl_->Counts;
}

LResult SendWindowMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam) {
    return static_cast<LResult>(SendMessageA(AsHwnd(window), message, static_cast<WPARAM>(wParam),
                                             static_cast<LPARAM>(lParam)));
}

Rect WindowRect(WindowHandle window) {
    const win32::DpiAwareScope aware;
    RECT r{};
    if (!window || !GetWindowRect(AsHwnd(window), &r)) return Rect{};
    return Rect{r.left, r.top, r.right, r.bottom};
}

Size ScreenSize() {
    const win32::DpiAwareScope aware;
    return Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

Size DesktopSize() {
    const win32::DpiAwareScope aware;
    const Size all{GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    return all.Width > 0 && all.Height > 0 ? all : ScreenSize();
}

namespace {
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(monitor, &info)) return TRUE;
    const RECT& b = info.rcMonitor;
    const RECT& w = info.rcWork;
    auto& list = *reinterpret_cast<std::vector<Monitor>*>(data);
    const Monitor m{{b.left, b.top, b.right, b.bottom},
                    {w.left, w.top, w.right, w.bottom},
                    win32::MonitorDpi(monitor)};
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        list.insert(list.begin(), m);
    else
        list.push_back(m);
    return TRUE;
}
} // namespace

std::vector<Monitor> Monitors() {
    const win32::DpiAwareScope aware;
    std::vector<Monitor> all;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&all));
    if (all.empty()) {
        const Size s = ScreenSize();
        all.push_back({{0, 0, s.Width, s.Height}, {0, 0, s.Width, s.Height}, win32::ScreenDpi()});
    }
    return all;
}

void ApplicationTerminate() {
    PostQuitMessage(0);
}

} // namespace plat
