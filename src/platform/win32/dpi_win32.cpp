// Implements: the thread's per-monitor DPI awareness around the plug-in's
// window work, and the DPI of a monitor and of a window, through functions
// looked up at run time.
#include "platform/win32/dpi_win32.h"

#include <string>

#include "platform/win32/gdi.h"

namespace plat::win32 {

namespace {

// The awareness contexts as user32 names them: per-monitor v2, then v1.
const HANDLE PerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4));
const HANDLE PerMonitorAware = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-3));

using SetThreadContextFn = HANDLE(WINAPI*)(HANDLE);
using DpiForWindowFn = UINT(WINAPI*)(HWND);
using DpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int EffectiveDpi = 0; // MDT_EFFECTIVE_DPI

template <class Fn> Fn User32Function(const char* name) {
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                  : nullptr;
}

SetThreadContextFn SetThreadContext() {
    static const SetThreadContextFn fn =
        User32Function<SetThreadContextFn>("SetThreadDpiAwarenessContext");
    return fn;
}

// shcore.dll from the system folder only (never a file of that name beside
// the host), loaded once and kept for the process.
DpiForMonitorFn DpiForMonitor() {
    static const DpiForMonitorFn fn = [] {
        HMODULE shcore = GetModuleHandleA("shcore.dll");
        if (!shcore) {
            char folder[MAX_PATH];
            const UINT n = GetSystemDirectoryA(folder, MAX_PATH);
            if (n == 0 || n >= MAX_PATH) return static_cast<DpiForMonitorFn>(nullptr);
            shcore = LoadLibraryA((std::string(folder, n) + "\\shcore.dll").c_str());
        }
        return shcore ? reinterpret_cast<DpiForMonitorFn>(
                            reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    return fn;
}

} // namespace

DpiAwareScope::DpiAwareScope() {
    if (const SetThreadContextFn set = SetThreadContext()) {
        previous_ = set(PerMonitorAwareV2);
        if (!previous_) previous_ = set(PerMonitorAware);
    }
}

DpiAwareScope::~DpiAwareScope() {
    if (previous_) SetThreadContext()(previous_);
}

int MonitorDpi(HMONITOR monitor) {
    if (const DpiForMonitorFn get = DpiForMonitor(); get && monitor) {
        const DpiAwareScope aware;
        UINT x = 0, y = 0;
        if (SUCCEEDED(get(monitor, EffectiveDpi, &x, &y)) && y > 0) return static_cast<int>(y);
    }
    return ScreenDpi();
}

int WindowDpi(HWND window) {
    static const DpiForWindowFn get = User32Function<DpiForWindowFn>("GetDpiForWindow");
    if (get && window)
        if (const UINT dpi = get(window); dpi > 0) return static_cast<int>(dpi);
    return MonitorDpi(window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST) : nullptr);
}

} // namespace plat::win32
