#include "settings/plugin_ini.h"

#include <algorithm>
#include <climits>

#include "platform/files.h"
#include "platform/profile.h"
#include "settings/user_settings.h"

namespace cantix {

namespace {
void WriteInt(const PluginIni& ini, const char* key, int value) {
    plat::ProfileWriteString(ini.Section, key, std::to_string(value), ini.Path);
}

int ReadInt(const PluginIni& ini, const char* key, int def) {
    return plat::ProfileReadInt(ini.Section, key, def, ini.Path);
}

// a - b without overflow: a damaged file may hold any 32-bit offset.
int Difference(int a, int b) {
    const long long d = static_cast<long long>(a) - b;
    return static_cast<int>(std::clamp<long long>(d, INT_MIN, INT_MAX));
}
} // namespace

bool LocatePluginIni(plat::ModuleHandle module, std::string& directory, std::string& path) {
    const std::string name = plat::ModuleFileName(module);
    if (name.empty()) return false;
    const auto slash = name.find_last_of('\\');
    directory = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    path = directory + "plugin.ini";
    return true;
}

void LoadSettings(const PluginIni& ini, TSettings& values) {
    for (const UserSetting& s : UserSettings())
        LoadSetting(s, values, ini.Path, ini.Section, s.Key());
}

void SaveSettings(const PluginIni& ini, const TSettings& values) {
    for (const UserSetting& s : UserSettings())
        SaveSetting(s, values, ini.Path, ini.Section, s.Key());
}

TPlacement LoadPlacement(const PluginIni& ini, const plat::Rect& host) {
    TPlacement p; // its initial values are the defaults of missing keys
    p.Docked = ReadInt(ini, "DockFlag", p.Docked) != 0;
    if (p.Docked) {
        // Without stored offsets a docked viewer sits one host height above the host.
        p.Left = Difference(host.Left, ReadInt(ini, "ScreenPosX", 0));
        p.Top = Difference(host.Top, ReadInt(ini, "ScreenPosY", host.Bottom - host.Top));
    } else {
        p.Left = ReadInt(ini, "ScreenPosX", p.Left);
        p.Top = ReadInt(ini, "ScreenPosY", p.Top);
    }
    p.Width = ReadInt(ini, "Width", p.Width);
    p.Height = ReadInt(ini, "Height", p.Height);
    p.VisWidth = ReadInt(ini, "VisWidth", p.VisWidth);
    p.VisHeight = ReadInt(ini, "VisHeight", p.VisHeight);
    p.FullScreen = ReadInt(ini, "FullScreen", p.FullScreen) != 0;
    return p;
}

void SavePlacement(const PluginIni& ini, const plat::Rect& host, const TPlacement& p) {
    WriteInt(ini, "DockFlag", p.Docked ? 1 : 0);
    if (p.Docked) {
        WriteInt(ini, "ScreenPosX", Difference(host.Left, p.Left));
        WriteInt(ini, "ScreenPosY", Difference(host.Top, p.Top));
    } else {
        WriteInt(ini, "ScreenPosX", p.Left);
        WriteInt(ini, "ScreenPosY", p.Top);
    }
    WriteInt(ini, "Width", p.Width);
    WriteInt(ini, "Height", p.Height);
    WriteInt(ini, "VisWidth", p.VisWidth);
    WriteInt(ini, "VisHeight", p.VisHeight);
    WriteInt(ini, "FullScreen", p.FullScreen ? 1 : 0);
}

} // namespace cantix
