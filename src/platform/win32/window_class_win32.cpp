// Implements: the registration of the backend's own window classes and the
// hand-over of a window that another thread must close (window_proc.h).
#include <cstdio>
#include <stdexcept>

#include "platform/win32/own_module.h"
#include "platform/win32/window_proc.h"

namespace plat::win32 {

LONG_PTR SystemDefaultProc() {
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    return reinterpret_cast<LONG_PTR>(
        user32 ? reinterpret_cast<void*>(GetProcAddress(user32, "DefWindowProcA")) : nullptr);
}

void OwnWindowClass::Acquire() {
    if (users_++ > 0) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style_;
    wc.lpfnWndProc = proc_;
    wc.hInstance = OwnModule();
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    for (int n = 0; n < 256; ++n) {
        char name[64];
        if (n == 0)
            std::snprintf(name, sizeof name, "%s", base_);
        else
            std::snprintf(name, sizeof name, "%s.%d", base_, n);
        wc.lpszClassName = name;
        if (RegisterClassExA(&wc)) {
            name_ = name;
            return;
        }
        if (GetLastError() != ERROR_CLASS_ALREADY_EXISTS) break;
        // Left behind by an earlier image of this library: replace it when
        // no window holds it any more, else try the next name.
        if (UnregisterClassA(wc.lpszClassName, wc.hInstance) && RegisterClassExA(&wc)) {
            name_ = name;
            return;
        }
    }
    --users_;
    throw std::runtime_error(std::string("Cannot register the window class ") + base_);
}

void OwnWindowClass::Release(HWND lastWindow) {
    if (--users_ != 0) return;
    if (UnregisterClassA(name_.c_str(), OwnModule())) return;
    // Windows of the class still live on another thread: the class itself
    // must not point into this image either.
    if (lastWindow)
        if (const LONG_PTR system = SystemDefaultProc())
            SetClassLongPtrA(lastWindow, GCLP_WNDPROC, system);
}

void AbandonWindow(HWND hwnd) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    if (const LONG_PTR system = SystemDefaultProc()) SetWindowLongPtrA(hwnd, GWLP_WNDPROC, system);
    ShowWindowAsync(hwnd, SW_HIDE);
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
}

} // namespace plat::win32
