#pragma once
// Per-monitor DPI for the plug-in's own windows. The host runs unaware of
// DPI, so Windows would stretch its windows as bitmaps; the plug-in's windows
// are made per-monitor aware instead and draw at their monitor's resolution.
// What this needs from user32 and shcore is looked up at run time, so that
// the library still loads on systems that lack it.
#include <windows.h>

namespace plat::win32 {

// While it lives, the calling thread is per-monitor DPI aware (v2 where the
// system has it, else v1): windows it creates then stay so for their life,
// and the sizes and positions it reads and sets are the screen's own pixels.
// At its end the thread's awareness is what it was before. Where the system
// has no SetThreadDpiAwarenessContext, it does nothing.
class DpiAwareScope {
public:
    DpiAwareScope();
    ~DpiAwareScope();
    DpiAwareScope(const DpiAwareScope&) = delete;
    DpiAwareScope& operator=(const DpiAwareScope&) = delete;
    // Whether the thread is per-monitor aware meanwhile.
    bool Active() const { return previous_ != nullptr; }

private:
    HANDLE previous_ = nullptr; // the thread's awareness context before
};

// The effective DPI of the monitor (GetDpiForMonitor), queried in a
// per-monitor aware context so that it is not virtualised to 96; the
// system's DPI where the system cannot tell.
int MonitorDpi(HMONITOR monitor);

// The DPI the window is drawn at (GetDpiForWindow), else its monitor's.
int WindowDpi(HWND window);

} // namespace plat::win32
