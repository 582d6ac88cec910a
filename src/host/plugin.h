#pragma once
// The one Plugin object: owns the three forms and all shared state, from
// library start to library unload. The exported entry points reach it.
#include <memory>

#include "core/module_record.h"
#include "core/plugin_state.h"
#include "editor/edit_form.h"
#include "settings/config_form.h"
#include "viewer/form1.h"

namespace cantix {

class Plugin {
public:
    // Library start: the forms are created viewer, dialog, editor, in order.
    Plugin();
    ~Plugin();

    PluginState State;
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TConfigForm> ConfigForm;
    std::unique_ptr<TEditForm> EditForm;

    int Init(PluginModule& module);
    void Quit(PluginModule& module);
    void Config(PluginModule& module);
    int Render(PluginModule& module);

    void PollTimerTick();
    void UpdateSongView();
    bool FindLyricFile();
    void ReadLyricFile();
};

// The static records the host reads.
PluginHeader& Header();
PluginModule& Module();
PluginModule* ModuleByIndex(int index);

// Library start and unload; tests run them around each case.
void LibraryStart();
void LibraryUnload();
// The live instance, or null outside start..unload.
Plugin* Instance();

// Plugin ini persistence (the glue's routines; the module names the section
// and identifies the library file).
void LocatePluginIni(PluginState& state, const PluginModule& module);
void LoadSettings(PluginState& state, const PluginModule& module, TConfigForm& dialog);
void SaveSettings(PluginState& state, const PluginModule& module, const TConfigForm& dialog);
void LoadPlacement(PluginState& state, const PluginModule& module, TForm1& viewer);
void SavePlacement(PluginState& state, const PluginModule& module, const TForm1& viewer);

} // namespace cantix

extern "C" cantix::PluginHeader* CANTIX_CDECL winampVisGetHeader();
