#pragma once
// The simulated desktop: the OS as the simulation backend presents it to the
// plug-in. Tests, the demo and benchmarks create one Desktop (the innermost
// live one is current), with a root directory that holds the emulated Windows
// file namespace, a virtual clock that fires window timers, a screen, windows
// with z-order, foreground and focus, and logs of what the plug-in asked the
// OS for (error boxes, terminate requests).
//
// Implements: file namespace, module file names, clock and timers, windows
// and host windows, error-box log, terminate log. Not yet: input injection,
// menus and common dialogs (their issues add them).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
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

    // --- modal windows ---------------------------------------------------------
    // Answers for the next ShowModal calls, in order; without one a modal window
    // closes with Cancel (2). Each shown modal window is logged by its caption.
    void PushModalResult(int result) { modalResults_.push_back(result); }
    int NextModalResult(const std::string& caption);
    const std::vector<std::string>& ModalLog() const { return modalLog_; }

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
    std::map<ModuleHandle, std::string> modules_;
    ModuleHandle nextModule_ = 0x10000000;
    std::vector<std::string> errorBoxes_;
    RepeatFilter failures_;
    std::vector<int> modalResults_;
    std::vector<std::string> unreadable_;
    std::vector<std::string> modalLog_;
    int terminateRequests_ = 0;
    Desktop* previous_ = nullptr;
    std::thread::id thread_ = std::this_thread::get_id();
    std::mutex postedLock_; // guards posted_, the one part other threads touch
    std::vector<WindowHandle> posted_;
    std::atomic<int> foreignThreadCalls_{0};
};

// What the simulated desktop knows of one top-level window.
struct Desktop::Window {
    Rect Bounds;
    bool Visible = false;
    bool Topmost = false;
    std::uint32_t ExStyle = 0;
    WindowProc Proc;                 // foreign windows only
    plat::Form* Owner = nullptr;     // forms of the plug-in
    std::function<void()> RunPosted; // forms: runs the posted procedure
    int Paints = 0;                  // how often the form asked to be repainted
};

} // namespace plat::sim
