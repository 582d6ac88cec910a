#pragma once
// The simulated desktop: the OS as the simulation backend presents it to the
// plug-in. Tests, the demo and benchmarks create one Desktop (the innermost
// live one is current), with a root directory that holds the emulated Windows
// file namespace, a virtual clock that fires window timers, a screen, windows
// with z-order, foreground and focus, and logs of what the plug-in asked the
// OS for (error boxes, terminate requests).
//
// Implements: file namespace, module file names, clock and timers, windows
// and host windows, error-box log, terminate log, modal windows answered by
// results or scripted user actions, dialog input, common dialogs and message
// boxes answered by a script and logged, popup menus answered by a
// script with a log of the menus shown, unreadable-file, locked-file and
// timer-exhaustion faults, posts from other threads, mouse and keyboard input
// (pointer, capture, double clicks, activation on press, keys to the focus).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/types.h"
#include "platform/window.h"

namespace plat {
class Form;
class LayeredWindow;
} // namespace plat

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
    // The named file is held open by another program without sharing its
    // deletion: it can be read, but neither deleted nor replaced.
    void MakeLocked(const std::string& winPath);
    bool IsLocked(const std::string& winPath) const;
    // Each whole read of a file (ReadFileBytes) is counted by the file's
    // name, compared as MakeUnreadable compares it: a test sees how often a
    // file was read.
    void NoteFileRead(const std::string& winPath);
    int FileReads(const std::string& winPath) const;
    // Simulated exhaustion of the window manager's resources: while set,
    // starting a window timer fails, as SetTimer does when there is no room.
    void SetTimersExhausted(bool exhausted) { timersExhausted_ = exhausted; }
    bool TimersExhausted() const { return timersExhausted_; }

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

    // --- threads -------------------------------------------------------------
    // The desktop's thread is the one that made it: its windows' messages,
    // timers and posted procedures run there. Other threads may only post.
    bool OnDesktopThread() const { return std::this_thread::get_id() == thread_; }
    // Runs the procedures posted to windows since the last call, in the order
    // posted, as a message loop would. Advance runs them first, too.
    void DispatchPosted();
    // Calls made from other threads that would have waited for the desktop's
    // thread on Windows (sent messages, repaints); they are refused.
    int ForeignThreadCalls() const { return foreignThreadCalls_.load(); }

    // --- windows -------------------------------------------------------------
    // The primary monitor's size.
    Size Screen() const { return screen_; }
    // Makes the desktop one monitor of that size at 96 DPI.
    void SetScreen(Size s);
    // The displays, the primary one first (at 0,0, of the Screen() size);
    // one monitor of the screen's size at 96 DPI until set. A form whose
    // monitor now has another DPI hears of it as from a move (FollowMonitor).
    const std::vector<Monitor>& Monitors() const { return monitors_; }
    void SetMonitors(std::vector<Monitor> monitors);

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
    // The visible window that takes a click at the point, as Windows finds
    // it: the frontmost one there, passing over a floating window that is
    // locked (WS_EX_TRANSPARENT) or fully transparent at that pixel; 0 for
    // the desktop itself.
    WindowHandle WindowAt(Point screen) const;
    // The screen over a background of the primary monitor's size: every
    // visible floating window blended over it by its pixels' alpha, and
    // every visible form that keeps its screen picture drawn on it, back to
    // front.
    Bitmap24 Composite(const Bitmap24& background) const;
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
    ShiftState ButtonsDown() const { return buttons_; }
    // A key pressed (and released) while the focus window has the focus; it
    // goes to that window, if it is a form.
    void KeyDown(int key, ShiftState keys = 0);
    // The wheel turned by delta (WheelNotch a notch, positive away from the
    // user) with the pointer at a screen point: as Windows does, it goes to
    // the focus window, if it is a form, with the point in its coordinates.
    void MouseWheel(Point screen, int delta, ShiftState keys = 0);

    // --- modal windows ---------------------------------------------------------
    // Answers for the next ShowModal calls, in order; without one a modal window
    // closes with Cancel (2). Each shown modal window is logged by its caption.
    // A result answers at once, without showing the window.
    void PushModalResult(int result);
    // An action is what the user does while the window shows: it is shown,
    // the action runs (typing, clicking its controls through the desktop),
    // and the window closes with the modal result that the action set (by a
    // button or SetModalResult), or with Cancel when it set none, as the
    // close box does; then it is hidden.
    void PushModalAction(std::function<void(Form&)> action);
    int RunModal(Form& form, const std::string& caption);
    const std::vector<std::string>& ModalLog() const { return modalLog_; }

    // --- dialog input ------------------------------------------------------------
    // What a user does to the controls of a shown form. Each returns false,
    // changing nothing, when a user could not do it now (the control hidden,
    // disabled, on another page, or the form not shown).
    bool Type(Edit& edit, std::string text) { return ControlInput::Type(edit, std::move(text)); }
    bool Type(Memo& memo, const std::string& text) { return ControlInput::Type(memo, text); }
    bool Type(SpinEdit& spin, const std::string& text) { return ControlInput::Type(spin, text); }
    bool Spin(SpinEdit& spin, int steps) { return ControlInput::Spin(spin, steps); }
    bool Click(Button& button) { return ControlInput::Click(button); }
    bool Click(CheckBox& box) { return ControlInput::Click(box); }
    bool Press(Shape& shape) { return ControlInput::Press(shape); }
    bool Press(StaticText& text) { return ControlInput::Press(text); }
    bool Pick(ComboBox& box, int index) { return ControlInput::Pick(box, index); }
    bool Pick(ListBox& list, int index) { return ControlInput::Pick(list, index); }
    bool Key(ListBox& list, int key) { return ControlInput::Key(list, key); }
    bool Slide(TrackBar& bar, int position) { return ControlInput::Slide(bar, position); }
    bool Choose(PageControl& pages, int index) { return ControlInput::Choose(pages, index); }
    // The controls Tab would visit on the form, in order.
    std::vector<Control*> TabCycle(const Form& form) const { return plat::TabCycle(form); }

    // --- popup menus -----------------------------------------------------------
    // One line of a menu as it was shown: its caption path (captions without
    // access-key marks) and its states at that moment.
    struct MenuLine {
        std::vector<std::string> Path;
        bool Enabled = true;
        bool Checked = false;
        bool Radio = false;
        bool Submenu = false;
        bool Separator = false;
    };
    struct MenuShown {
        WindowHandle Owner = 0;
        Point At;
        std::vector<MenuLine> Lines;     // every item of every submenu, in menu order
        std::vector<std::string> Answer; // what the script chose; empty: dismissed
        // "chosen", "dismissed", or why the scripted answer could not be chosen
        // as a user could not: "disabled" (the item or a submenu on its way),
        // "not a command" (a separator or a submenu), "missing".
        std::string Outcome;
        const MenuLine* Find(const std::vector<std::string>& path) const;
    };
    // Answers for the next popup menus, in order: the caption path of the item
    // the user picks (empty: the menu is dismissed). Without an answer a menu
    // is dismissed.
    void PushMenuChoice(std::vector<std::string> captionPath) {
        menuChoices_.push_back(std::move(captionPath));
    }
    std::vector<std::string> NextMenuChoice();
    const std::vector<MenuShown>& MenuLog() const { return menuLog_; }
    void AddMenuShown(MenuShown shown) { menuLog_.push_back(std::move(shown)); }
    // A popup menu takes the mouse, as on Windows: the window that held it
    // loses the capture, and the release of a button held meanwhile goes to
    // the menu, not to a window.
    void TakeMouseForMenu();

    // --- common dialogs and message boxes ---------------------------------------
    // One common dialog or message box as it was shown and how it ended.
    struct DialogShown {
        std::string Kind;    // "open", "save", "colour", "font" or "message"
        std::string Caption; // a message box's caption, a file dialog's title
        std::string Text;    // a message box's text
        unsigned Flags = 0;  // a message box's MessageBoxFlags
        std::string Filter, DefaultExt, InitialDir, FileName; // a file dialog's, as shown
        bool FileMustExist = false;
        Color Colour = 0; // a colour dialog's, as shown
        FontSpec Font;    // a font dialog's, as shown
        // "ok" or "cancel"; a message box's result as a number; a file
        // dialog's answers it refused first are logged before as "refused <name>".
        std::string Outcome;
    };
    // Answers for the next dialogs of each kind, in order; std::nullopt
    // cancels. A file dialog takes a typed name (relative names are in the
    // dialog's initial folder, or the current directory without one) and
    // refuses, as the real one does, a file that does not exist where it
    // must, and an existing file to save over when its replace question is
    // answered No; it then takes the next answer. Without an answer, a
    // dialog is cancelled and a message box ends with its first button (as
    // Enter would).
    void PushFileAnswer(std::optional<std::string> name) {
        fileAnswers_.push_back(std::move(name));
    }
    void PushColourAnswer(std::optional<Color> c) { colourAnswers_.push_back(c); }
    void PushFontAnswer(std::optional<FontSpec> f) { fontAnswers_.push_back(std::move(f)); }
    void PushMessageAnswer(int button) { messageAnswers_.push_back(button); }
    // What happens while the next box (an error box or a message box) shows,
    // in order: a real box runs the thread's messages in its own loop, so the
    // action may advance the clock (firing timers inside the box, as
    // WM_TIMER is dispatched there) or change what the host plays. Without
    // one a box just ends.
    void PushBoxAction(std::function<void()> action) { boxActions_.push_back(std::move(action)); }
    // The backends' boxes call this while they show.
    void RunBoxAction();
    std::optional<std::string> NextFileAnswer();
    std::optional<Color> NextColourAnswer();
    std::optional<FontSpec> NextFontAnswer();
    std::optional<int> NextMessageAnswer();
    const std::vector<DialogShown>& DialogLog() const { return dialogLog_; }
    void AddDialogShown(DialogShown shown) { dialogLog_.push_back(std::move(shown)); }

    // --- logs ----------------------------------------------------------------
    const std::vector<std::string>& ErrorBoxes() const { return errorBoxes_; }
    void ClearErrorBoxes() { errorBoxes_.clear(); }
    // Which guarded failures reach the error-box log (see ReportFailure).
    RepeatFilter& Failures() { return failures_; }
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
    // Any thread: queues a run of the window's posted procedure.
    void PostToWindow(WindowHandle window);
    void NoteForeignThreadCall() { ++foreignThreadCalls_; }
    // A form's window takes the DPI of the monitor that holds its centre, as
    // a per-monitor aware window on Windows does: when that differs from the
    // DPI it had, the form's DpiChanged runs with the rectangle Windows
    // suggests (the same top-left corner, the size scaled by the new DPI over
    // the old). A move made by that handler itself is not followed again.
    void FollowMonitor(WindowHandle window);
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
    std::vector<Monitor> monitors_;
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
    bool menuHasMouse_ = false;
    struct LastPress {
        WindowHandle Window = 0;
        MouseButton Button = MouseButton::Left;
        std::uint64_t Time = 0;
        Point At;
    } lastPress_;
    WindowHandle hover_ = 0; // the window the pointer was last over
    // The pointer is over target now: a floating window it left hears so,
    // as TrackMouseEvent's WM_MOUSELEAVE tells it.
    void FollowHover(WindowHandle target);
    void Deliver(WindowHandle window, MouseAction action, MouseButton button, ShiftState shift);
    std::map<ModuleHandle, std::string> modules_;
    ModuleHandle nextModule_ = 0x10000000;
    std::vector<std::string> errorBoxes_;
    RepeatFilter failures_;
    std::vector<std::function<int(Form&)>> modalAnswers_;
    std::vector<std::string> unreadable_;
    std::vector<std::string> locked_;
    std::vector<std::pair<std::string, int>> fileReads_; // full name, reads
    // Whether the path is one of the listed ones, compared as Windows does.
    bool Listed(const std::vector<std::string>& paths, const std::string& winPath) const;
    std::vector<std::string> modalLog_;
    std::vector<std::vector<std::string>> menuChoices_;
    std::vector<MenuShown> menuLog_;
    std::vector<std::optional<std::string>> fileAnswers_;
    std::vector<std::optional<Color>> colourAnswers_;
    std::vector<std::optional<FontSpec>> fontAnswers_;
    std::vector<int> messageAnswers_;
    std::vector<std::function<void()>> boxActions_;
    std::vector<DialogShown> dialogLog_;
    int terminateRequests_ = 0;
    bool timersExhausted_ = false;
    Desktop* previous_ = nullptr;
    std::thread::id thread_ = std::this_thread::get_id();
    std::mutex postedLock_; // guards posted_, the one part other threads touch
    std::vector<WindowHandle> posted_;
    std::atomic<int> foreignThreadCalls_{0};
};

// What the simulated desktop knows of one top-level window.
struct Desktop::Window {
    Rect Bounds;
    int Dpi = 96; // of its monitor (FollowMonitor)
    bool FollowingMonitor = false;
    bool Visible = false;
    bool Topmost = false;
    std::uint32_t ExStyle = 0;
    WindowProc Proc;             // foreign windows only
    plat::Form* Owner = nullptr; // forms of the plug-in
    // A floating window of the plug-in (with per-pixel alpha): its pixels
    // decide where clicks land, and its input goes to it.
    plat::LayeredWindow* Floating = nullptr;
    std::function<void()> RunPosted; // forms: runs the posted procedure
    int Paints = 0;                  // how often the form asked to be repainted
    // The window's back buffer, as on Win32 kept from paint to paint and made
    // again only when the window's size changes; snapshots paint into it.
    Bitmap24 Back;
    // The steps of Win32's present, counted: a composition of the whole
    // window is due (the composed stamp and size are those of the last one),
    // and what the compositions and direct presents showed.
    bool ComposeNeeded = true;
    std::uint64_t ComposedStamp = 0;
    Size ComposedSize;
    std::uint64_t Composes = 0;
    std::uint64_t DirectPresents = 0;
    std::uint64_t PixelsShown = 0;
    // With KeepsScreen set (a test's choice: it costs a composition's
    // pixels), Screen holds what the window shows, painted by the same steps.
    bool KeepsScreen = false;
    Bitmap24 Screen;
};

} // namespace plat::sim
