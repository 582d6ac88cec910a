#include "settings/plugin_ini.h"

#include <algorithm>
#include <climits>

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "settings/config_form.h"
#include "settings/user_settings.h"

namespace cantix {

namespace {
void WriteInt(const PluginIni& ini, const char* key, int value) {
    plat::ProfileWriteString(ini.Section, key, std::to_string(value), ini.Path);
}

int ReadInt(const PluginIni& ini, const char* key, int def) {
    return plat::ProfileReadInt(ini.Section, key, def, ini.Path);
}

int ReadPosition(const PluginIni& ini, const char* key, int def) {
    return ClampedPosition(ReadInt(ini, key, def));
}

// a - b without overflow, whatever the host window reports.
int Difference(int a, int b) {
    const long long d = static_cast<long long>(a) - b;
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
    directory = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    path = directory + "plugin.ini";
    return true;
}

void LoadSettings(const PluginIni& ini, TConfigForm& dialog) {
    dialog.ReadSetList(ini.Directory);
    for (const UserSetting& s : UserSettings())
        LoadSetting(s, dialog, ini.Path, ini.Section, s.Key());
}

void SaveSettings(const PluginIni& ini, const TConfigForm& dialog) {
    for (const UserSetting& s : UserSettings())
        SaveSetting(s, dialog, ini.Path, ini.Section, s.Key());
}

TPlacement LoadPlacement(const PluginIni& ini, const plat::Rect& host) {
    TPlacement p; // its initial values are the defaults of missing keys
    p.Docked = ReadInt(ini, "DockFlag", p.Docked) != 0;
    if (p.Docked) {
        // Without stored offsets a docked viewer sits one host height above the host.
        p.Left = ClampedPosition(Difference(host.Left, ReadPosition(ini, "ScreenPosX", 0)));
        p.Top = ClampedPosition(
            Difference(host.Top, ReadPosition(ini, "ScreenPosY", host.Bottom - host.Top)));
    } else {
        p.Left = ReadPosition(ini, "ScreenPosX", p.Left);
        p.Top = ReadPosition(ini, "ScreenPosY", p.Top);
    }
    p.Width = ClampedWidth(ReadInt(ini, "Width", p.Width));
    p.Height = ClampedHeight(ReadInt(ini, "Height", p.Height));
    p.VisWidth = ClampedWidth(ReadInt(ini, "VisWidth", p.VisWidth));
    p.VisHeight = ClampedHeight(ReadInt(ini, "VisHeight", p.VisHeight));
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
