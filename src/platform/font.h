#pragma once
// A font as the plug-in names it: face name, size in points, colour and style.
#include <string>

#include "platform/types.h"

namespace plat {

// Style bits, as plugin.ini stores them: bold 1, italic 2, underline 4, strikeout 8.
enum FontStyleBits : int {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};

struct FontSpec {
    std::string Name = "MS Sans Serif";
    int Size = 8; // points
    Color FontColor = 0;
    int Style = 0; // FontStyleBits, low four bits only
    // The resolution the points are taken at: a window's own on a monitor of
    // its own DPI; 0 for the screen's (the system's; 96 in the simulation).
    int Dpi = 0;
    bool operator==(const FontSpec&) const = default;
};

} // namespace plat
