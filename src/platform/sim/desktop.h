#pragma once
// The simulated desktop: the OS as the simulation backend presents it to the
// plug-in. Tests, the demo and benchmarks create one Desktop (the innermost
// live one is current), with a root directory that holds the emulated Windows
// file namespace, a virtual clock that fires window timers, a screen, windows
// with z-order, foreground and focus, and logs of what the plug-in asked the
// OS for (error boxes, terminate requests).
//
// Implements: file namespace, module file names, clock and timers, windows
// and host windows, error-box log, terminate log, mouse and keyboard input
// (pointer, capture, double clicks, activation on press, keys to the focus).
// Not yet: menus and common dialogs (their issues add them).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/types.h"

namespace plat {
class Form;
}

namespace plat::sim {

class Desktop {
public:
    // root: a real directory under which drive C: and the rest live
    // (C:\Music\a.lrc is root/c/Music/a.lrc). The current directory starts
    // as C:\.
    explicit Desktop(std::filesystem::path root, Size screen = {1024, 768});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The innermost live desktop; throws std::logic_error when there is none.
    static Desktop& Current();
    static bool Exists();

    // --- files ---------------------------------------------------------------
    const std::filesystem::path& Root() const { return root_; }
    // A Windows path such as "C:\Music" (relative ones resolve against the
    // previous current directory).
    void SetCurrentDirectory(const std::string& winPath);
    const std::string& CurrentDirectory() const { return currentDir_; }
    // Maps a Windows path onto the real file system: drive letters, "\" and
    // "/" separators, "." and ".." components, relative names; an existing
    // component is matched without regard to case, as Windows does. Returns an
    // empty path for a name Windows would refuse (empty, reserved characters,
    // UNC or device names).
    std::filesystem::path MapPath(const std::string& winPath) const;
    // Full Windows form of a path (drive, absolute, "." and ".." removed).
    std::string FullWindowsPath(const std::string& winPath) const;

    // Simulated disk faults: reading the named file fails with an I/O error
    // although it exists (the name is compared in its full Windows form,
    // without regard to case).
    void MakeUnreadable(const std::string& winPath);
    bool IsUnreadable(const std::string& winPath) const;

    // --- modules -------------------------------------------------------------
    // Registers a loaded library by its Windows file name and gives its handle.
    ModuleHandle LoadModule(const std::string& winPath);
    std::string ModuleFileName(ModuleHandle module) const;

    // --- clock and timers ----------------------------------------------------
    // Virtual milliseconds since the desktop was made.
    std::uint64_t Now() const { return now_; }
    // Moves the clock on by ms, firing every due timer in time order (timers
    // due at the same moment fire in the order they were started).
    void Advance(std::uint64_t ms);

    // --- windows -------------------------------------------------------------
    Size Screen() const { return screen_; }
    void SetScreen(Size s) { screen_ = s; }

    using WindowProc = std::function<LResult(unsigned message, WParam, LParam)>;
    // A foreign top-level window (such as the host's) answering messages by proc.
    WindowHandle CreateForeignWindow(Rect bounds, WindowProc proc);
    void DestroyForeignWindow(WindowHandle window);
    void MoveWindow(WindowHandle window, Rect bounds);

    WindowHandle Foreground() const { return foreground_; }
    WindowHandle Focus() const { return focus_; }
    void SetFocus(WindowHandle window); // 0 takes the focus away from every window
    // Top-level windows, topmost ones first, then the others, front to back.
    std::vector<WindowHandle> ZOrder() const;
    bool IsWindow(WindowHandle window) const;

    // --- mouse and keyboard ------------------------------------------------------
    // The user's mouse at screen points, as Windows delivers it: a press goes
    // to the frontmost visible window under the point and makes a form the
    // foreground window; while a button is held, moves and releases go to the
    // window that was pressed (capture), wherever the pointer is. A second
    // press of the same button on the same window within 500 ms and 2 pixels
    // of the first is a double click. keys: ShiftKey, CtrlKey and AltKey held
    // meanwhile; the held buttons are added by the desktop. Foreign windows
    // take no mouse input.
    void MouseDown(Point screen, MouseButton button = MouseButton::Left, ShiftState keys = 0);
    void MouseMove(Point screen, ShiftState keys = 0);
    void MouseUp(Point screen, MouseButton button = MouseButton::Left, ShiftState keys = 0);
    // Press and release at one point.
    void Click(Point screen, MouseButton button = MouseButton::Left, ShiftState keys = 0);
    // Press at from, moves in steps straight to to, release there.
    void Drag(Point from, Point to, int steps = 1, MouseButton button = MouseButton::Left);
    Point Cursor() const { return cursor_; }
    ShiftState ButtonsDown() const { return buttons_; }
    // A key pressed (and released) while the focus window has the focus; it
    // goes to that window, if it is a form.
    void KeyDown(int key, ShiftState keys = 0);

    // --- modal windows ---------------------------------------------------------
    // Answers for the next ShowModal calls, in order; without one a modal window
    // closes with Cancel (2). Each shown modal window is logged by its caption.
    void PushModalResult(int result) { modalResults_.push_back(result); }
    int NextModalResult(const std::string& caption);
    const std::vector<std::string>& ModalLog() const { return modalLog_; }

    // --- logs ----------------------------------------------------------------
    const std::vector<std::string>& ErrorBoxes() const { return errorBoxes_; }
    void ClearErrorBoxes() { errorBoxes_.clear(); }
    int TerminateRequests() const { return terminateRequests_; }

    // --- backend use (the sim backend's own files call these) -----------------
    struct Window;
    Window* Find(WindowHandle window) const;
    WindowHandle RegisterWindow(std::unique_ptr<Window> window);
    void UnregisterWindow(WindowHandle window);
    void RaiseToTop(WindowHandle window);
    void SetForeground(WindowHandle window);
    void AddErrorBox(std::string text) { errorBoxes_.push_back(std::move(text)); }
    void AddTerminateRequest() { ++terminateRequests_; }
    void StartTimer(WindowHandle window, unsigned id, unsigned periodMs,
                    std::function<void()> proc);
    void StopTimer(WindowHandle window, unsigned id);
    unsigned TimerPeriod(WindowHandle window, unsigned id) const;

private:
    struct Timer {
        WindowHandle window;
        unsigned id;
        unsigned period;
        std::uint64_t due;
        std::uint64_t order;
        std::shared_ptr<std::function<void()>> proc;
    };

    std::filesystem::path root_;
    std::string currentDir_ = "C:\\";
    Size screen_;
    std::uint64_t now_ = 0;
    std::uint64_t timerOrder_ = 0;
    std::vector<Timer> timers_;
    std::map<WindowHandle, std::unique_ptr<Window>> windows_;
    std::vector<WindowHandle> zOrder_; // front first
    WindowHandle nextHandle_ = 0x1000;
    WindowHandle foreground_ = 0;
    WindowHandle focus_ = 0;
    Point cursor_;
    ShiftState buttons_ = 0;
    WindowHandle capture_ = 0;
    struct LastPress {
        WindowHandle Window = 0;
        MouseButton Button = MouseButton::Left;
        std::uint64_t Time = 0;
        Point At;
    } lastPress_;
    WindowHandle WindowAt(Point screen) const;
    void Deliver(WindowHandle window, MouseAction action, MouseButton button, ShiftState shift);
    std::map<ModuleHandle, std::string> modules_;
    ModuleHandle nextModule_ = 0x10000000;
    std::vector<std::string> errorBoxes_;
    std::vector<int> modalResults_;
    std::vector<std::string> unreadable_;
    std::vector<std::string> modalLog_;
    int terminateRequests_ = 0;
    Desktop* previous_ = nullptr;
};

// What the simulated desktop knows of one top-level window.
struct Desktop::Window {
    Rect Bounds;
    bool Visible = false;
    bool Topmost = false;
    std::uint32_t ExStyle = 0;
    WindowProc Proc;             // foreign windows only
    plat::Form* Owner = nullptr; // forms of the plug-in
    int Paints = 0;              // how often the form asked to be repainted
};

} // namespace plat::sim
