#pragma once
// What the backend's own window classes share: the class's registration
// while its windows live, the hand-over of a window another thread must
// close, and the window procedure. The
// window's Impl comes as the creation parameter, is kept in GWLP_USERDATA
// and learns its handle at WM_NCCREATE and its end at WM_NCDESTROY; every
// other message goes to Impl::Handle inside the one guard, and what it does
// not handle to the default procedure.
#include <windows.h>

#include <string>

#include "platform/errors.h"

namespace plat::win32 {

// The system's default window procedure as user32 exports it. Taken from
// user32 itself rather than through an import stub of this image, since it
// stays in use after this image is unloaded.
LONG_PTR SystemDefaultProc();

// A window class of this library, registered while at least one of its
// windows exists and removed with the last one: Windows keeps a library's
// classes after the library is unloaded, and a later load would otherwise
// find a stale class whose procedure points into the old image. A class that
// cannot be removed (its windows live on another thread) keeps its name; the
// next load registers under the next free name.
class OwnWindowClass {
public:
    OwnWindowClass(const char* baseName, UINT style, WNDPROC proc)
        : base_(baseName), style_(style), proc_(proc) {}
    // Counts one more window; registers the class for the first. Throws when
    // no name can be had.
    void Acquire();
    // Counts one window less; removes the class after the last. lastWindow is
    // a window of the class left alive on another thread: when the class
    // cannot be removed, its procedure is handed to the system.
    void Release(HWND lastWindow);
    const char* Name() const { return name_.c_str(); }

private:
    const char* base_;
    UINT style_;
    WNDPROC proc_;
    int users_ = 0;
    std::string name_;
};

// Hands a window that this thread cannot destroy to the system: its own
// thread closes it at the posted WM_CLOSE with the default procedure. Nothing
// here waits for that thread (the library may be unloading under the loader
// lock while the thread waits for us), and after this no message of the
// window runs code of this image.
void AbandonWindow(HWND hwnd);

template <class Impl>
LRESULT CALLBACK ImplWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* impl = static_cast<Impl*>(create->lpCreateParams);
        impl->Hwnd = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl));
    }
    auto* impl = reinterpret_cast<Impl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        if (impl) impl->Hwnd = nullptr;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    if (impl) {
        LRESULT result = 0;
        bool handled = false;
        Guarded([&] { handled = impl->Handle(message, wParam, lParam, result); });
        if (handled) return result;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace plat::win32
