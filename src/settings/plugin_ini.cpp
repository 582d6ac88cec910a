/*
 * Finds plugin.ini beside the library and carries the user settings and the viewer's placement
 * between it and memory. The settings functions walk the UserSettings() table and leave each value
 * to LoadSetting and SaveSetting, while the placement functions use PlacementFile for fixed keys
 * in the same section. Numbers read for the placement are brought into a form's range; saving
 * writes them as they are handed in.
 */
#include "settings/plugin_ini.h"

#include <algorithm>
#include <climits>

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "settings/user_settings.h"

namespace cantix {

namespace {
// The placement keys of plugin.ini's section, in one run over the file.
class PlacementFile {
public:
    explicit PlacementFile(const PluginIni& ini) : section_(ini.Section), file_(ini.Path) {}
    int Read(const char* key, int def) { return file_.ReadInt(section_, key, def); }
    int ReadPosition(const char* key, int def) { return ClampedPosition(Read(key, def)); }
    void Write(const char* key, int value) {
        file_.WriteString(section_, key, std::to_string(value));
    }

private:
    // Refers into the PluginIni given to the constructor, so that object must outlive this one.
    const std::string& section_;
    plat::ProfileFile file_;
};

// a - b without overflow, whatever the host window reports.
int Difference(int a, int b) {
    const long long d = static_cast<long long>(a) - b;
    // INT_MAX - (-1) is 2147483648 in long long, one past the int range, and comes back as
    // 2147483647.
    return static_cast<int>(std::clamp<long long>(d, INT_MIN, INT_MAX));
}
} // namespace

int ClampedPosition(int value) {
    return std::clamp(value, -plat::MaxFormPosition, plat::MaxFormPosition);
}

int ClampedWidth(int value) {
    return std::clamp(value, 0, plat::MaxFormSize().Width);
}

int ClampedHeight(int value) {
    return std::clamp(value, 0, plat::MaxFormSize().Height);
}

bool LocatePluginIni(plat::ModuleHandle module, std::string& directory, std::string& path) {
    const std::string name = plat::ModuleFileName(module);
    if (name.empty()) return false;
    const auto slash = name.find_last_of('\\');
    // The backslash stays, so the file name can be appended directly. A module name without one
    // gives a relative path, plain plugin.ini.
    directory = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    path = directory + "plugin.ini";
    return true;
}

void LoadSettings(const PluginIni& ini, TSettings& values, WhichSettings which) {
    plat::ProfileFile file(ini.Path);
    // Settings skipped here keep the value the store already has; they do not fall back to their
    // defaults.
    for (const UserSetting& s : UserSettings())
        if (which == WhichSettings::All || s.ShownByDialog())
            LoadSetting(s, values, file, ini.Section, s.Key());
}

void SaveSettings(const PluginIni& ini, const TSettings& values) {
    plat::ProfileFile file(ini.Path);
    for (const UserSetting& s : UserSettings())
        SaveSetting(s, values, file, ini.Section, s.Key());
}

TPlacement LoadPlacement(const PluginIni& ini, const plat::Rect& host) {
    PlacementFile file(ini);
    TPlacement p; // its initial values are the defaults of missing keys
    // Read first, because it decides whether the two position keys hold offsets or plain
    // coordinates.
    p.Docked = file.Read("DockFlag", p.Docked) != 0;
    if (p.Docked) {
        // Without stored offsets a docked viewer sits one host height above the host.
        p.Left = ClampedPosition(Difference(host.Left, file.ReadPosition("ScreenPosX", 0)));
        // With the host's top at 300 and its bottom at 416, the default offset is 116 and the
        // viewer's top 184.
        p.Top = ClampedPosition(
            Difference(host.Top, file.ReadPosition("ScreenPosY", host.Bottom - host.Top)));
    } else {
        p.Left = file.ReadPosition("ScreenPosX", p.Left);
        p.Top = file.ReadPosition("ScreenPosY", p.Top);
    }
    p.Width = ClampedWidth(file.Read("Width", p.Width));
    p.Height = ClampedHeight(file.Read("Height", p.Height));
    p.VisWidth = ClampedWidth(file.Read("VisWidth", p.VisWidth));
    p.VisHeight = ClampedHeight(file.Read("VisHeight", p.VisHeight));
    p.FullScreen = file.Read("FullScreen", p.FullScreen) != 0;
    return p;
}

void SavePlacement(const PluginIni& ini, const plat::Rect& host, const TPlacement& p) {
    PlacementFile file(ini);
    file.Write("DockFlag", p.Docked ? 1 : 0);
    if (p.Docked) {
        // The offset is host minus viewer, so the same subtraction undoes it at loading: 500 and
        // 380 store 120, and 500 - 120 is 380 again.
        file.Write("ScreenPosX", Difference(host.Left, p.Left));
        file.Write("ScreenPosY", Difference(host.Top, p.Top));
    } else {
        file.Write("ScreenPosX", p.Left);
        file.Write("ScreenPosY", p.Top);
    }
    file.Write("Width", p.Width);
    file.Write("Height", p.Height);
    file.Write("VisWidth", p.VisWidth);
    file.Write("VisHeight", p.VisHeight);
    file.Write("FullScreen", p.FullScreen ? 1 : 0);
}

} // namespace cantix
