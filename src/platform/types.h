#pragma once
// Plain value types shared by the platform layer and the plug-in. No OS header
// is included here or anywhere above the backends.
#include <cstdint>

namespace plat {

// A colour as 0x00BBGGRR: red in the lowest byte, then green, then blue.
using Color = std::uint32_t;

constexpr Color Rgb(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Color c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(Color c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Color c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

struct Point {
    int X = 0;
    int Y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int Width = 0;
    int Height = 0;
    bool operator==(const Size&) const = default;
};

// Screen or client rectangle; Right and Bottom are exclusive, as on Windows.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const Rect&) const = default;
};

// An OS window handle, opaque to the plug-in (an HWND on Win32, an id of the
// simulated desktop otherwise). 0 is "no window".
using WindowHandle = std::uintptr_t;
// The module handle the host gives the plug-in (HINSTANCE on Win32).
using ModuleHandle = std::uintptr_t;

// Pointer-sized message arguments and result, as SendMessage has them.
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

} // namespace plat
