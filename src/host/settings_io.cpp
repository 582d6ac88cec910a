// plugin.ini: locating it beside the library, and loading and saving the user
// settings (into and from a configuration dialog) and the window placement.
#include <algorithm>
#include <climits>
#include <string>

#include "host/plugin.h"
#include "platform/files.h"
#include "platform/profile.h"

namespace cantix {

namespace {
// A module without a description gives an empty section name, since a std::string cannot be built
// from a null pointer.
std::string Section(const PluginModule& module) {
    return module.Description ? module.Description : "";
}

// Like ReadInt, this uses the path already held in state, so LocatePluginIni has to run before it.
void WriteInt(PluginState& state, const PluginModule& module, const char* key, int value) {
    plat::ProfileWriteString(Section(module), key, std::to_string(value), state.PluginIniPath);
}

int ReadInt(PluginState& state, const PluginModule& module, const char* key, int def) {
    return plat::ProfileReadInt(Section(module), key, def, state.PluginIniPath);
}

// a - b without overflow: a damaged file may hold any 32-bit offset.
int Difference(int a, int b) {
    // The subtraction is done in 64 bits and then clamped: 100 minus -2147483648 is 2147483748,
    // which becomes 2147483647.
    const long long d = static_cast<long long>(a) - b;
    return static_cast<int>(std::clamp<long long>(d, INT_MIN, INT_MAX));
}
} // namespace

// An empty module name leaves both paths as they were. Otherwise the directory keeps its trailing
// backslash, so the file name can be appended directly: "C:\Plugins\a.dll" gives "C:\Plugins\" and
// "C:\Plugins\plugin.ini".
void LocatePluginIni(PluginState& state, const PluginModule& module) {
    const std::string name = plat::ModuleFileName(module.Instance);
    if (name.empty()) return;
    const auto slash = name.find_last_of('\\');
    state.PluginDirectory = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    state.PluginIniPath = state.PluginDirectory + "plugin.ini";
}

void LoadSettings(PluginState& state, const PluginModule& module, TConfigForm& dialog) {
    LocatePluginIni(state, module);
    // Needs PluginDirectory, which the call above has just set.
    dialog.ReadSetList(state.PluginDirectory);
    const std::string section = Section(module);
    // The setters clamp to the controls' ranges, keep only the four style bits
    // of a font style, and mirror the two text backgrounds into their samples.
    for (const SettingEntry& e : UserSettings()) {
        // The entry's kind picks both the setter and the default that stands in for a missing key.
        if (e.Kind == SettingKind::Text) {
            e.SetText(dialog,
                      plat::ProfileReadString(section, e.Key, e.TextDefault, state.PluginIniPath));
        } else {
            e.SetInt(dialog, plat::ProfileReadInt(section, e.Key, e.Default, state.PluginIniPath));
        }
    }
}

// Walks the same UserSettings() table as LoadSettings, so one entry there covers both directions
// and the keys cannot drift apart.
void SaveSettings(PluginState& state, const PluginModule& module, const TConfigForm& dialog) {
    LocatePluginIni(state, module);
    const std::string section = Section(module);
    for (const SettingEntry& e : UserSettings()) {
        const std::string value =
            e.Kind == SettingKind::Text ? e.GetText(dialog) : std::to_string(e.GetInt(dialog));
        plat::ProfileWriteString(section, e.Key, value, state.PluginIniPath);
    }
}

// The caller must have filled state.WinampRect, because a docked position is worked out from it.
// DockFlag is read first, as it decides what the two ScreenPos values mean.
void LoadPlacement(PluginState& state, const PluginModule& module, TForm1& viewer) {
    LocatePluginIni(state, module);
    viewer.Docked = ReadInt(state, module, "DockFlag", 0) != 0;
    const plat::Rect& host = state.WinampRect;
    int left, top;
    if (viewer.Docked) {
        // A docked viewer's position is stored as an offset from the host's corner.
        left = Difference(host.Left, ReadInt(state, module, "ScreenPosX", 0));
        // The default offset is the host's own height. With a host from 300 to 416 it is 116, so
        // top becomes 184 and a viewer of the default height 116 ends exactly at the host's upper
        // edge.
        top = Difference(host.Top, ReadInt(state, module, "ScreenPosY", host.Bottom - host.Top));
    } else {
        left = ReadInt(state, module, "ScreenPosX", 100);
        top = ReadInt(state, module, "ScreenPosY", 100);
    }
    const int width = ReadInt(state, module, "Width", 275);
    const int height = ReadInt(state, module, "Height", 116);
    viewer.SetBounds(viewer.Left(), viewer.Top(), width, height);
    viewer.VisWidth = ReadInt(state, module, "VisWidth", 325);
    viewer.VisHeight = ReadInt(state, module, "VisHeight", 261);
    // Only recorded here; this function does not itself switch to full screen.
    viewer.FullScreenStored = ReadInt(state, module, "FullScreen", 0) != 0;
    viewer.SetBounds(left, top, width, height);
}

void SavePlacement(PluginState& state, const PluginModule& module, const TForm1& viewer) {
    LocatePluginIni(state, module);
    WriteInt(state, module, "DockFlag", viewer.Docked ? 1 : 0);
    const bool fullScreen = viewer.FullScreen1.Checked;
    // In full screen the window's present corner is not the user's chosen one, so the corner
    // remembered from before the switch is stored.
    const int left = fullScreen ? viewer.PosBeforeFullScreen.X : viewer.Left();
    const int top = fullScreen ? viewer.PosBeforeFullScreen.Y : viewer.Top();
    if (viewer.Docked) {
        // Host minus viewer, the sign LoadPlacement undoes: a host at 500 and a viewer at 225
        // store 275, and with the host at 600 next time the viewer loads at 325.
        WriteInt(state, module, "ScreenPosX", Difference(state.WinampRect.Left, left));
        WriteInt(state, module, "ScreenPosY", Difference(state.WinampRect.Top, top));
    } else {
        WriteInt(state, module, "ScreenPosX", left);
        WriteInt(state, module, "ScreenPosY", top);
    }
    WriteInt(state, module, "Width", viewer.Width());
    WriteInt(state, module, "Height", viewer.Height());
    WriteInt(state, module, "VisWidth", viewer.VisWidth);
    WriteInt(state, module, "VisHeight", viewer.VisHeight);
    WriteInt(state, module, "FullScreen", fullScreen ? 1 : 0);
}

} // namespace cantix
