#include "host/plugin.h"

#include "cantix_version.h"
#include "host/host_messages.h"
#include "platform/errors.h"
#include "platform/library.h"
#include "platform/text.h"
#include "platform/window.h"

namespace cantix {

namespace {

std::unique_ptr<Plugin> instance;

extern "C" {
PluginModule* CANTIX_CDECL ModuleByIndexC(int index) {
    return ModuleByIndex(index);
}

void CANTIX_CDECL ConfigC(PluginModule* module) {
    plat::Guarded([&] {
        if (instance && module) instance->Config(*module);
    });
}

int CANTIX_CDECL InitC(PluginModule* module) {
    int result = 0;
    // A failed start has shown its error box; the host learns of it too.
    const bool done = plat::Guarded([&] {
        if (!instance) LibraryStart();
        if (module) result = instance->Init(*module);
    });
    return done ? result : 1;
}

int CANTIX_CDECL RenderC(PluginModule* module) {
    plat::Guarded([&] {
        if (instance && module) instance->Render(*module);
    });
    return 0;
}

void CANTIX_CDECL QuitC(PluginModule* module) {
    plat::Guarded([&] {
        if (instance && module) instance->Quit(*module);
    });
}
}

PluginHeader header = {0x101, ProductName, &ModuleByIndexC};

PluginModule module = {
    "Cantorama", 0, 0,  0,  0,        1,      1, // latency and delay until Init asks for others
    2,           1, {}, {}, &ConfigC, &InitC, &RenderC, &QuitC, nullptr,
};

} // namespace

PluginHeader& Header() {
    return header;
}
PluginModule& Module() {
    return module;
}

PluginModule* ModuleByIndex(int index) {
    return index == 0 ? &module : nullptr;
}

void LibraryStart() {
    if (instance) return;
    // The application object needs no initialisation on this platform layer.
    instance = std::make_unique<Plugin>();
    // Unloading the library destroys the forms, so no window or timer outlives it.
    plat::OnLibraryDetach(&LibraryUnload);
}

void LibraryUnload() {
    instance.reset();
    plat::TextEngine::ReleaseShared();
}

Plugin* Instance() {
    return instance.get();
}

Plugin::Plugin() {
    // Each form gets the store it reads and its link up at construction.
    Form1 = std::make_unique<TForm1>(State, Settings, ViewerLink);
    ConfigForm = std::make_unique<TConfigForm>(ConfigLink, Settings);
    EditForm = std::make_unique<TEditForm>();
    Maker = std::make_unique<TLyricMaker>(State, *EditForm, Settings, EditorLink);
    Online = std::make_unique<TOnlineLookup>(Settings, OnlineLink);
}

Plugin::~Plugin() {
    // The forms go in reverse order of creation; a running timer dies with
    // its window. A request still in flight is dropped, never waited for.
    Finder.reset();
    Online.reset();
    Maker.reset();
    EditForm.reset();
    ConfigForm.reset();
    Form1.reset();
}

int Plugin::Init(PluginModule& m) {
    State.WinampWindow = static_cast<plat::WindowHandle>(m.ParentWindow);
    Form1->RereadHostRect();
    Form1->SetExStyle(plat::WsExToolWindow);
    const PluginIni ini = LocateIni(m);
    Form1->ApplyPlacement(LoadPlacement(ini, State.WinampRect));
    ConfigForm->Load(ini);
    Form1->HideAllWaves();
    SetHostLatency();
    if (Settings.StayOnTop()) Form1->SetTopmost(true);
    EditForm->SelectLanguage("uk");
    if (Form1->Docked) Form1->UpdateDockEdges();
    Form1->ApplyLyricColor();
    Form1->EnterStoredScreenMode();
    Form1->StartPollTimer();
    Form1->BringToForeground();
    State.CurrentLyric.Lines.Clear();
    State.CurrentLyric.Lines.SetSorted(true);
    State.CurrentLyric.Artist.clear();
    State.CurrentLyric.Title.clear();
    State.CurrentLyric.By.clear();
    State.CurrentLyric.Language = "uk";
    State.PluginActive = true;
    return 0;
}

void Plugin::Quit(PluginModule& m) {
    const PluginIni ini = LocateIni(m);
    SavePlacement(ini, State.WinampRect, Form1->Placement());
    SaveSettings(ini, Settings);
    Form1->StopTimer(100);
    // The Desktop style is not kept from one start to the next: the desktop
    // lyric goes with the plug-in.
    if (Form1->Desktop1.Checked()) Form1->Windowed1Click();
    // The network is never waited for: a request in flight is cancelled.
    Online->Drop();
    State.PluginActive = false;
    plat::ApplicationTerminate();
}

void Plugin::Config(PluginModule& m) {
    if (State.PluginActive) return;
    // A second dialog over a store of its own for the occasion; the live
    // ones are left alone, and the selection in its list of sets is not
    // acted on.
    TSettings values;
    auto dialog = std::make_unique<TConfigForm>(ConfigLink, values);
    const PluginIni ini = LocateIni(m);
    dialog->Load(ini);
    if (dialog->ShowModal() == 1) SaveSettings(ini, values);
}

void Plugin::OnConfigure() {
    ConfigForm->ConfigureLive(LocateIni(Module()));
}

void Plugin::OnFindOnline() {
    if (!Finder) Finder = std::make_unique<TLyricFinder>(Settings, OnlineLink);
    Finder->OnFindOnline();
}

void Plugin::SetHostLatency() {
    PluginModule& m = Module();
    m.LatencyMs = LatencyForPerformance(Settings.VisPerform());
    m.DelayMs = m.LatencyMs;
}

PluginIni Plugin::LocateIni(const PluginModule& m) {
    LocatePluginIni(m.Instance, State.PluginDirectory, State.PluginIniPath);
    return {m.Description ? m.Description : "", State.PluginDirectory, State.PluginIniPath};
}

} // namespace cantix

extern "C" cantix::PluginHeader* CANTIX_CDECL winampVisGetHeader() {
    // On Win32 library start runs here rather than under the loader lock.
    plat::Guarded([] { cantix::LibraryStart(); });
    return &cantix::Header();
}
