#pragma once
// Top-level windows ("forms"), window timers, messages to other windows and
// the application object. Each backend implements these in its window file.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

    // Window timers: the procedure runs every periodMs milliseconds on the
    // window's thread until stopped; starting an id again replaces it.
    // Exceptions from the procedure end at the timer's own guard.
    using TimerProc = std::function<void()>;
    void StartTimer(unsigned id, unsigned periodMs, TimerProc proc);
    void StopTimer(unsigned id);
    bool TimerRunning(unsigned id) const;
    unsigned TimerPeriod(unsigned id) const; // 0 when not running

    // Asks for the window's picture to be painted again (synchronously where
    // the backend can, otherwise at the next paint message).
    void Invalidate();

    // Composes the whole window picture into the back buffer, which has the
    // window's width and height. The default fills it with WindowColor.
    virtual void PaintWindow(Bitmap24& back);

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

    struct Impl;

private:
    friend class Control;
    std::unique_ptr<Impl> impl_;
    int modalResult_ = 0;
    bool escapeCancels_ = true;
    ControlList controls_;
};

// SendMessageA to any window, synchronously; 0 for an unknown window.
LResult SendWindowMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam);

// Screen rectangle of any window; an empty rectangle for an unknown window.
Rect WindowRect(WindowHandle window);

// The primary screen's size in pixels.
Size ScreenSize();

// The application object's terminate request: posts a quit message with exit
// code 0 to the calling thread's queue.
void ApplicationTerminate();

} // namespace plat
