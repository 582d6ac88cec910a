#pragma once
// The header of a 24-bit top-down DIB, the layout of plat::Bitmap24.
#include <windows.h>

namespace plat::win32 {

inline BITMAPINFO TopDownDib24(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // negative: row 0 is the top row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

} // namespace plat::win32
