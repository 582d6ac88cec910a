#pragma once
// plugin.ini: where it lives, and the loading and saving of the user settings
// (into and from a settings store) and of the viewer's placement.
#include <string>

#include "platform/types.h"

namespace cantix {

class TSettings;

// Where the plug-in's settings are kept: the section (the module's
// description) of the file beside the plug-in's library.
struct PluginIni {
    std::string Section;
    std::string Directory; // ends in a backslash; empty when the library's name is unknown
    std::string Path;      // Directory + "plugin.ini"
};

// The directory of the library file (the module file name up to and including
// its last backslash) and plugin.ini in it. False, with directory and path
// left as they were, when the module's file name cannot be had.
bool LocatePluginIni(plat::ModuleHandle module, std::string& directory, std::string& path);

// Reads every user setting into the store (missing keys give the defaults,
// values are clamped to the settings' ranges); or only those the dialog
// shows.
enum class WhichSettings { All, ShownByDialog };
void LoadSettings(const PluginIni& ini, TSettings& values,
                  WhichSettings which = WhichSettings::All);
// Writes every user setting of the store, in file order.
void SaveSettings(const PluginIni& ini, const TSettings& values);

// The placement values read from a file, which may hold any 32-bit number,
// within the ranges of a form (plat::FormBoundsWithinLimits): a position
// within +-MaxFormPosition, a width or height from 0 to MaxFormSize's.
int ClampedPosition(int value);
int ClampedWidth(int value);
int ClampedHeight(int value);

// The viewer's placement as plugin.ini keeps it, in 96-DPI units (the viewer
// converts to and from its monitor's pixels); the initial values are those
// of missing keys.
struct TPlacement {
    // The viewer's smallest window, which is also its size at a first start,
    // and the remembered size of the visualisation's window then.
    static constexpr int MinWidth = 275, MinHeight = 116;
    static constexpr int FirstVisWidth = 325, FirstVisHeight = 261;

    bool Docked = false;                      // DockFlag
    int Left = 100, Top = 100;                // the windowed position, at 96 DPI
    int Width = MinWidth, Height = MinHeight; // Width, Height
    int VisWidth = FirstVisWidth;             // VisWidth
    int VisHeight = FirstVisHeight;           // VisHeight
    bool FullScreen = false;                  // FullScreen
    bool operator==(const TPlacement&) const = default;
};

// A docked viewer's position is stored as an offset from the host window's
// top-left corner, so both take the host window's rectangle.
TPlacement LoadPlacement(const PluginIni& ini, const plat::Rect& host);
void SavePlacement(const PluginIni& ini, const plat::Rect& host, const TPlacement& placement);

} // namespace cantix
