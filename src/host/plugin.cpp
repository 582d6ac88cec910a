#include "host/plugin.h"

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

PluginHeader header = {0x101, "Cantorama v1.22", &ModuleByIndexC};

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
    // The viewer reads the dialog, created just after it.
    // The close square and the Close command stop the plug-in as the host's
    // Quit does; the Show commands re-decide the song's view.
    Form1 = std::make_unique<TForm1>(
        State, ConfigForm, [this] { SetHostLatency(); }, [this] { Quit(Module()); },
        [this] { UpdateSongView(); });
    ConfigForm = std::make_unique<TConfigForm>(Link);
    EditForm = std::make_unique<TEditForm>();
    Maker = std::make_unique<TLyricMaker>(State, *EditForm, ConfigForm, EditorLink);
    Online = std::make_unique<TOnlineLookup>(ConfigForm, OnlineLink);
    ConnectLyricMaking();
    Form1->ConfigureHook = [this] { OnConfigure(); };
    Form1->TimerProc = [this] { PollTimerTick(); };
    // Frames posted by Render calls of other threads; the latest sound wins.
    Form1->SetPostedProc([this] { RenderFrame(handedOver_.Read().View()); });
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
    State.WinampRect = plat::WindowRect(State.WinampWindow);
    Form1->SetExStyle(plat::WsExToolWindow);
    const PluginIni ini = LocateIni(m);
    Form1->ApplyPlacement(LoadPlacement(ini, State.WinampRect));
    LoadSettings(ini, *ConfigForm);
    Form1->Vis.SetHiddenWaves(ConfigForm->Waves());
    SetHostLatency();
    if (ConfigForm->StayOnTop()) Form1->SetTopmost(true);
    EditForm->ComboBox1.SetItemIndex(6); // "uk"
    if (Form1->Docked) Form1->UpdateDockEdges();
    Form1->ApplyLyricColor();
    Form1->EnterStoredScreenMode();
    Form1->StartTimer(100, 100, Form1->TimerProc);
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
    SaveSettings(ini, *ConfigForm);
    Form1->StopTimer(100);
    // The network is never waited for: a request in flight is cancelled.
    Online->Drop();
    State.PluginActive = false;
    plat::ApplicationTerminate();
}

void Plugin::Config(PluginModule& m) {
    if (State.PluginActive) return;
    // A second dialog for the occasion; the live one is left alone, and the
    // selection in its list of sets is not acted on.
    auto dialog = std::make_unique<TConfigForm>(Link);
    const PluginIni ini = LocateIni(m);
    LoadSettings(ini, *dialog);
    if (dialog->ShowModal() == 1) SaveSettings(ini, *dialog);
}

void Plugin::ConnectLyricMaking() {
    TForm1::TEditingHooks& hooks = Form1->Editing;
    hooks.OnNew = [this] { Maker->OnNew(); };
    hooks.OnOpen = [this] { Maker->OnOpen(); };
    hooks.OnFindOnline = [this] {
        if (!Finder) Finder = std::make_unique<TLyricFinder>(ConfigForm, OnlineLink);
        Finder->OnFindOnline();
    };
    hooks.OnTimeTag = [this] { Maker->OnTimeTag(); };
    hooks.OnEditNextClick = [this] { Maker->OnEditNextClick(); };
    hooks.OnEditLastClick = [this] { Maker->OnEditLastClick(); };
    hooks.ForwardKey = [this](int key) { hostmsg::ForwardKey(State.WinampWindow, key); };
    hooks.JumpTo = [this](int ms) { hostmsg::JumpTo(State.WinampWindow, ms); };
    Form1->ConnectEditingInput();
    // Accepted from any sender; the plug-in never sends it itself.
    Form1->SetMessageHandler(EditorMessage,
                             [this](plat::WParam, plat::LParam) { Maker->OnEditorMessage(); });
}

void Plugin::OnConfigure() {
    ConfigForm->ConfigureLive(LocateIni(Module()));
}

void Plugin::SetHostLatency() {
    PluginModule& m = Module();
    m.LatencyMs = LatencyForPerformance(ConfigForm->VisPerform());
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
