#pragma once
// The window procedure shared by the backend's own window classes: the
// window's Impl comes as the creation parameter, is kept in GWLP_USERDATA
// and learns its handle at WM_NCCREATE and its end at WM_NCDESTROY; every
// other message goes to Impl::Handle inside the one guard, and what it does
// not handle to the default procedure.
#include <windows.h>

#include "platform/errors.h"

namespace plat::win32 {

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
