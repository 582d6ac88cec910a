#pragma once
// Small GDI pieces the Win32 backend's files share.
#include <windows.h>

namespace plat::win32 {

// The screen's vertical resolution in dots per inch, 96 when it cannot be read.
inline int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// A memory device context compatible with the screen, for one owner.
struct MemoryDc {
    HDC Dc = CreateCompatibleDC(nullptr);
    MemoryDc() = default;
    ~MemoryDc() {
        if (Dc) DeleteDC(Dc);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
};

} // namespace plat::win32
