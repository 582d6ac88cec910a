#pragma once
// Top-level windows ("forms"), window timers, messages to other windows and
// the application object. Each backend implements these in its window file.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/types.h"

namespace plat {

class Bitmap24;
class Control;

// The dialog controls placed on a form, in tab order. Controls add and remove
// themselves; when the form dies first, the controls left are taken off it.
class ControlList {
public:
    ControlList() = default;
    ControlList(const ControlList&) = delete;
    ControlList& operator=(const ControlList&) = delete;
    ~ControlList();
    std::vector<Control*> Items;
};

// Extended window styles the plug-in uses.
constexpr std::uint32_t WsExToolWindow = 0x80;
constexpr std::uint32_t WsExTopmost = 0x8;

// A borderless top-level window, hidden at creation. Its picture is painted by
// PaintWindow into one back buffer of the window's size and shown in one copy.
// The buffer is kept from paint to paint (made again only when the window
// changes size), so it holds the last picture: PaintWindow paints all of it.
class Form {
public:
    Form();
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    WindowHandle Handle() const;

    // Screen position and size in pixels.
    Rect Bounds() const;
    int Left() const { return Bounds().Left; }
    int Top() const { return Bounds().Top; }
    int Width() const { return Bounds().Width(); }
    int Height() const { return Bounds().Height(); }
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);

    bool Visible() const;
    void Show();
    void Hide();

    const std::string& Caption() const;
    void SetCaption(const std::string& text);

    // The window's own background colour, drawn where nothing else paints.
    Color WindowColor() const;
    void SetWindowColor(Color color);

    // The extended window style, set as a whole (bits other than the given ones
    // are cleared). The topmost bit is managed by SetTopmost.
    std::uint32_t ExStyle() const;
    void SetExStyle(std::uint32_t style);

    // Topmost or not topmost, without moving or sizing the window.
    void SetTopmost(bool topmost);
    bool Topmost() const;

    void BringToForeground();
    bool HasFocus() const;
    void SetFocus();

    // A program's own window message (such as 20000): the handler runs when
    // anyone sends the message to this window, which answers 0. Setting an
    // empty handler removes it.
    using MessageHandler = std::function<void(WParam, LParam)>;
    void SetMessageHandler(unsigned message, MessageHandler handler);
    // What the backends call for a message they do not handle themselves:
    // runs its handler and returns true, or returns false when it has none.
    bool RunMessageHandler(unsigned message, WParam wParam, LParam lParam);

    // Window timers: the procedure runs every periodMs milliseconds on the
    // window's thread until stopped; starting an id again replaces it.
    // Exceptions from the procedure end at the timer's own guard.
    using TimerProc = std::function<void()>;
    void StartTimer(unsigned id, unsigned periodMs, TimerProc proc);
    void StopTimer(unsigned id);
    bool TimerRunning(unsigned id) const;
    unsigned TimerPeriod(unsigned id) const; // 0 when not running

    // Calls from other threads. OnOwnThread tells whether the caller runs on
    // the thread that made the form, the one its messages, timers and paints
    // run on; any thread may ask. Post may be called from any thread: it asks
    // the form's thread to run the posted procedure once, from its message
    // loop, and returns at once (it never sends a message and never waits).
    // Posts made while one is still pending merge into it. Runs are paced
    // (on Win32 at least the shortest timer period apart), so that a thread
    // posting without pause never starves the form thread's input, painting
    // and timers; a post made during the pause runs at its end. SetPostedProc is
    // called on the form's thread before the first post; exceptions from the
    // procedure end at its own guard.
    bool OnOwnThread() const;
    void SetPostedProc(TimerProc proc);
    void Post();

    // Asks for the window's picture to be composed and painted again
    // (synchronously where the backend can, otherwise at the next paint
    // message).
    void Invalidate();

    // Composes the whole window picture into the back buffer, which has the
    // window's width and height. The default fills it with WindowColor.
    virtual void PaintWindow(Bitmap24& back);

    // A part of the window shown straight from a picture of its own rather
    // than from the composed back buffer: Area (client coordinates) shows
    // Picture 1:1 from its pixel Source on. A null Picture: no such part.
    struct DirectPart {
        const Bitmap24* Picture = nullptr;
        Point Source;
        Rect Area;
    };
    // The part shown on its own, if any, as the window's state now is. A paint
    // message after an expose shows the back buffer around it and the part
    // from its picture, so neither is composed again. The default has none.
    virtual DirectPart Direct() const;
    // A stamp of everything the composed picture shows; when it differs from
    // the stamp at the last composition, the next present composes again.
    // The default: 0 (only Invalidate composes).
    virtual std::uint64_t ComposeStamp() const;
    // Shows the direct part as its picture now is, and nothing else: the cost
    // of a frame in which only that part changed. When the composed picture
    // is out of date (an Invalidate since, another stamp, another size) or
    // there is no direct part, it composes and shows the whole window as
    // Invalidate does.
    void PresentDirect();

    // What a window's pictures cost so far: whole compositions into the back
    // buffer, direct parts shown on their own, and the pixels sent to the
    // screen by both.
    struct PresentCounts {
        std::uint64_t Composes = 0;
        std::uint64_t DirectPresents = 0;
        std::uint64_t PixelsShown = 0;
    };
    PresentCounts PresentStats() const;

    // Raw input from the backend, in client coordinates against the window's
    // position at the moment of the event: presses, moves and releases of the
    // mouse (while a button is held the backend keeps sending them to the
    // window that was pressed, even outside it), and keys pressed while the
    // window has the focus. The defaults ignore them.
    virtual void MouseInput(MouseAction action, MouseButton button, ShiftState shift, Point client);
    virtual void KeyInput(int key, ShiftState shift);
    // The mouse wheel turned while the window has the focus, wherever the
    // pointer is (client is where it is, in client coordinates).
    virtual void WheelInput(int delta, ShiftState shift, Point client);
    // The mouse was taken away while a button was held (another window took
    // the capture); no release will come.
    virtual void MouseCaptureLost();

    // Shows the window modally and returns its modal result (1 Ok, 2 Cancel)
    // once something sets one or the window is closed (Cancel). The simulation
    // answers with the result a test scripted on the desktop.
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    // Whether Escape ends a modal showing with Cancel (on by default; a
    // dialog whose buttons are bound to no key turns it off).
    bool EscapeCancels() const { return escapeCancels_; }
    void SetEscapeCancels(bool on) { escapeCancels_ = on; }

    // The dialog controls placed on this form, in tab order.
    const std::vector<Control*>& Controls() const { return controls_.Items; }

    // The dots per inch the window is drawn at: those of the monitor it is
    // on (BaseDpi where the system scales the window itself).
    int Dpi() const;
    // The window came onto a monitor of another DPI (or its monitor's DPI
    // changed): the system's suggested rectangle keeps the window's size in
    // 96-DPI units. The default takes that rectangle.
    virtual void DpiChanged(int dpi, const Rect& suggested);

    struct Impl;

private:
    friend class Control;
    std::unique_ptr<Impl> impl_;
    int modalResult_ = 0;
    bool escapeCancels_ = true;
    std::vector<std::pair<unsigned, MessageHandler>> messageHandlers_;
    ControlList controls_;
};

// SendMessageA to any window, synchronously; 0 for an unknown window.
LResult SendWindowMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam);

// Screen rectangle of any window; an empty rectangle for an unknown window.
Rect WindowRect(WindowHandle window);

// The primary screen's size in pixels.
Size ScreenSize();

// The size of the desktop that spans every screen, in pixels (the primary
// screen in the simulation).
Size DesktopSize();

// One display: where it lies on the desktop that spans every screen, the part
// of it windows should use (without task bars), and its dots per inch (96 is
// a scale of 100 %).
struct Monitor {
    Rect Bounds;
    Rect WorkArea;
    int Dpi = 96;
    bool operator==(const Monitor&) const = default;
};

// The resolution of a scale of 100 %, in which plugin.ini and the dialogs'
// layouts give sizes and positions.
constexpr int BaseDpi = 96;

// A length of value 96-DPI units at dpi, in pixels, and back: rounded to the
// nearest pixel (halves away from zero), as MulDiv does, and held within the
// int range. For dpi >= 96 a length scaled and scaled back is the length
// again.
constexpr int ScaleToDpi(int value, int dpi) {
    const long long n = static_cast<long long>(value) * dpi;
    const long long r = n >= 0 ? (n + BaseDpi / 2) / BaseDpi : -((-n + BaseDpi / 2) / BaseDpi);
    return static_cast<int>(r > INT_MAX ? INT_MAX : r < INT_MIN ? INT_MIN : r);
}
constexpr int ScaleFromDpi(int value, int dpi) {
    if (dpi <= 0) return value;
    const long long n = static_cast<long long>(value) * BaseDpi;
    const long long r = n >= 0 ? (n + dpi / 2) / dpi : -((-n + dpi / 2) / dpi);
    return static_cast<int>(r > INT_MAX ? INT_MAX : r < INT_MIN ? INT_MIN : r);
}

// Every display, the primary one first; never empty.
std::vector<Monitor> Monitors();

// The display that holds the point, else the one nearest to it.
Monitor MonitorAt(Point screen);

// The largest form, on either backend: the desktop and a quarter more in each
// direction (room for a frame laid off screen around a full-screen area), and
// never less than 640 x 480. A window's back buffer of that size can be
// allocated, where one of any stored or computed size could not. SetBounds
// holds every form's size within it.
Size MaxFormSize();

// The farthest a form's left or top edge lies from the screen's origin: so
// far inside the int range that no edge, and no sum of a position and a
// size, overflows.
constexpr int MaxFormPosition = 1 << 30;

// The bounds SetBounds gives a form asked for these: the size held within
// 0 .. MaxFormSize(), the position within +-MaxFormPosition.
Rect FormBoundsWithinLimits(int left, int top, int width, int height);

// The application object's terminate request: posts a quit message with exit
// code 0 to the calling thread's queue.
void ApplicationTerminate();

} // namespace plat
