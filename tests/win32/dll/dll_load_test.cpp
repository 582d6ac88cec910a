// Loads the built plug-in library the way the host does and drives it through
// its exported header: header and module lookup, Init with a real host window
// answering the host's messages, the poll timer running in the message loop,
// Quit and unload, and the settings file written beside the library. A second
// part reads the library's file and checks what it exports and imports.
//
// This program links nothing of the plug-in: it sees the library only as the
// host does. Its first argument is the path of the built library.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "win32/file_properties.h"
#include "win32/input.h"

namespace {

std::string builtLibrary; // argv[1]
std::string versionFile;  // the repository's VERSION

// --- the host's records ---------------------------------------------------------

struct VisModule;
extern "C" {
typedef VisModule*(__cdecl* GetModuleFn)(int index);
typedef void(__cdecl* ModuleVoidFn)(VisModule* module);
typedef int(__cdecl* ModuleIntFn)(VisModule* module);
typedef struct VisHeader*(__cdecl* GetHeaderFn)();
}

struct VisHeader {
    int Version;
    char* Description;
    GetModuleFn GetModule;
};

struct VisModule {
    char* Description;
    HWND Parent;
    HINSTANCE Instance;
    int SampleRate;
    int Channels;
    int LatencyMs;
    int DelayMs;
    int SpectrumChannels;
    int WaveformChannels;
    unsigned char SpectrumData[2][576];
    unsigned char WaveformData[2][576];
    ModuleVoidFn Config;
    ModuleIntFn Init;
    ModuleIntFn Render;
    ModuleVoidFn Quit;
    void* UserData;
};

static_assert(sizeof(VisHeader) == 12);
static_assert(offsetof(VisModule, Parent) == 4);
static_assert(offsetof(VisModule, LatencyMs) == 20);
static_assert(offsetof(VisModule, DelayMs) == 24);
static_assert(offsetof(VisModule, SpectrumData) == 36);
static_assert(offsetof(VisModule, WaveformData) == 1188);
static_assert(offsetof(VisModule, Config) == 2340);
static_assert(offsetof(VisModule, Quit) == 2352);
static_assert(offsetof(VisModule, UserData) == 2356);
static_assert(sizeof(VisModule) == 2360);

// The 51 keys the plug-in keeps in its section.
const std::vector<std::string> SettingsKeys = {
    "Font1Size",     "Font2Size",      "Font1Name",      "Font2Name",
    "Font1Color",    "Font2Color",     "Font1Style",     "Font2Style",
    "AdjustSpecial", "AdjustLineH",    "Centered",       "Mode",
    "LineHeight",    "Attraction",     "Shape2Color",    "Shape3Color",
    "LyricsPath",    "StayOnTop",      "EditAfterTT",    "ShowLyric",
    "VisPerform",    "Shape1Color",    "Shape4Color",    "Shape5Color",
    "Shape6Color",   "StarsColor",     "Complexity",     "Waves",
    "SunSize",       "Activity",       "SpecSize",       "SpecFade",
    "SpecSpeed",     "ShowSun",        "ShowSpec",       "ShowStars",
    "ShowTitle",     "UseSkinSet",     "DockFlag",       "ScreenPosX",
    "ScreenPosY",    "Width",          "Height",         "VisWidth",
    "VisHeight",     "FullScreen",     "ExtendedLyrics", "FindOnline",
    "LyricServer",   "ShowCompanions", "LyricDelay",     "DesktopFontSize",
    "DesktopX",      "DesktopY",       "DesktopLocked"};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Dispatches this thread's messages for about ms milliseconds, calling
// between() after every wait (the host's own rendering, for instance).
template <class Between> void PumpFor(DWORD ms, Between between) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(ms - elapsed, 25),
                                  QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) continue; // Quit's request, looked at separately
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        between();
    }
}

// A scratch directory under the temporary folder, removed at the end.
class ScratchDir {
public:
    ScratchDir() {
        char tmp[MAX_PATH + 1] = {};
        GetTempPathA(MAX_PATH, tmp);
        static int counter = 0;
        dir_ = std::string(tmp) + "cantix-dll-" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(counter++) + "\\";
        CreateDirectoryA(dir_.c_str(), nullptr);
    }
    ~ScratchDir() {
        WIN32_FIND_DATAA found;
        const HANDLE h = FindFirstFileA((dir_ + "*").c_str(), &found);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileA((dir_ + found.cFileName).c_str());
            } while (FindNextFileA(h, &found));
            FindClose(h);
        }
        RemoveDirectoryA(dir_.c_str());
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& Dir() const { return dir_; }

private:
    std::string dir_;
};

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes dir the current directory while it lives.
struct CurrentDirectory {
    char previous[MAX_PATH + 1] = {};
    explicit CurrentDirectory(const std::string& dir) {
        GetCurrentDirectoryA(MAX_PATH, previous);
        SetCurrentDirectoryA(dir.c_str());
    }
    ~CurrentDirectory() { SetCurrentDirectoryA(previous); }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;
};

// --- error boxes ------------------------------------------------------------------

// Watches for message boxes of this process on a thread of its own, records
// their text and closes them, so that a failing plug-in is reported instead
// of waiting for a user forever.
class ErrorBoxWatch {
public:
    ErrorBoxWatch() {
        InitializeCriticalSection(&lock_);
        stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &ErrorBoxWatch::Run, this, 0, nullptr);
    }
    ~ErrorBoxWatch() {
        SetEvent(stop_);
        // The watching thread may be reading a box of this thread, which
        // sends it a message: those are answered while this thread waits. A
        // watch stuck all the same fails the test instead of holding it.
        const DWORD begin = GetTickCount();
        DWORD waited = WAIT_TIMEOUT;
        while (GetTickCount() - begin < 10000) {
            waited = MsgWaitForMultipleObjects(1, &thread_, FALSE, 100, QS_SENDMESSAGE);
            if (waited == WAIT_OBJECT_0) break;
            MSG msg;
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        if (waited != WAIT_OBJECT_0) {
            ADD_FAILURE() << "the error box watch did not stop within 10 s of being told to";
            TerminateThread(thread_, 1);
        }
        CloseHandle(thread_);
        CloseHandle(stop_);
        DeleteCriticalSection(&lock_);
    }
    ErrorBoxWatch(const ErrorBoxWatch&) = delete;
    ErrorBoxWatch& operator=(const ErrorBoxWatch&) = delete;

    std::vector<std::string> Texts() {
        EnterCriticalSection(&lock_);
        std::vector<std::string> copy = texts_;
        LeaveCriticalSection(&lock_);
        return copy;
    }

private:
    static DWORD WINAPI Run(void* self) {
        auto* watch = static_cast<ErrorBoxWatch*>(self);
        while (WaitForSingleObject(watch->stop_, 50) == WAIT_TIMEOUT)
            EnumWindows(&ErrorBoxWatch::Visit, reinterpret_cast<LPARAM>(watch));
        return 0;
    }
    static BOOL CALLBACK Visit(HWND hwnd, LPARAM param) {
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        char cls[32] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        if (pid != GetCurrentProcessId() || std::strcmp(cls, "#32770") != 0 ||
            !IsWindowVisible(hwnd))
            return TRUE;
        char text[1024] = {};
        GetDlgItemTextA(hwnd, 0xFFFF, text, sizeof text); // the box's message text
        auto* watch = reinterpret_cast<ErrorBoxWatch*>(param);
        EnterCriticalSection(&watch->lock_);
        watch->texts_.push_back(text);
        LeaveCriticalSection(&watch->lock_);
        PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
        return TRUE;
    }

    CRITICAL_SECTION lock_;
    HANDLE stop_ = nullptr;
    HANDLE thread_ = nullptr;
    std::vector<std::string> texts_;
};

// --- the host window --------------------------------------------------------------

const char* const SongFile = "C:\\Music\\Cantix Test Song.mp3";
const char* const SongTitle = "Cantix Test Artist - Cantix Test Song";

// The host's main window: answers the plug-in's queries as a playing host
// and counts them by their lParam.
class HostWindow {
public:
    HostWindow() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &HostWindow::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "CantixTestHost";
        RegisterClassA(&wc);
        start_ = GetTickCount();
        hwnd_ = CreateWindowExA(0, wc.lpszClassName, "Host", WS_POPUP, 200, 300, 275, 116, nullptr,
                                nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ShowWindow(hwnd_, SW_SHOWNA);
    }
    ~HostWindow() {
        DestroyWindow(hwnd_);
        UnregisterClassA("CantixTestHost", GetModuleHandleA(nullptr));
    }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    int Queries(int lParam) const {
        const auto it = queries_.find(lParam);
        return it == queries_.end() ? 0 : it->second;
    }
    std::string SkinDirectory = "C:\\Cantix Test Skins\\Base";
    // The playlist entry's title the host answers.
    const char* Title = SongTitle;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* host = reinterpret_cast<HostWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (host && message == WM_USER) return host->Answer(wParam, lParam);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }

    LRESULT Answer(WPARAM wParam, LPARAM lParam) {
        ++queries_[static_cast<int>(lParam)];
        switch (lParam) {
        case 104:
            return 1; // playing
        case 105:
            return wParam == 1 ? 180 : static_cast<LRESULT>(GetTickCount() - start_);
        case 125:
            return 0;
        case 211:
            return reinterpret_cast<LRESULT>(SongFile);
        case 212:
            return reinterpret_cast<LRESULT>(Title);
        case 201: {
            char* buffer = reinterpret_cast<char*>(wParam);
            std::memset(buffer, 0, 261);
            SkinDirectory.copy(buffer, 260);
            return 0;
        }
        default:
            return 0;
        }
    }

    HWND hwnd_ = nullptr;
    DWORD start_ = 0;
    std::map<int, int> queries_;
};

// --- the loaded library -----------------------------------------------------------

// The built library copied under the host's naming into a directory of its
// own, so that its settings file lands beside the copy, whatever it is called.
class LoadedPlugin {
public:
    explicit LoadedPlugin(const ScratchDir& dir) : path_(dir.Dir() + "vis_cantix.dll") {
        if (!CopyFileA(builtLibrary.c_str(), path_.c_str(), FALSE)) return;
        module_ = LoadLibraryA(path_.c_str());
    }
    ~LoadedPlugin() { Unload(); }
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;

    HMODULE Module() const { return module_; }
    const std::string& Path() const { return path_; }
    VisHeader* Header() const {
        auto get = reinterpret_cast<GetHeaderFn>(
            reinterpret_cast<void*>(GetProcAddress(module_, "winampVisGetHeader")));
        return get ? get() : nullptr;
    }
    // The module record, given the host's window and the library's handle
    // as the host fills them in before Init; null when something is missing.
    VisModule* HostedBy(HWND host) const {
        VisHeader* header = Header();
        VisModule* module = header && header->GetModule ? header->GetModule(0) : nullptr;
        if (!module) return nullptr;
        module->Parent = host;
        module->Instance = module_;
        return module;
    }
    void Unload() {
        if (module_) FreeLibrary(module_);
        module_ = nullptr;
    }

private:
    std::string path_;
    HMODULE module_ = nullptr;
};

// The plug-in's own top-level windows on this thread: those whose module
// handle is the plug-in's.
struct WindowSearch {
    HMODULE Plugin;
    std::vector<HWND> Found;
};

BOOL CALLBACK CollectPluginWindow(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    if (reinterpret_cast<HMODULE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE)) == search->Plugin)
        search->Found.push_back(hwnd);
    return TRUE;
}

std::vector<HWND> PluginWindows(HMODULE plugin) {
    WindowSearch search{plugin, {}};
    EnumThreadWindows(GetCurrentThreadId(), &CollectPluginWindow,
                      reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

std::string WindowCaption(HWND hwnd) {
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

std::string ClassOf(HWND hwnd) {
    char cls[64] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    return cls;
}

const char* const ConfigCaption = "Cantorama Configuration";
const char* const ViewerCaption = "Lyrics";
const char* const EditorCaption = "Lyric Editor";

// The viewer: the plug-in's tool window captioned "Lyrics" (the dialog and the
// lyric editor are tool windows too).
HWND ViewerWindow(HMODULE plugin) {
    for (HWND w : PluginWindows(plugin))
        if ((GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) &&
            WindowCaption(w) == ViewerCaption)
            return w;
    return nullptr;
}

// --- a user in the configuration dialog -------------------------------------------

// What the user of the configuration dialog sees and does. It acts from a
// thread timer, which the dialog's modal loop dispatches on this thread.
// The first child of that class and caption (any caption when null) whose
// style has the given bits.
struct ChildLook {
    const char *Cls, *Caption;
    LONG Style;
    HWND Found;
};
BOOL CALLBACK MatchChild(HWND c, LPARAM p) {
    auto& l = *reinterpret_cast<ChildLook*>(p);
    if (ClassOf(c) == l.Cls && (!l.Caption || WindowCaption(c) == l.Caption) &&
        (GetWindowLongA(c, GWL_STYLE) & l.Style) == l.Style)
        l.Found = c;
    return !l.Found;
}
HWND ChildWindow(HWND parent, const char* cls, const char* caption, LONG style = 0) {
    ChildLook look{cls, caption, style, nullptr};
    EnumChildWindows(parent, &MatchChild, reinterpret_cast<LPARAM>(&look));
    return look.Found;
}

// The captions of a tab control's tabs, in order.
std::vector<std::string> TabCaptions(HWND tabs) {
    std::vector<std::string> captions;
    const int count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[64] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        captions.push_back(text);
    }
    return captions;
}

struct DialogUser {
    // What to do: the text typed into the first visible spin box of the tab
    // that shows and Enter and Escape pressed there, then (at the next tick)
    // a click on this button.
    std::string Typed;
    std::string Button = "Ok";
    // What was seen.
    bool Found = false;
    bool ShownAfterKeys = false;
    HWND Clicked = nullptr;
    bool ToolWindow = false;
    RECT Client{};
    std::vector<std::string> Tabs;
    int ActiveTab = -1;
    std::vector<HWND> Children;

    static DialogUser* Current;
    static BOOL CALLBACK Collect(HWND child, LPARAM) {
        Current->Children.push_back(child);
        return TRUE;
    }
    // The shown dialog of that caption on this thread (the live one exists
    // too, hidden).
    static BOOL CALLBACK FindShown(HWND hwnd, LPARAM param) {
        if (IsWindowVisible(hwnd) && WindowCaption(hwnd) == ConfigCaption)
            *reinterpret_cast<HWND*>(param) = hwnd;
        return TRUE;
    }
    static void CALLBACK Act(HWND, UINT, UINT_PTR id, DWORD) {
        DialogUser& u = *Current;
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &DialogUser::FindShown,
                          reinterpret_cast<LPARAM>(&dialog));
        if (!dialog) return;
        if (u.Found) {
            KillTimer(nullptr, id);
            u.ShownAfterKeys = true;
            if (u.Clicked) SendMessageA(u.Clicked, BM_CLICK, 0, 0);
            return;
        }
        u.Found = true;
        u.ToolWindow = (GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
        GetClientRect(dialog, &u.Client);
        EnumChildWindows(dialog, &DialogUser::Collect, 0);
        HWND spin = nullptr, button = nullptr;
        for (HWND c : u.Children) {
            const std::string cls = ClassOf(c);
            if (cls == WC_TABCONTROLA) {
                u.Tabs = TabCaptions(c);
                u.ActiveTab = static_cast<int>(SendMessageA(c, TCM_GETCURSEL, 0, 0));
            }
            if (cls == "Button" && WindowCaption(c) == u.Button) button = c;
        }
        // A spin box is an edit with up-down arrows as its buddy; the first
        // shown in the stacking (which is the tab order) is wanted.
        std::set<HWND> buddies;
        for (HWND c : u.Children)
            if (ClassOf(c) == UPDOWN_CLASSA && IsWindowVisible(c))
                buddies.insert(reinterpret_cast<HWND>(SendMessageA(c, UDM_GETBUDDY, 0, 0)));
        for (HWND c : u.Children)
            if (!spin && buddies.count(c)) spin = c;
        if (spin && !u.Typed.empty()) SetWindowTextA(spin, u.Typed.c_str());
        if (spin) {
            SetFocus(spin);
            for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
                PostMessageA(spin, WM_KEYDOWN, key, 1);
                PostMessageA(spin, WM_KEYUP, key, 0xC0000001);
            }
        }
        u.Clicked = button;
    }
};
DialogUser* DialogUser::Current = nullptr;

// --- modal loops that nothing ends -----------------------------------------------

// The popup menus open on the screen, the root first: the menus of the
// visible menu windows of this process, in the windows' stacking order.
std::vector<HMENU> OpenMenus() {
    std::vector<HMENU> menus;
    for (HWND w = FindWindowExA(nullptr, nullptr, "#32768", nullptr); w;
         w = FindWindowExA(nullptr, w, "#32768", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid != GetCurrentProcessId() || !IsWindowVisible(w)) continue;
        const auto menu = reinterpret_cast<HMENU>(SendMessageA(w, MN_GETHMENU, 0, 0));
        if (menu) menus.push_back(menu);
    }
    // A submenu comes after the menu that holds it.
    const auto holds = [](HMENU parent, HMENU child) {
        for (int i = 0; i < GetMenuItemCount(parent); ++i)
            if (GetSubMenu(parent, i) == child) return true;
        return false;
    };
    std::vector<HMENU> ordered;
    while (!menus.empty()) {
        auto root = std::find_if(menus.begin(), menus.end(), [&](HMENU m) {
            return std::none_of(menus.begin(), menus.end(), [&](HMENU o) { return holds(o, m); });
        });
        if (root == menus.end()) root = menus.begin();
        ordered.push_back(*root);
        menus.erase(root);
    }
    return ordered;
}

// Whether a popup menu is open.
bool MenuOpen() {
    return !OpenMenus().empty();
}

// The shown window of this thread with that caption, else null.
struct ShownLook {
    const char* Caption;
    HWND Found;
};
BOOL CALLBACK MatchShown(HWND hwnd, LPARAM param) {
    auto& look = *reinterpret_cast<ShownLook*>(param);
    if (IsWindowVisible(hwnd) && WindowCaption(hwnd) == look.Caption) look.Found = hwnd;
    return !look.Found;
}
HWND ShownWindow(const char* caption) {
    ShownLook look{caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &MatchShown, reinterpret_cast<LPARAM>(&look));
    return look.Found;
}

// Ends what has kept this thread in a modal loop for longer than any step of
// a test takes: an open popup menu, a shown configuration dialog or lyric
// editor. A test's user acts from timers inside those loops; when its input
// went astray, nothing else would end them and the test would wait there
// for ever. Each ending fails the running test, naming what was open.
class ModalWatch {
public:
    static constexpr DWORD LimitMs = 20000;
    ModalWatch() {
        Current = this;
        timer_ = SetTimer(nullptr, 0, 250, &ModalWatch::Look);
    }
    ~ModalWatch() {
        KillTimer(nullptr, timer_);
        Current = nullptr;
        for (const std::string& text : ended_)
            ADD_FAILURE() << text;
    }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

private:
    static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
        ModalWatch* watch = Current;
        if (!watch) return;
        const DWORD now = GetTickCount();
        const HWND config = ShownWindow(ConfigCaption), editor = ShownWindow(EditorCaption);
        const bool open[3] = {MenuOpen(), config != nullptr, editor != nullptr};
        static const char* const names[3] = {"popup menu", "configuration dialog", "lyric editor"};
        for (int i = 0; i < 3; ++i) {
            if (!open[i] || !watch->seen_[i]) {
                watch->seen_[i] = open[i];
                watch->since_[i] = now;
                continue;
            }
            if (now - watch->since_[i] < LimitMs) continue;
            watch->seen_[i] = false;
            watch->ended_.push_back(std::string("the ") + names[i] + " stayed open for " +
                                    std::to_string(LimitMs / 1000) +
                                    " s, so the test ended it: the input meant for it went "
                                    "elsewhere or did not end it");
            if (i == 0)
                EndMenu();
            else
                PostMessageA(i == 1 ? config : editor, WM_CLOSE, 0, 0);
        }
    }

    static ModalWatch* Current;
    UINT_PTR timer_ = 0;
    bool seen_[3] = {};
    DWORD since_[3] = {};
    std::vector<std::string> ended_;
};
ModalWatch* ModalWatch::Current = nullptr;

TEST(PluginLibrary, OffersItsHeaderAndExactlyOneModule) {
    ScratchDir dir;
    LoadedPlugin plugin(dir);
    ASSERT_TRUE(plugin.Module()) << "cannot load " << plugin.Path() << ", error " << GetLastError();
    VisHeader* header = plugin.Header();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->Version, 0x101);
    EXPECT_STREQ(header->Description, "Cantorama v1.22");
    ASSERT_TRUE(header->GetModule);

    VisModule* module = header->GetModule(0);
    ASSERT_TRUE(module);
    EXPECT_STREQ(module->Description, "Cantorama");
    EXPECT_EQ(module->LatencyMs, 1);
    EXPECT_EQ(module->DelayMs, 1);
    EXPECT_EQ(module->SpectrumChannels, 2);
    EXPECT_EQ(module->WaveformChannels, 1);
    EXPECT_TRUE(module->Config && module->Init && module->Render && module->Quit);
    EXPECT_EQ(module->UserData, nullptr);
    EXPECT_EQ(header->GetModule(1), nullptr);
    EXPECT_EQ(header->GetModule(-1), nullptr);
    EXPECT_EQ(header->GetModule(0), module);
}

// One whole session as the host runs it; the library is loaded twice in a
// row, as a host does when the user switches plug-ins off and on again.
TEST(PluginLibrary, RunsASessionAndWritesItsSettingsBesideItself) {
    ErrorBoxWatch boxes;
    HostWindow host;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ScratchDir dir;
        const std::string ini = dir.Dir() + "plugin.ini";
        WriteText(ini, "[Cantorama]\r\nVisPerform=4\r\n[Other Plugin]\r\nKeep=me\r\n");

        LoadedPlugin plugin(dir);
        ASSERT_TRUE(plugin.Module()) << "cannot load " << plugin.Path();
        VisHeader* header = plugin.Header();
        ASSERT_TRUE(header);
        VisModule* module = header->GetModule(0);
        ASSERT_TRUE(module);
        module->Parent = host.Handle();
        module->Instance = plugin.Module();
        module->SampleRate = 44100;
        module->Channels = 2;

        EXPECT_EQ(module->Init(module), 0);
        EXPECT_EQ(module->LatencyMs, (12 - 4) * 25 + 25);
        EXPECT_EQ(module->DelayMs, module->LatencyMs);

        // The three forms are in tool-window style.
        const std::vector<HWND> windows = PluginWindows(plugin.Module());
        EXPECT_GE(windows.size(), 3u) << "viewer, configuration dialog and editor";
        std::vector<std::string> toolWindows;
        for (HWND w : windows)
            // (Uncaptioned ones are the common controls' tooltips.)
            if ((GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) && !WindowCaption(w).empty())
                toolWindows.push_back(WindowCaption(w));
        std::sort(toolWindows.begin(), toolWindows.end());
        EXPECT_EQ(toolWindows,
                  (std::vector<std::string>{ConfigCaption, EditorCaption, ViewerCaption}));
        const HWND viewer = ViewerWindow(plugin.Module());
        ASSERT_TRUE(viewer);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(viewer, GWL_EXSTYLE)) & ~WS_EX_TOPMOST,
                  static_cast<DWORD>(WS_EX_TOOLWINDOW));
        EXPECT_FALSE(IsWindowVisible(viewer)) << "hidden until a poll tick sees a song";

        // The host renders while the plug-in runs; the poll timer asks the
        // host for the playlist entry every 100 ms.
        int renders = 0;
        PumpFor(600, [&] {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 576; ++i) {
                    module->SpectrumData[ch][i] =
                        static_cast<unsigned char>((i * 7 + renders) & 0xFF);
                    module->WaveformData[ch][i] =
                        static_cast<unsigned char>((i * 3 - renders) & 0xFF);
                }
            EXPECT_EQ(module->Render(module), 0);
            ++renders;
        });
        EXPECT_GE(host.Queries(125), 3) << "poll ticks in 600 ms";
        EXPECT_GE(host.Queries(211), 3);
        EXPECT_TRUE(IsWindowVisible(viewer)) << "the first tick saw a song and showed the viewer";

        module->Quit(module);
        MSG quit{};
        EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
            << "Quit asks the application to terminate";
        EXPECT_EQ(quit.wParam, 0u) << "exit code of the quit request";
        const int pollsAtQuit = host.Queries(125);
        PumpFor(300, [] {});
        EXPECT_EQ(host.Queries(125), pollsAtQuit) << "the poll timer stopped with Quit";

        plugin.Unload();
        EXPECT_FALSE(IsWindow(viewer)) << "unloading destroys the forms";

        // The settings file beside the copy holds all keys of the section,
        // the stored VisPerform, and the other section untouched.
        char names[8192] = {};
        const DWORD length =
            GetPrivateProfileStringA("Cantorama", nullptr, "", names, sizeof names, ini.c_str());
        std::set<std::string> written;
        for (const char* p = names; p < names + length && *p; p += std::strlen(p) + 1)
            written.insert(Lower(p));
        std::set<std::string> expected;
        for (const auto& k : SettingsKeys)
            expected.insert(Lower(k));
        EXPECT_EQ(written, expected) << ReadText(ini);
        EXPECT_EQ(GetPrivateProfileIntA("Cantorama", "VisPerform", -1, ini.c_str()), 4u);
        char keep[16] = {};
        GetPrivateProfileStringA("Other Plugin", "Keep", "", keep, sizeof keep, ini.c_str());
        EXPECT_STREQ(keep, "me");
    }
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{}) << "no error box during the session";
}

// The host's Config call while the plug-in is not running shows the
// configuration dialog with its four tabs; a value typed there and confirmed
// with Ok reaches plugin.ini, and the running plug-in starts with it.
TEST(PluginLibrary, ConfigShowsTheDialogAndOkSavesTheValue) {
    ModalWatch modals;
    ErrorBoxWatch boxes;
    HostWindow host;
    ScratchDir dir;
    const std::string ini = dir.Dir() + "plugin.ini";
    WriteText(ini, "[Cantorama]\r\nSunSize=5\r\n");
    LoadedPlugin plugin(dir);
    ASSERT_TRUE(plugin.Module()) << "cannot load " << plugin.Path();
    VisModule* module = plugin.Header()->GetModule(0);
    module->Parent = host.Handle();
    module->Instance = plugin.Module();

    // Cancel first: nothing is written.
    for (const char* button : {"Cancel", "Ok"}) {
        SCOPED_TRACE(button);
        DialogUser user;
        user.Typed = "9";
        user.Button = button;
        DialogUser::Current = &user;
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, &DialogUser::Act);
        module->Config(module);
        KillTimer(nullptr, timer);
        DialogUser::Current = nullptr;
        ASSERT_TRUE(user.Found) << "the dialog showed";
        EXPECT_TRUE(user.ShownAfterKeys) << "neither Enter nor Escape ends the dialog";
        EXPECT_TRUE(user.ToolWindow);
        EXPECT_EQ(user.Client.right, 341);
        EXPECT_EQ(user.Client.bottom, 361);
        EXPECT_EQ(user.Tabs,
                  (std::vector<std::string>{"Common", "Lyrics", "Visualization", "Settings"}));
        EXPECT_EQ(user.ActiveTab, 2) << "it opens on Visualization";
        // The first spin box of Visualization is the sun's size.
        EXPECT_EQ(GetPrivateProfileIntA("Cantorama", "SunSize", -1, ini.c_str()),
                  std::string(button) == "Ok" ? 9u : 5u)
            << ReadText(ini);
    }
    HWND shown = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &DialogUser::FindShown,
                      reinterpret_cast<LPARAM>(&shown));
    EXPECT_FALSE(shown) << "the standalone dialog is gone";

    // The plug-in started now reads the confirmed value and writes it back.
    EXPECT_EQ(module->Init(module), 0);
    PumpFor(200, [] {});
    module->Quit(module);
    MSG quit{};
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    EXPECT_EQ(GetPrivateProfileIntA("Cantorama", "SunSize", -1, ini.c_str()), 9u);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// The viewer shows the song's lyric with the current line on its band: the
// pixels read back from the window on screen have the band colour exactly
// where the layout puts the current line, and the background elsewhere.
TEST(PluginLibrary, ShowsTheCurrentLyricLineOnItsBand) {
    ErrorBoxWatch boxes;
    HostWindow host;
    ScratchDir dir;
    // Red band on black; line scrolling; the viewer on top at (40, 40), its
    // remembered size 275 x 116 (the lyric keeps the remembered height, and
    // its short lines need no more than the smallest width).
    WriteText(dir.Dir() + "plugin.ini",
              "[Cantorama]\r\nShowLyric=1\r\nMode=1\r\nShape2Color=0\r\nShape3Color=255\r\n"
              "StayOnTop=1\r\nScreenPosX=40\r\nScreenPosY=40\r\nVisWidth=275\r\n"
              "VisHeight=116\r\n");
    // Found in the current directory under the song file's base name.
    std::string lyric;
    for (int s = 0; s < 60; ++s)
        lyric += "[00:" + std::string(s < 10 ? "0" : "") + std::to_string(s) + "]Line\r\n";
    WriteText(dir.Dir() + "Cantix Test Song.lrc", lyric);
    CurrentDirectory current(dir.Dir());

    LoadedPlugin plugin(dir);
    ASSERT_TRUE(plugin.Module());
    VisModule* module = plugin.HostedBy(host.Handle());
    ASSERT_TRUE(module);
    module->Init(module);
    PumpFor(700, [&] { module->Render(module); });

    const HWND viewer = ViewerWindow(plugin.Module());
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(IsWindowVisible(viewer));
    RECT r{};
    GetWindowRect(viewer, &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, 275);
    EXPECT_EQ(r.bottom - r.top, 116);
    RedrawWindow(viewer, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    // The text area is 239 x 87 at (18, 20); its middle row is 20 + 43. The
    // right-most column of the area holds no glyph, only bands.
    HDC screen = GetDC(nullptr);
    const int column = 40 + 18 + 238;
    const COLORREF middle = GetPixel(screen, column, 40 + 20 + 43);
    const COLORREF top = GetPixel(screen, column, 40 + 20 + 2);
    const COLORREF bottom = GetPixel(screen, column, 40 + 20 + 84);
    // The current line's text sits on the band in the special colour (white).
    int white = 0;
    for (int x = 40 + 18; x < column; ++x)
        white += GetPixel(screen, x, 40 + 20 + 43) == RGB(255, 255, 255);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(middle, RGB(255, 0, 0)) << std::hex << middle;
    EXPECT_EQ(top, RGB(0, 0, 0)) << std::hex << top;
    EXPECT_EQ(bottom, RGB(0, 0, 0)) << std::hex << bottom;
    EXPECT_GT(white, 0);

    module->Quit(module);
    MSG quit;
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    plugin.Unload();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// The pure-white pixels of the screen within a rectangle: the glyphs of the
// caption and of the current line, which are drawn in white.
struct WhiteInk {
    int Count = 0;
    int Left = 1 << 30, Right = -1;
};
WhiteInk WhiteIn(const RECT& r) {
    WhiteInk ink;
    HDC screen = GetDC(nullptr);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (GetPixel(screen, x, y) == RGB(255, 255, 255)) {
                ++ink.Count;
                ink.Left = std::min(ink.Left, x);
                ink.Right = std::max(ink.Right, x);
            }
    ReleaseDC(nullptr, screen);
    return ink;
}

// The width GDI gives a caption in the title's font (Arial, 8 points).
int CaptionWidth(const char* text) {
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontA(-MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0,
                             0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

TEST(PluginLibrary, TheMouseWheelOverTheTextNudgesTheTimingAndTheCaptionTellsIt) {
    ErrorBoxWatch boxes;
    HostWindow host; // its position runs with the clock from 0
    ScratchDir dir;
    WriteText(dir.Dir() + "plugin.ini",
              "[Cantorama]\r\nShowLyric=1\r\nMode=1\r\nShape2Color=0\r\nShape3Color=255\r\n"
              "StayOnTop=1\r\nScreenPosX=40\r\nScreenPosY=40\r\nVisWidth=275\r\n"
              "VisHeight=116\r\nShowTitle=1\r\n");
    // A short line first, a long one 9 seconds later: which of them is
    // current shows in how much white the middle of the text area holds.
    WriteText(dir.Dir() + "Cantix Test Song.lrc",
              "[00:00.00]I\r\n[00:09.00]WWWWWWWWWWWW\r\n[00:40.00]I\r\n");
    CurrentDirectory current(dir.Dir());

    LoadedPlugin plugin(dir);
    ASSERT_TRUE(plugin.Module());
    VisModule* module = plugin.HostedBy(host.Handle());
    ASSERT_TRUE(module);
    module->Init(module);
    PumpFor(500, [&] { module->Render(module); });
    const HWND viewer = ViewerWindow(plugin.Module());
    ASSERT_TRUE(viewer);
    SetForegroundWindow(viewer);
    SetFocus(viewer);
    PumpFor(100, [&] { module->Render(module); });
    ASSERT_EQ(GetFocus(), viewer);

    const RECT middle{40 + 18, 40 + 20 + 33, 40 + 18 + 238, 40 + 20 + 54};
    const RECT title{40, 40 + 2, 40 + 275, 40 + 18};
    const auto look = [&] {
        RedrawWindow(viewer, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpFor(50, [&] { module->Render(module); });
    };
    look();
    const WhiteInk lineBefore = WhiteIn(middle);
    const WhiteInk nameBefore = WhiteIn(title);
    ASSERT_GT(lineBefore.Count, 0);
    ASSERT_GT(nameBefore.Count, 0);

    // Ninety notches up, with the pointer over the text area: the lines come
    // 9 s earlier, so the long line is current.
    SetCursorPos(40 + 100, 40 + 50);
    std::vector<INPUT> notches(90);
    for (INPUT& in : notches) {
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = MOUSEEVENTF_WHEEL;
        in.mi.mouseData = WHEEL_DELTA;
    }
    ASSERT_EQ(SendInput(static_cast<UINT>(notches.size()), notches.data(), sizeof(INPUT)),
              notches.size());
    PumpFor(300, [&] { module->Render(module); });
    look();
    const WhiteInk lineAfter = WhiteIn(middle);
    const WhiteInk captionAfter = WhiteIn(title);
    EXPECT_GT(lineAfter.Count, 3 * lineBefore.Count)
        << "the long line is current: " << lineBefore.Count << " -> " << lineAfter.Count;
    // The caption tells the nudge: its ink spans the text "Timing +9.0 s".
    const int wanted = CaptionWidth("Timing +9.0 s");
    EXPECT_NEAR(captionAfter.Right - captionAfter.Left + 1, wanted, 3)
        << "caption ink " << captionAfter.Left << ".." << captionAfter.Right;
    EXPECT_GT(std::abs((nameBefore.Right - nameBefore.Left) - (wanted - 1)), 3)
        << "the name's caption is told apart from the nudge's";

    // Two seconds later the caption is the lyric's name again; the timing stays.
    PumpFor(2300, [&] { module->Render(module); });
    look();
    const WhiteInk nameAgain = WhiteIn(title);
    EXPECT_EQ(nameAgain.Right - nameAgain.Left, nameBefore.Right - nameBefore.Left);
    EXPECT_GT(WhiteIn(middle).Count, 3 * lineBefore.Count);

    module->Quit(module);
    MSG quit;
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    plugin.Unload();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// Dispatches this thread's messages until done() holds or timeoutMs passed;
// true when done() held.
template <class Done> bool PumpUntil(Done done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= timeoutMs) return false;
        PumpFor(5, [] {});
    }
    return true;
}

// The host's audio thread: calls Render back to back with fresh sound data
// until it is told to stop.
class AudioThread {
public:
    explicit AudioThread(VisModule* module) : module_(module) {
        stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &AudioThread::Run, this, 0, nullptr);
    }
    ~AudioThread() {
        SetEvent(stop_);
        // A thread stuck in a call that waits for this one is set free by
        // dispatching this thread's messages; one that stays stuck fails the
        // test instead of holding it.
        const DWORD start = GetTickCount();
        while (WaitForSingleObject(thread_, 0) == WAIT_TIMEOUT) {
            if (GetTickCount() - start >= 10000) {
                ADD_FAILURE() << "the audio thread did not end within 10 s of being told to stop, "
                              << Calls() << " render calls made";
                TerminateThread(thread_, 1);
                break;
            }
            PumpFor(20, [] {});
        }
        CloseHandle(thread_);
        CloseHandle(stop_);
    }
    AudioThread(const AudioThread&) = delete;
    AudioThread& operator=(const AudioThread&) = delete;

    // Tells the thread to stop and waits for it without dispatching any
    // message, as a host's main thread does when playback stops; false when
    // the thread did not end within timeoutMs.
    bool StopAndWait(DWORD timeoutMs) {
        SetEvent(stop_);
        return WaitForSingleObject(thread_, timeoutMs) == WAIT_OBJECT_0;
    }
    LONG Calls() { return InterlockedCompareExchange(&calls_, 0, 0); }

private:
    static DWORD WINAPI Run(void* self) {
        auto* audio = static_cast<AudioThread*>(self);
        VisModule* m = audio->module_;
        for (unsigned frame = 0; WaitForSingleObject(audio->stop_, 0) == WAIT_TIMEOUT; ++frame) {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 576; ++i) {
                    m->SpectrumData[ch][i] = static_cast<unsigned char>((i * 5 + frame) & 0xFF);
                    m->WaveformData[ch][i] = static_cast<unsigned char>((i * 9 - frame) & 0xFF);
                }
            m->Render(m);
            InterlockedIncrement(&audio->calls_);
        }
        return 0;
    }

    VisModule* module_;
    HANDLE stop_ = nullptr;
    HANDLE thread_ = nullptr;
    LONG calls_ = 0;
};

// A host whose audio thread calls Render while its main thread owns the
// plug-in's windows and, now and then, stops playback: it tells the audio
// thread to stop and waits for it in the middle of a call. Neither thread
// may wait for the other, in the visualisation and in the lyric.
TEST(PluginLibrary, RenderFromTheAudioThreadNeverHangsTheHostThatStopsIt) {
    for (const bool lyric : {false, true}) {
        SCOPED_TRACE(lyric ? "lyric" : "visualisation");
        ErrorBoxWatch boxes;
        HostWindow host;
        ScratchDir dir;
        WriteText(dir.Dir() + "plugin.ini", "[Cantorama]\r\nShowLyric=1\r\nMode=2\r\n");
        if (lyric)
            WriteText(dir.Dir() + "Cantix Test Song.lrc",
                      "[00:00]One\r\n[00:01]Two\r\n[03:00]End\r\n");
        CurrentDirectory current(dir.Dir());
        LoadedPlugin plugin(dir);
        ASSERT_TRUE(plugin.Module());
        VisModule* module = plugin.HostedBy(host.Handle());
        ASSERT_TRUE(module);
        ASSERT_EQ(module->Init(module), 0);
        PumpFor(250, [] {}); // the first poll ticks choose the mode

        int stopped = 0;
        for (int stop = 0; stop < 100; ++stop) {
            AudioThread audio(module);
            // The main thread goes on dispatching (and painting) while the
            // audio thread renders, then stops it at some call.
            const LONG calls = 1 + stop % 7;
            ASSERT_TRUE(PumpUntil([&] { return audio.Calls() >= calls; }, 5000)) << stop;
            if (audio.StopAndWait(5000))
                ++stopped;
            else
                ADD_FAILURE() << "the audio thread hangs at stop " << stop;
        }
        EXPECT_EQ(stopped, 100);
        // The posted frames reach the viewer's thread, which asks the host.
        const int positions = host.Queries(105);
        {
            AudioThread audio(module);
            PumpUntil([&] { return audio.Calls() >= 20; }, 5000);
            PumpFor(100, [] {});
            EXPECT_TRUE(audio.StopAndWait(5000));
        }
        PumpFor(50, [] {});
        if (lyric) {
            EXPECT_GT(host.Queries(105), positions) << "the viewer's thread follows";
        }

        module->Quit(module);
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        plugin.Unload();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    }
}

DWORD WINAPI UnloadOnThisThread(void* plugin) {
    static_cast<LoadedPlugin*>(plugin)->Unload();
    return 0;
}

// Init and Quit on the host's main thread, FreeLibrary on another: the
// windows the unloading thread cannot destroy must not run code of the
// unloaded image when the main thread dispatches their messages, and they go
// away there. A second load and Init then work as the first.
TEST(PluginLibrary, UnloadingFromAnotherThreadLeavesNothingThatRunsTheUnloadedCode) {
    ErrorBoxWatch boxes;
    HostWindow host;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("load " + std::to_string(round));
        ScratchDir dir;
        LoadedPlugin plugin(dir);
        ASSERT_TRUE(plugin.Module());
        VisModule* module = plugin.HostedBy(host.Handle());
        ASSERT_TRUE(module);
        const int polls = host.Queries(125);
        ASSERT_EQ(module->Init(module), 0);
        PumpFor(350, [&] { module->Render(module); });
        EXPECT_GE(host.Queries(125), polls + 2) << "the poll timer runs";
        const std::vector<HWND> windows = PluginWindows(plugin.Module());
        ASSERT_GE(windows.size(), 3u);
        bool shown = false;
        for (HWND w : windows)
            shown |= IsWindowVisible(w) != 0;
        EXPECT_TRUE(shown) << "the viewer shows the song";
        module->Quit(module);
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);

        // Unloaded by another thread while this one waits, dispatching nothing.
        const HANDLE unloader = CreateThread(nullptr, 0, &UnloadOnThisThread, &plugin, 0, nullptr);
        ASSERT_TRUE(unloader);
        EXPECT_EQ(WaitForSingleObject(unloader, 10000), WAIT_OBJECT_0) << "the unload hangs";
        CloseHandle(unloader);

        // Every message of the surviving windows now reaches them here.
        for (HWND w : windows)
            if (IsWindow(w)) {
                InvalidateRect(w, nullptr, TRUE);
                PostMessageA(w, WM_TIMER, 100, 0);
                PostMessageA(w, WM_APP + 1, 0, 0);
            }
        PumpFor(300, [] {});
        for (HWND w : windows)
            EXPECT_FALSE(IsWindow(w)) << "a window of the unloaded library survives";
    }
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// --- lyrics from the internet --------------------------------------------------------

// The local lyric server the wrapper started (tests/server/with-lyric-server),
// empty when none was.
std::string LyricServerUrl() {
    const char* url = std::getenv("CANTIX_LYRIC_SERVER");
    return url ? url : "";
}

// A session of the real library with FindOnline on against the local
// server, the host playing a song of that title that has no lyric file.
struct OnlineSession {
    explicit OnlineSession(const char* title) {
        host.Title = title;
        WriteText(dir.Dir() + "plugin.ini", "[Cantorama]\r\nShowLyric=1\r\nFindOnline=1\r\n"
                                            "LyricServer=" +
                                                LyricServerUrl() + "\r\nLyricsPath=" + dir.Dir() +
                                                "\r\n");
        plugin = std::make_unique<LoadedPlugin>(dir);
        module = plugin->HostedBy(host.Handle());
        if (module && module->Init(module) != 0) module = nullptr;
    }
    void Quit() {
        module->Quit(module);
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    ErrorBoxWatch boxes;
    HostWindow host;
    ScratchDir dir;
    std::unique_ptr<LoadedPlugin> plugin;
    VisModule* module = nullptr;
};

// The real library with FindOnline on: a song without a lyric file gets the
// server's synced lyric written into the lyrics folder.
TEST(PluginOnline, ASongWithoutLyricGetsItsLyricFromTheServer) {
    if (LyricServerUrl().empty()) GTEST_SKIP() << "no local lyric server (CANTIX_LYRIC_SERVER)";
    OnlineSession s("Band - Synced Song");
    ASSERT_TRUE(s.module);
    const std::string lyric = s.dir.Dir() + "Band - Synced Song.lrc";
    const DWORD start = GetTickCount();
    while (GetFileAttributesA(lyric.c_str()) == INVALID_FILE_ATTRIBUTES &&
           GetTickCount() - start < 8000)
        PumpFor(50, [&] { s.module->Render(s.module); });
    EXPECT_EQ(ReadText(lyric).rfind("[ar:Band]\r\n[ti:Synced Song]\r\n[al:Test Album]\r\n"
                                    "[length:3:05]\r\n\r\n[00:01.00] First line\r\n",
                                    0),
              0u)
        << ReadText(lyric);
    PumpFor(300, [&] { s.module->Render(s.module); });
    s.Quit();
    s.plugin->Unload();
    EXPECT_EQ(s.boxes.Texts(), std::vector<std::string>{});
}

// Quit and an unload from another thread while the server keeps silent: the
// unload does not wait for the network, nothing is written, and the worker
// gives its reference back soon after, so the library leaves the process.
TEST(PluginOnline, QuitAndAnUnloadFromAnotherThreadDuringARequestLeaveNothingRunning) {
    if (LyricServerUrl().empty()) GTEST_SKIP() << "no local lyric server (CANTIX_LYRIC_SERVER)";
    OnlineSession s("Band - timeout");
    ASSERT_TRUE(s.module);
    PumpFor(600, [&] { s.module->Render(s.module); }); // the request is sent
    s.Quit();
    const std::string path = s.plugin->Path();
    const HANDLE unloader =
        CreateThread(nullptr, 0, &UnloadOnThisThread, s.plugin.get(), 0, nullptr);
    ASSERT_TRUE(unloader);
    EXPECT_EQ(WaitForSingleObject(unloader, 10000), WAIT_OBJECT_0) << "the unload hangs";
    CloseHandle(unloader);
    // The server would stay silent for 30 s; the cancelled worker ends soon.
    const DWORD start = GetTickCount();
    while (GetModuleHandleA(path.c_str()) && GetTickCount() - start < 5000)
        PumpFor(50, [] {});
    EXPECT_EQ(GetModuleHandleA(path.c_str()), nullptr) << "the library is still loaded";
    EXPECT_EQ(GetFileAttributesA((s.dir.Dir() + "Band - timeout.lrc").c_str()),
              INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(s.boxes.Texts(), std::vector<std::string>{});
}

// A stored size far beyond the screen: the viewer is held within what the
// desktop can show, so every paint gets its back buffer and no error box
// appears, however often the host renders; the size stored at the stop is
// the one the viewer had.
TEST(PluginLibrary, AStoredSizeBeyondTheScreenShowsNoErrorBox) {
    ErrorBoxWatch boxes;
    HostWindow host;
    ScratchDir dir;
    const std::string ini = dir.Dir() + "plugin.ini";
    // The remembered visualisation size too: the first poll gives the window
    // that size, through the resize and the layout at a size beyond the screen.
    WriteText(ini, "[Cantorama]\r\nWidth=20000\r\nHeight=20000\r\nVisWidth=20000\r\n"
                   "VisHeight=20000\r\n");
    LoadedPlugin plugin(dir);
    ASSERT_TRUE(plugin.Module());
    VisModule* module = plugin.HostedBy(host.Handle());
    ASSERT_TRUE(module);
    ASSERT_EQ(module->Init(module), 0);
    PumpFor(2000, [&] { module->Render(module); });

    const HWND viewer = ViewerWindow(plugin.Module());
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(IsWindowVisible(viewer));
    RECT r{};
    GetWindowRect(viewer, &r);
    const int desktopWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int desktopHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    EXPECT_GE(r.right - r.left, desktopWidth) << "as large as it may be";
    EXPECT_LE(r.right - r.left, desktopWidth * 2) << "but no larger";
    EXPECT_GE(r.bottom - r.top, desktopHeight);
    EXPECT_LE(r.bottom - r.top, desktopHeight * 2);

    module->Quit(module);
    MSG quit;
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    plugin.Unload();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    EXPECT_EQ(GetPrivateProfileIntA("Cantorama", "Width", -1, ini.c_str()),
              static_cast<UINT>(r.right - r.left));
    EXPECT_EQ(GetPrivateProfileIntA("Cantorama", "Height", -1, ini.c_str()),
              static_cast<UINT>(r.bottom - r.top));
}

// --- the visualisation ------------------------------------------------------------

// Sound data as the host writes them into the record before a render call. A
// beat every 10 frames lifts the low spectrum bins and a bump sweeps across
// them; the wave is two tones. Silence is all zero.
void WriteSound(VisModule* m, int frame, bool loud) {
    const int sinceBeat = frame % 10;
    const double beat = 1.0 / (1 + sinceBeat);
    const int sweep = (frame * 9) % 576;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 576; ++i) {
            int level = 0, wave = 0;
            if (loud) {
                const int d = i - sweep;
                level = std::min(127, 20 + static_cast<int>(100 * beat) * (i < 60) +
                                          (d > -12 && d < 12 ? 60 : 0));
                const double t = 6.2831853 * i / 576;
                wave = static_cast<int>((30 + 80 * beat) *
                                        (0.7 * std::sin(3 * t) + 0.3 * std::sin(17 * t + frame)));
            }
            m->SpectrumData[ch][i] = static_cast<unsigned char>(level);
            m->WaveformData[ch][i] = static_cast<unsigned char>(wave);
        }
}

// The screen's pixels in r, each as 0x00RRGGBB.
std::vector<DWORD> ScreenPixels(const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<DWORD> out;
    if (w <= 0 || h <= 0) return out;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && bits) {
        HGDIOBJ old = SelectObject(memory, dib);
        BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
        GdiFlush();
        const DWORD* p = static_cast<const DWORD*>(bits);
        out.assign(p, p + static_cast<size_t>(w) * h);
        for (DWORD& px : out)
            px &= 0xFFFFFF;
        SelectObject(memory, old);
        DeleteObject(dib);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return out;
}

// The plug-in loaded, started by the host with these settings and shown in
// the visualisation (no lyric exists for the host's song), on top of the
// other windows.
class VisualisingPlugin {
public:
    VisualisingPlugin(HostWindow& host, const std::string& settings) : plugin_(dir_) {
        WriteText(dir_.Dir() + "plugin.ini",
                  "[Cantorama]\r\nStayOnTop=1\r\nShowStars=0\r\n" + settings);
        if (!plugin_.Module()) return;
        module_ = plugin_.Header()->GetModule(0);
        module_->Parent = host.Handle();
        module_->Instance = plugin_.Module();
        module_->Init(module_);
        viewer_ = ViewerWindow(plugin_.Module());
    }
    ~VisualisingPlugin() {
        if (!module_) return;
        module_->Quit(module_);
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    VisualisingPlugin(const VisualisingPlugin&) = delete;
    VisualisingPlugin& operator=(const VisualisingPlugin&) = delete;

    VisModule* Module() const { return module_; }
    HWND Viewer() const { return viewer_; }
    // The folder of the library's copy, where its plugin.ini lives.
    const std::string& Dir() const { return dir_.Dir(); }
    // Renders with the host's sound for about ms milliseconds while the
    // messages are dispatched; returns the number of frames.
    int RenderFor(DWORD ms, bool loud) {
        int frames = 0;
        PumpFor(ms, [&] {
            WriteSound(module_, frame_++, loud);
            module_->Render(module_);
            ++frames;
        });
        return frames;
    }
    // The text area on the screen: the window less its frame.
    RECT TextArea() const {
        RECT r{};
        GetWindowRect(viewer_, &r);
        return RECT{r.left + 18, r.top + 20, r.right - 18, r.bottom - 9};
    }

private:
    ScratchDir dir_;
    LoadedPlugin plugin_;
    VisModule* module_ = nullptr;
    HWND viewer_ = nullptr;
    int frame_ = 0;
};

// Bars of the spectrum in blue, the sun in red: the bars stand on the screen
// exactly while the record's spectrum is loud, the sun from the start.
TEST(PluginLibrary, DrawsTheVisualisationFromTheSoundDataInTheRecord) {
    ErrorBoxWatch boxes;
    HostWindow host;
    VisualisingPlugin p(host, "ScreenPosX=40\r\nScreenPosY=40\r\nShape5Color=16711680\r\n"
                              "Shape6Color=16711680\r\nShape1Color=255\r\nShape4Color=255\r\n");
    ASSERT_TRUE(p.Module());
    ASSERT_TRUE(p.Viewer());
    const auto count = [&](DWORD colour) {
        const std::vector<DWORD> pixels = ScreenPixels(p.TextArea());
        return std::count(pixels.begin(), pixels.end(), colour);
    };
    const DWORD blue = 0x0000FF, red = 0xFF0000;

    EXPECT_GT(p.RenderFor(600, false), 10);
    ASSERT_TRUE(IsWindowVisible(p.Viewer()));
    EXPECT_EQ(count(blue), 0) << "silence raises no bar";
    EXPECT_GT(count(red), 0) << "the sun's rings";

    EXPECT_GT(p.RenderFor(400, true), 10);
    const auto bars = count(blue);
    EXPECT_GT(bars, 50) << "bars of the loud spectrum";

    EXPECT_GT(p.RenderFor(1500, false), 40);
    EXPECT_EQ(count(blue), 0) << "bars fall and trails fade once the spectrum is silent";
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// In full screen the text area covers the whole screen, and a render call
// draws a frame over all of it and shows it. The host asks for a frame every
// 25 ms at the highest performance setting; the median is printed.
TEST(PluginLibrary, RendersAFullScreenFrameWellInsideTheHostsFrameTime) {
    ErrorBoxWatch boxes;
    HostWindow host;
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GE(screenW, 1024);
    ASSERT_GE(screenH, 768);
    VisualisingPlugin p(host, "FullScreen=1\r\nVisPerform=12\r\n");
    ASSERT_TRUE(p.Module());
    ASSERT_TRUE(p.Viewer());
    EXPECT_EQ(p.Module()->LatencyMs, 25);
    p.RenderFor(400, true);
    ASSERT_TRUE(IsWindowVisible(p.Viewer()));
    const RECT area = p.TextArea();
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.right, screenW + 1);
    EXPECT_EQ(area.bottom, screenH);

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> ms;
    for (int frame = 0; frame < 50; ++frame) {
        WriteSound(p.Module(), 1000 + frame, true);
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        p.Module()->Render(p.Module());
        QueryPerformanceCounter(&end);
        ms.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                     static_cast<double>(frequency.QuadPart));
        PumpFor(5, [] {});
    }
    std::sort(ms.begin(), ms.end());
    const double median = (ms[24] + ms[25]) / 2;
    std::printf("full-screen Render at %d x %d: median %.2f ms, fastest %.2f ms, slowest %.2f ms "
                "over %zu calls\n",
                screenW + 1, screenH, median, ms.front(), ms.back(), ms.size());
    ::testing::Test::RecordProperty("FullScreenRenderMedianMs", std::to_string(median));
    // Only a sanity bound: a frame that took ten frame times would be broken.
    EXPECT_LT(median, 250.0);

    // The frames lit the middle of the screen.
    const std::vector<DWORD> middle =
        ScreenPixels(RECT{screenW / 2 - 60, screenH / 2 - 60, screenW / 2 + 60, screenH / 2 + 60});
    EXPECT_GT(std::count_if(middle.begin(), middle.end(), [](DWORD px) { return px != 0; }), 0);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// --- the framed window, driven by the mouse ------------------------------------------

// A 24-bit bitmap resource of the library: its pixels by (x, y), row 0 at the top.
class ResourcePicture {
public:
    ResourcePicture(HMODULE module, const char* name) {
        HRSRC found = FindResourceA(module, name, MAKEINTRESOURCEA(2)); // RT_BITMAP
        if (!found) return;
        HGLOBAL data = LoadResource(module, found);
        const DWORD size = SizeofResource(module, found);
        if (!data || size < sizeof(BITMAPINFOHEADER)) return;
        const auto* bytes = static_cast<const unsigned char*>(LockResource(data));
        std::memcpy(&header_, bytes, sizeof header_);
        stride_ = (header_.biWidth * 3 + 3) & ~3;
        const size_t need = header_.biSize + static_cast<size_t>(stride_) * Height();
        if (header_.biBitCount == 24 && header_.biCompression == BI_RGB && size >= need)
            pixels_.assign(bytes + header_.biSize, bytes + need);
    }
    bool Ok() const { return !pixels_.empty(); }
    int Width() const { return header_.biWidth; }
    int Height() const { return header_.biHeight < 0 ? -header_.biHeight : header_.biHeight; }
    COLORREF Pixel(int x, int y) const {
        const int row = header_.biHeight > 0 ? Height() - 1 - y : y;
        const unsigned char* p = &pixels_[static_cast<size_t>(row) * stride_ + x * 3];
        return RGB(p[2], p[1], p[0]);
    }

private:
    BITMAPINFOHEADER header_{};
    int stride_ = 0;
    std::vector<unsigned char> pixels_;
};

void StopMenuWalk();

// A session whose viewer shows the visualisation with these settings, after
// the first polls.
struct FramedSession {
    explicit FramedSession(const std::string& settings) : plugin(host, settings) {
        PumpFor(600, [] {});
    }
    // No walk through a menu outlives the test.
    ~FramedSession() { StopMenuWalk(); }
    FramedSession(const FramedSession&) = delete;
    FramedSession& operator=(const FramedSession&) = delete;
    HWND Viewer() const { return plugin.Viewer(); }
    HWND Host() const { return host.Handle(); }
    // The library's module, where its pictures are.
    HMODULE Library() const {
        return reinterpret_cast<HMODULE>(GetWindowLongPtrA(Viewer(), GWLP_HINSTANCE));
    }
    RECT Bounds() const {
        RECT r{};
        GetWindowRect(Viewer(), &r);
        return r;
    }
    // The screen's pixel at (x, y) of the window, as 0x00RRGGBB.
    DWORD At(const std::vector<DWORD>& shot, int x, int y) const {
        const RECT r = Bounds();
        return shot[static_cast<size_t>(y) * (r.right - r.left) + x];
    }
    // The folder of the library's copy, where its plugin.ini lives.
    const std::string& Dir() const { return plugin.Dir(); }
    // How often the poll timer asked the host for the playlist entry.
    int Polls() const { return host.Queries(125); }

    ModalWatch modals;
    ErrorBoxWatch boxes;
    HostWindow host; // at (200, 300)-(475, 416)
    VisualisingPlugin plugin;
};

// A skin pixel as the screen's 0x00RRGGBB.
DWORD AsScreen(COLORREF c) {
    return (static_cast<DWORD>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// An undocked viewer on top at (40, 40), 275 x 116, showing the visualisation.
const char* const FramedIni = "ShowLyric=0\r\nShowTitle=0\r\nStayOnTop=1\r\nDockFlag=0\r\n"
                              "ScreenPosX=40\r\nScreenPosY=40\r\nWidth=275\r\nHeight=116\r\n"
                              "VisWidth=275\r\nVisHeight=116\r\n";

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// The viewer appears with the built-in skin: the pieces read back from the
// screen are the skin's rectangles where the layout puts them.
TEST(FramedWindow, AppearsWithTheBuiltInSkinWhereTheLayoutPutsItsPieces) {
    FramedSession session(FramedIni);
    ASSERT_TRUE(session.Viewer());
    ASSERT_TRUE(IsWindowVisible(session.Viewer()));
    const RECT r = session.Bounds();
    ASSERT_EQ(Describe(r), Describe(RECT{40, 40, 315, 156}));
    const ResourcePicture skin(session.Library(), "CANTIX_SKIN");
    ASSERT_TRUE(skin.Ok());
    RedrawWindow(session.Viewer(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const std::vector<DWORD> shot = ScreenPixels(r);
    struct Piece {
        const char* Name;
        RECT Area;            // in the window
        int SourceX, SourceY; // the first look's rectangle in the skin
        int SecondX, SecondY; // the second look's
        int TileW, TileH;
    } const pieces[] = {
        {"TopLeft", {0, 0, 25, 20}, 0, 0, 0, 21, 25, 20},
        {"TitleFillRight", {25, 0, 250, 20}, 127, 0, 127, 21, 25, 20},
        {"TopRight", {250, 0, 275, 20}, 153, 0, 153, 21, 25, 20},
        {"LeftSide", {0, 20, 18, 107}, 0, 42, 0, 42, 18, 29},
        {"BottomLeft", {0, 107, 25, 116}, 0, 72, 0, 72, 25, 9},
        {"Bottom", {25, 107, 250, 116}, 26, 72, 26, 72, 25, 9},
        {"ResizeCorner", {259, 99, 273, 113}, 86, 57, 86, 57, 14, 14},
    };
    for (const Piece& p : pieces) {
        // The title pieces wear either look, by the keyboard focus.
        int firstMisses = 0, secondMisses = 0;
        for (int y = p.Area.top; y < p.Area.bottom; ++y)
            for (int x = p.Area.left; x < p.Area.right; ++x) {
                const int dx = (x - p.Area.left) % p.TileW, dy = (y - p.Area.top) % p.TileH;
                firstMisses +=
                    session.At(shot, x, y) != AsScreen(skin.Pixel(p.SourceX + dx, p.SourceY + dy));
                secondMisses +=
                    session.At(shot, x, y) != AsScreen(skin.Pixel(p.SecondX + dx, p.SecondY + dy));
            }
        EXPECT_TRUE(firstMisses == 0 || secondMisses == 0)
            << p.Name << ": " << firstMisses << " and " << secondMisses << " pixels differ";
    }
    EXPECT_EQ(session.boxes.Texts(), std::vector<std::string>{});
}

// A drag by the title bar moves the viewer; let go near the host's bottom
// edge it snaps onto it, and from then on follows the host window.
TEST(FramedWindow, DraggedByItsTitleBarItDocksUnderTheHostAndFollowsIt) {
    FramedSession session(FramedIni);
    ASSERT_TRUE(session.Viewer());
    // Unsnapped the viewer would land at (250, 421), 5 below the host's bottom.
    test::Drag({40 + 100, 40 + 10}, {250 + 100, 421 + 10}, 8);
    EXPECT_EQ(Describe(session.Bounds()), Describe(RECT{250, 416, 525, 532}));
    SetWindowPos(session.Host(), nullptr, 230, 320, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(test::PumpUntil([&] { return session.Bounds().left == 280; }))
        << Describe(session.Bounds());
    EXPECT_EQ(Describe(session.Bounds()), Describe(RECT{280, 436, 555, 552}));
    EXPECT_EQ(session.boxes.Texts(), std::vector<std::string>{});
}

// Docked under the host by a drag, the viewer keeps that place across
// sessions: Quit stores the offset from the host's top-left corner, and the
// next session puts the viewer at that offset from where the host is then.
TEST(FramedWindow, DockedByADragItComesBackDockedAtTheHostsNewPlace) {
    ErrorBoxWatch boxes;
    HostWindow host; // at (200, 300)-(475, 416)
    ScratchDir dir;
    const std::string ini = dir.Dir() + "plugin.ini";
    WriteText(ini, std::string("[Cantorama]\r\n") + FramedIni);
    const auto viewerOf = [](const LoadedPlugin& plugin) { return ViewerWindow(plugin.Module()); };
    const auto boundsOf = [](HWND w) {
        RECT r{};
        GetWindowRect(w, &r);
        return r;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("session " + std::to_string(round));
        LoadedPlugin plugin(dir);
        ASSERT_TRUE(plugin.Module());
        VisModule* module = plugin.HostedBy(host.Handle());
        ASSERT_TRUE(module);
        module->Init(module);
        PumpFor(600, [] {});
        const HWND viewer = viewerOf(plugin);
        ASSERT_TRUE(viewer);
        EXPECT_TRUE(IsWindowVisible(viewer));
        if (round == 0) {
            ASSERT_EQ(Describe(boundsOf(viewer)), Describe(RECT{40, 40, 315, 156}));
            test::Drag({40 + 100, 40 + 10}, {250 + 100, 421 + 10}, 8);
            ASSERT_EQ(Describe(boundsOf(viewer)), Describe(RECT{250, 416, 525, 532}));
        } else {
            EXPECT_EQ(Describe(boundsOf(viewer)), Describe(RECT{150, 266, 425, 382}))
                << "under the host's bottom edge, 50 pixels right of its left edge";
            // Docked, it follows the host again.
            SetWindowPos(host.Handle(), nullptr, 130, 170, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            EXPECT_TRUE(test::PumpUntil([&] { return boundsOf(viewer).left == 180; }))
                << Describe(boundsOf(viewer));
            EXPECT_EQ(Describe(boundsOf(viewer)), Describe(RECT{180, 286, 455, 402}));
        }
        module->Quit(module);
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        if (round == 0) {
            EXPECT_EQ(GetPrivateProfileIntA("Cantorama", "DockFlag", -1, ini.c_str()), 1u)
                << ReadText(ini);
            EXPECT_EQ(
                static_cast<int>(GetPrivateProfileIntA("Cantorama", "ScreenPosX", 0, ini.c_str())),
                200 - 250);
            EXPECT_EQ(
                static_cast<int>(GetPrivateProfileIntA("Cantorama", "ScreenPosY", 0, ini.c_str())),
                300 - 416);
            SetWindowPos(host.Handle(), nullptr, 100, 150, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// The grip sizes the viewer in steps of 25 x 29 pixels, its corner staying.
TEST(FramedWindow, ItsGripResizesItInSteps) {
    FramedSession session(FramedIni);
    ASSERT_TRUE(session.Viewer());
    test::Drag({40 + 266, 40 + 106}, {40 + 266 + 60, 40 + 106 + 30}, 6);
    EXPECT_EQ(Describe(session.Bounds()), Describe(RECT{40, 40, 40 + 325, 40 + 145}));
    // The frame follows: the bottom-left piece stands at the new bottom.
    RedrawWindow(session.Viewer(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const ResourcePicture skin(session.Library(), "CANTIX_SKIN");
    ASSERT_TRUE(skin.Ok());
    const std::vector<DWORD> shot = ScreenPixels(session.Bounds());
    int misses = 0;
    for (int y = 136; y < 145; ++y)
        for (int x = 0; x < 25; ++x)
            misses += session.At(shot, x, y) != AsScreen(skin.Pixel(x, 72 + y - 136));
    EXPECT_EQ(misses, 0);
    EXPECT_EQ(session.boxes.Texts(), std::vector<std::string>{});
}

// A one-line lyric in One Line mode: the viewer fits it at the least height.
struct OneLineSession {
    OneLineSession()
        : current(lyrics.Dir()), session("ShowLyric=1\r\nMode=0\r\nShowTitle=0\r\n"
                                         "StayOnTop=1\r\nDockFlag=0\r\nScreenPosX=40\r\n"
                                         "ScreenPosY=40\r\nVisWidth=275\r\nVisHeight=116\r\n") {}
    ScratchDir lyrics;
    // Written before the session starts, so that its first poll finds it.
    bool written = (WriteText(lyrics.Dir() + "Cantix Test Song.lrc", "[00:00]Hello\r\n"), true);
    CurrentDirectory current;
    FramedSession session;
};

// A drag that changed nothing leaves the element under the pointer where it
// was; the next press there, at once, starts a drag of its own rather than
// making a double click with the last press.
TEST(FramedWindow, ADragThatChangedNothingLeavesTheNextDragWhole) {
    struct Case {
        const char* Name;
        bool Grip;                // else the title bar
        std::vector<POINT> First; // the first drag's moves, from the press
        POINT Second;             // the second drag's travel
        SIZE Grows, Moves;        // what the second drag does
    } const cases[] = {
        // Upwards the grip can do nothing at the least height; downwards it
        // grows a step.
        {"the grip", true, {{0, -10}, {0, -20}, {0, -30}}, {0, 30}, {0, 29}, {0, 0}},
        // Out and back in one drag.
        {"the title bar", false, {{20, 0}, {40, 0}, {0, 0}}, {40, 0}, {0, 0}, {40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OneLineSession s;
        ASSERT_TRUE(s.session.Viewer());
        const RECT fitted = s.session.Bounds();
        ASSERT_EQ(fitted.bottom - fitted.top, 58) << Describe(fitted);
        const POINT from = c.Grip ? POINT{fitted.right - 9, fitted.bottom - 10}
                                  : POINT{fitted.left + 100, fitted.top + 10};
        test::LeftDown(from.x, from.y);
        for (const POINT& d : c.First)
            test::MoveTo(from.x + d.x, from.y + d.y);
        test::LeftUp(from.x + c.First.back().x, from.y + c.First.back().y);
        ASSERT_EQ(Describe(s.session.Bounds()), Describe(fitted));
        test::Drag(from, {from.x + c.Second.x, from.y + c.Second.y}, 3);
        EXPECT_EQ(Describe(s.session.Bounds()),
                  Describe(RECT{fitted.left + c.Moves.cx, fitted.top + c.Moves.cy,
                                fitted.right + c.Moves.cx + c.Grows.cx,
                                fitted.bottom + c.Moves.cy + c.Grows.cy}));
        EXPECT_EQ(s.session.boxes.Texts(), std::vector<std::string>{});
    }
}

// --- the popup menu, driven by the mouse and the keyboard ----------------------------

void ReadMenuLevel(HMENU menu, const std::string& prefix);

// A walk by keys through the popup menu to the item at the end of a path of
// captions, from a thread timer that fires inside the menu's loop; under
// load the click may reach the viewer after the timer, so the walk waits for
// the menu to show. The menu opens over the pointer (up and left of the click
// by the text area's offset) and also follows the mouse: a move highlights
// the item under the pointer, or none, and the release of the right button
// over the highlighted item chooses it. So the walk starts once the release
// has reached the menu (the pointer was sent away from it after the click),
// types one key a tick, each after looking at what is highlighted, and
// presses Return only on the wanted item, seen highlighted on two ticks in a
// row. When the menu does not open or the item is not reached in time, it
// closes the menu and gives up; what it saw and typed is kept for the
// failure messages.
struct MenuWalk {
    static constexpr int MaxTicks = 200;
    std::vector<std::string> Path;
    bool ReadFirst = false;
    UINT_PTR Timer = 0, StrayTimer = 0;
    int Ticks = 0;
    HMENU Root = nullptr;
    bool Settled = false, Ended = false, Chosen = false;
    std::string Log;
    // An item the walk points the mouse at before its first key, as a late
    // move would, and the item highlighted when it typed that key.
    std::string PointAt, HighlightedAtFirstKey;
    bool Typed = false;
    // Set when the chosen item opens the menu again (the header item): the
    // walk then dismisses the next opening, which shows in a window of its
    // own, not the one the choice was made in.
    bool ThenDismiss = false;
    HWND ChoseIn = nullptr;
};
MenuWalk menuWalk;

std::string MenuCaption(HMENU menu, int position) {
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}
int MenuPosition(HMENU menu, const std::string& caption) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (MenuCaption(menu, i) == caption) return i;
    return -1;
}
// The first visible menu window of this process, else null.
HWND OpenMenuWindow() {
    for (HWND w = FindWindowExA(nullptr, nullptr, "#32768", nullptr); w;
         w = FindWindowExA(nullptr, w, "#32768", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == GetCurrentProcessId() && IsWindowVisible(w)) return w;
    }
    return nullptr;
}

int HighlightedPosition(HMENU menu) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) return i;
    return -1;
}

std::string MenuPathText(const std::vector<std::string>& path) {
    std::string text;
    for (const std::string& caption : path)
        text += (text.empty() ? "" : "/") + caption;
    return text;
}

// A menu still open a while after the walk pressed Return (on an item that
// did nothing) is closed, so that the test fails on what it sees.
void CALLBACK CloseStrayMenu(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    menuWalk.StrayTimer = 0;
    if (MenuOpen()) EndMenu();
}

void EndMenuWalk(bool chosen, const std::string& why) {
    MenuWalk& walk = menuWalk;
    if (walk.Timer) KillTimer(nullptr, walk.Timer);
    walk.Timer = 0;
    walk.Ended = true;
    walk.Chosen = chosen;
    walk.Log += "; " + why;
}

void TypeInMenu(WORD key, char shown) {
    if (!menuWalk.Typed) {
        const int lit = HighlightedPosition(menuWalk.Root);
        menuWalk.HighlightedAtFirstKey = lit < 0 ? "" : MenuCaption(menuWalk.Root, lit);
        menuWalk.Typed = true;
    }
    menuWalk.Settled = false;
    menuWalk.Log += shown;
    test::SendKeys({{key}});
}

void CALLBACK StepMenuWalk(HWND, UINT, UINT_PTR, DWORD) {
    MenuWalk& walk = menuWalk;
    if (walk.Ended) return;
    const std::vector<HMENU> open = OpenMenus();
    if (++walk.Ticks > MenuWalk::MaxTicks) {
        if (!open.empty()) EndMenu();
        EndMenuWalk(false, "gave up after " + std::to_string(MenuWalk::MaxTicks) + " ticks" +
                               (walk.Root      ? ""
                                : open.empty() ? ", the menu never opened"
                                               : ", the right button's release never reached "
                                                 "the open menu"));
        return;
    }
    if (walk.ChoseIn) {
        const HWND shown = OpenMenuWindow();
        if (!shown || shown == walk.ChoseIn) return; // not open again yet
        walk.ChoseIn = nullptr;
    }
    if (open.empty()) {
        if (walk.Root) EndMenuWalk(false, "the menu closed before the choice");
        return; // not open yet
    }
    // The click's release still to come would act on the menu.
    if (GetKeyState(VK_RBUTTON) < 0) return;
    if (!walk.Root) {
        walk.Root = open.front();
        walk.Log += "opened at tick " + std::to_string(walk.Ticks) + " with item " +
                    std::to_string(HighlightedPosition(walk.Root)) + " highlighted; keys ";
        if (walk.ReadFirst) ReadMenuLevel(walk.Root, "");
    }
    if (!walk.PointAt.empty()) {
        RECT item{};
        GetMenuItemRect(nullptr, walk.Root,
                        static_cast<UINT>(MenuPosition(walk.Root, walk.PointAt)), &item);
        SetCursorPos((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        INPUT move{};
        move.type = INPUT_MOUSE;
        move.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &move, sizeof move);
        walk.Log += "(pointed at " + walk.PointAt + ")";
        walk.PointAt.clear();
        return;
    }
    // A walk without a path only dismisses the menu.
    if (walk.Path.empty()) {
        TypeInMenu(VK_ESCAPE, 'E');
        EndMenuWalk(true, "dismissed");
        return;
    }
    HMENU menu = walk.Root;
    for (size_t level = 0; level < walk.Path.size(); ++level) {
        const int wanted = MenuPosition(menu, walk.Path[level]);
        if (wanted < 0) {
            EndMenu();
            EndMenuWalk(false, "no item \"" + walk.Path[level] + "\" in the menu");
            return;
        }
        if (HighlightedPosition(menu) != wanted) {
            // The keys go to the deepest open menu: one below this level is
            // closed first.
            if (open.size() > level + 1)
                TypeInMenu(VK_ESCAPE, 'E');
            else
                TypeInMenu(VK_DOWN, 'D');
            return;
        }
        if (level + 1 == walk.Path.size()) {
            if (!walk.Settled) {
                walk.Settled = true;
                return;
            }
            TypeInMenu(VK_RETURN, 'N');
            if (walk.ThenDismiss) {
                walk.Log += "; chose " + MenuPathText(walk.Path) + ", then ";
                walk.ThenDismiss = false;
                walk.ChoseIn = OpenMenuWindow();
                walk.Path.clear();
                walk.Root = nullptr;
                return;
            }
            EndMenuWalk(true, "chose " + MenuPathText(walk.Path));
            walk.StrayTimer = SetTimer(nullptr, 0, 1500, &CloseStrayMenu);
            return;
        }
        const HMENU sub = GetSubMenu(menu, wanted);
        if (!sub) {
            EndMenu();
            EndMenuWalk(false, "\"" + walk.Path[level] + "\" holds no submenu");
            return;
        }
        if (std::find(open.begin(), open.end(), sub) == open.end()) {
            TypeInMenu(VK_RIGHT, 'R');
            return;
        }
        menu = sub;
    }
}

void StopMenuWalk() {
    if (menuWalk.Timer) KillTimer(nullptr, menuWalk.Timer);
    if (menuWalk.StrayTimer) KillTimer(nullptr, menuWalk.StrayTimer);
    menuWalk = MenuWalk();
}

// Starts a walk to the item at the end of path in the menu that is to open
// (reading what the menu shows into menuSeen first, when readMenu is set); an
// empty path dismisses the menu with Escape once it shows.
void StartMenuWalk(std::vector<std::string> path, bool readMenu) {
    StopMenuWalk();
    menuWalk.Path = std::move(path);
    menuWalk.ReadFirst = readMenu;
    menuWalk.Log = MenuPathText(menuWalk.Path) + ": ";
    menuWalk.Timer = SetTimer(nullptr, 0, 50, &StepMenuWalk);
}

// Dispatches messages until the walk ended (within 15 s); true when it chose
// its item. A choice that opens a form returns once the form has closed.
bool WaitForMenuChoice() {
    // No menu loop runs here once the wait is over: a walk still going waits
    // for a menu that has not opened, and would act on whatever opens later.
    if (!test::PumpUntil([] { return menuWalk.Ended; }, 15000))
        EndMenuWalk(false, "no choice within 15 s");
    return menuWalk.Chosen;
}

// What the open menu shows of one item: greyed, checked, a radio item.
struct MenuItemSeen {
    bool Grey = false, Checked = false, Radio = false;
};
std::map<std::string, MenuItemSeen> menuSeen;
void ReadMenuLevel(HMENU menu, const std::string& prefix) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char caption[64] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE | MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = caption;
        info.cch = sizeof caption - 1;
        GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR) continue;
        const std::string name = prefix + caption;
        menuSeen[name] = {(info.fState & MFS_DISABLED) != 0, (info.fState & MFS_CHECKED) != 0,
                          (info.fType & MFT_RADIOCHECK) != 0};
        if (info.hSubMenu) ReadMenuLevel(info.hSubMenu, name + "/");
    }
}

// Dispatches messages until the menu walk ended (within 15 s) and for about
// ms milliseconds more, and tells whether a quit request came by meanwhile.
bool PumpNotingQuitAfterMenuChoice(DWORD ms) {
    bool quit = false;
    const DWORD begin = GetTickCount();
    bool ended = false;
    DWORD start = 0;
    for (;;) {
        if (!ended && (menuWalk.Ended || GetTickCount() - begin >= 15000)) {
            ended = true;
            start = GetTickCount();
        }
        if (ended && GetTickCount() - start >= ms) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            quit = quit || msg.message == WM_QUIT;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return quit;
}

// The user right-clicks the viewer's text area at (x, y) of the window.
void RightClick(const FramedSession& session, int x, int y) {
    const RECT r = session.Bounds();
    SetCursorPos(r.left + x, r.top + y);
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(2, in, sizeof(INPUT));
}

// The same, then walks by keys to the item at the end of path in the menu
// that opens (after reading what it shows into menuSeen, when readMenu is
// set). The pointer goes to the screen's bottom right corner right after the
// click, off the menu that opens over the click's point. The menu's items in
// order: Cantorama v1.22, File, Configuration ..., Show, Mode, Settings,
// Close, About.
void RightClickAndType(const FramedSession& session, int x, int y, std::vector<std::string> path,
                       bool readMenu = false) {
    StartMenuWalk(std::move(path), readMenu);
    RightClick(session, x, y);
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &move, sizeof move);
}

TEST(FramedWindow, ItsMenuIsWalkedByKeysIntoFullScreenAboutAndClose) {
    FramedSession session(FramedIni);
    ASSERT_TRUE(session.Viewer());
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);

    // Mode -> Full Screen, the menu's states read while it is open.
    menuSeen.clear();
    RightClickAndType(session, 18 + 100, 20 + 40, {"Mode", "Full Screen"}, true);
    EXPECT_TRUE(WaitForMenuChoice()) << menuWalk.Log;
    EXPECT_TRUE(test::PumpUntil([&] { return session.Bounds().left == -18; }))
        << Describe(session.Bounds());
    EXPECT_EQ(Describe(session.Bounds()), Describe(RECT{-18, -20, sw + 19, sh + 9}));
    ASSERT_EQ(menuSeen.count("Show/Lyric"), 1u) << "the menu was not read while open";
    EXPECT_TRUE(menuSeen["Show/Lyric"].Grey) << "no lyric: Lyric cannot be chosen";
    EXPECT_TRUE(menuSeen["Show/Lyric"].Radio);
    EXPECT_TRUE(menuSeen["Show/Visualization"].Checked);
    EXPECT_TRUE(menuSeen["Mode/Windowed"].Checked);
    EXPECT_FALSE(menuSeen["Mode/Full Screen"].Checked);
    EXPECT_FALSE(menuSeen["File"].Grey);
    ASSERT_EQ(menuSeen.count("File/Find Online ..."), 1u);
    EXPECT_FALSE(menuSeen["File/Find Online ..."].Grey);
    EXPECT_FALSE(menuSeen["About"].Grey);
    // Without a lyric there is no timing to nudge or save.
    for (const char* item : {"Show/Earlier", "Show/Later", "Show/Save Timing"}) {
        ASSERT_EQ(menuSeen.count(item), 1u) << item;
        EXPECT_TRUE(menuSeen[item].Grey) << item;
    }
    // The Desktop style is a third of the radio group; its lock waits for it.
    EXPECT_TRUE(menuSeen["Mode/Desktop"].Radio);
    EXPECT_FALSE(menuSeen["Mode/Desktop"].Checked);
    EXPECT_TRUE(menuSeen["Mode/Lock Desktop Lyric"].Grey);
    EXPECT_FALSE(menuSeen["Mode/Lock Desktop Lyric"].Checked);
    EXPECT_EQ(menuSeen.size(), 21u);

    // Mode -> Windowed, from anywhere on the covered screen.
    // The window's own changes reach the pointer as moves; they are let by
    // before the next menu opens, so that none lands in it.
    test::PumpFor(300);
    RightClickAndType(session, 18 + 300, 20 + 300, {"Mode", "Windowed"});
    EXPECT_TRUE(WaitForMenuChoice()) << menuWalk.Log;
    EXPECT_TRUE(test::PumpUntil([&] { return session.Bounds().left == 40; }))
        << Describe(session.Bounds());
    EXPECT_EQ(Describe(session.Bounds()), Describe(RECT{40, 40, 315, 156}));

    test::PumpFor(300);
    // About: 275 x 136 about the same centre, the logo at (10, 8) of the text area.
    RightClickAndType(session, 18 + 100, 20 + 40, {"About"});
    EXPECT_TRUE(WaitForMenuChoice()) << menuWalk.Log;
    EXPECT_TRUE(test::PumpUntil([&] { return session.Bounds().bottom == 166; }))
        << Describe(session.Bounds());
    EXPECT_EQ(Describe(session.Bounds()), Describe(RECT{40, 30, 315, 166}));
    RedrawWindow(session.Viewer(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const ResourcePicture logo(session.Library(), "ABOUT_LOGO");
    ASSERT_TRUE(logo.Ok());
    {
        const std::vector<DWORD> shot = ScreenPixels(session.Bounds());
        int misses = 0;
        for (int y = 0; y < logo.Height(); ++y)
            for (int x = 0; x < logo.Width(); ++x)
                misses += session.At(shot, 18 + 10 + x, 20 + 8 + y) != AsScreen(logo.Pixel(x, y));
        EXPECT_EQ(misses, 0) << "logo pixels differ";
        int lime = 0;
        for (int y = 20 + 14; y < 20 + 34; ++y)
            for (int x = 18 + 100; x < 18 + 239; ++x)
                lime += session.At(shot, x, y) == 0x00FF00;
        EXPECT_GT(lime, 20) << "the green name line";
    }
    // A right click does not open the menu on the about screen; a left click ends it.
    test::PumpFor(300);
    RightClick(session, 18 + 100, 20 + 40);
    test::PumpFor(400);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Describe(session.Bounds()), Describe(RECT{40, 30, 315, 166}));
    test::LeftDown(40 + 18 + 100, 30 + 20 + 40);
    test::LeftUp(40 + 18 + 100, 30 + 20 + 40);
    EXPECT_TRUE(test::PumpUntil([&] { return session.Bounds().bottom == 156; }))
        << Describe(session.Bounds());
    EXPECT_EQ(Describe(session.Bounds()), Describe(RECT{40, 40, 315, 156}));

    // Close stops the plug-in: a quit request, no more polls, the settings written.
    test::PumpFor(300);
    const std::string ini = session.Dir() + "plugin.ini";
    RightClickAndType(session, 18 + 100, 20 + 40, {"Close"});
    EXPECT_TRUE(PumpNotingQuitAfterMenuChoice(500))
        << "Close asks the application to terminate; " << menuWalk.Log;
    EXPECT_EQ(GetPrivateProfileIntA("Cantorama", "FullScreen", -1, ini.c_str()), 0u);
    EXPECT_EQ(GetPrivateProfileIntA("Cantorama", "ScreenPosX", -1, ini.c_str()), 40u);
    const int polls = session.Polls();
    PumpFor(300, [] {});
    EXPECT_EQ(session.Polls(), polls) << "the poll timer stopped";
    EXPECT_EQ(session.boxes.Texts(), std::vector<std::string>{});
}

// The walk holds to its item whatever the mouse highlights: here the pointer
// moves onto "Show" once the menu is open, which highlights it and opens its
// submenu before the first key, as a late move does under load.
TEST(FramedWindow, ItsMenuWalkReachesItsItemWhenTheMouseHighlightsAnother) {
    FramedSession session(FramedIni);
    ASSERT_TRUE(session.Viewer());
    RightClickAndType(session, 18 + 100, 20 + 40, {"About"});
    menuWalk.PointAt = "Show";
    EXPECT_TRUE(WaitForMenuChoice()) << menuWalk.Log;
    EXPECT_EQ(menuWalk.HighlightedAtFirstKey, "Show") << menuWalk.Log;
    EXPECT_TRUE(test::PumpUntil([&] { return session.Bounds().bottom == 166; }))
        << Describe(session.Bounds()) << "; " << menuWalk.Log;
    EXPECT_EQ(Describe(session.Bounds()), Describe(RECT{40, 30, 315, 166})) << "the about screen";
    EXPECT_EQ(session.boxes.Texts(), std::vector<std::string>{});
}

// The menu takes the mouse from the press that opened it, so that press is
// no first half of a double click: a right click at once after the menu
// closed, at the same spot, opens it again, whether it was dismissed or its
// header item opened it again first.
TEST(FramedWindow, EveryRightClickOpensTheMenuHoweverSoonAfterTheLast) {
    for (const bool header : {false, true}) {
        SCOPED_TRACE(header ? "the header, then dismissed" : "dismissed");
        FramedSession session(FramedIni);
        ASSERT_TRUE(session.Viewer());
        // The header item opens the menu again in the same place, inside
        // the same click's handling: that opening is dismissed by the walk.
        RightClickAndType(session, 18 + 100, 20 + 40,
                          header ? std::vector<std::string>{"Cantorama v1.22"}
                                 : std::vector<std::string>{});
        menuWalk.ThenDismiss = header;
        ASSERT_TRUE(WaitForMenuChoice()) << menuWalk.Log;
        ASSERT_TRUE(test::PumpUntil([] { return !MenuOpen(); })) << "the menu closed";
        // At once, at the same spot.
        RightClickAndType(session, 18 + 100, 20 + 40, {});
        EXPECT_TRUE(WaitForMenuChoice()) << "the right click opened the menu; " << menuWalk.Log;
        test::PumpUntil([] { return !MenuOpen(); });
        StopMenuWalk();
        EXPECT_EQ(session.boxes.Texts(), std::vector<std::string>{});
    }
}

// The user of the live configuration dialog, driven by a thread timer while
// the dialog's modal loop runs: with real clicks it picks the Common tab,
// unchecks "Always On Top" and confirms with Ok, one step a tick.
struct LiveDialogUser {
    int Step = 0, Ticks = 0;
    std::vector<std::string> Tabs;
    int FirstTab = -1;
    bool CommonShown = false, CheckedBefore = false, Checked = false;
    HWND Dialog = nullptr;

    static LiveDialogUser* Current;
    static void CALLBACK Act(HWND, UINT, UINT_PTR id, DWORD) {
        LiveDialogUser& u = *Current;
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &DialogUser::FindShown,
                          reinterpret_cast<LPARAM>(&dialog));
        if (!dialog) return;
        u.Dialog = dialog;
        const HWND tabs = ChildWindow(dialog, WC_TABCONTROLA, nullptr);
        const HWND onTop = ChildWindow(dialog, "Button", "Always On Top");
        const HWND ok = ChildWindow(dialog, "Button", "Ok");
        if (!tabs || !onTop || !ok || ++u.Ticks > 20) {
            // Not the dialog looked for: closed, so that the test fails
            // rather than waits.
            KillTimer(nullptr, id);
            PostMessageA(dialog, WM_CLOSE, 0, 0);
            return;
        }
        if (u.Step == 0) {
            u.Tabs = TabCaptions(tabs);
            u.FirstTab = static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
            RECT r{};
            SendMessageA(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
            POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            ClientToScreen(tabs, &middle);
            test::SendClick(middle);
        } else if (u.Step == 1) {
            u.CommonShown = IsWindowVisible(onTop) != FALSE;
            u.CheckedBefore = SendMessageA(onTop, BM_GETCHECK, 0, 0) == BST_CHECKED;
            test::SendClick(test::CentreOf(onTop));
        } else {
            KillTimer(nullptr, id);
            u.Checked = SendMessageA(onTop, BM_GETCHECK, 0, 0) == BST_CHECKED;
            test::SendClick(test::CentreOf(ok));
        }
        ++u.Step;
    }
};
LiveDialogUser* LiveDialogUser::Current = nullptr;

// "Configuration ..." of the viewer's menu opens the live dialog over the
// running viewer; what the user changes there and confirms acts on the
// viewer at once, and plugin.ini keeps the state of the moment it opened.
TEST(FramedWindow, ItsConfigurationCommandOpensTheLiveDialogAndTheViewerFollows) {
    FramedSession session(FramedIni);
    ASSERT_TRUE(session.Viewer());
    EXPECT_TRUE(GetWindowLongA(session.Viewer(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    LiveDialogUser user;
    LiveDialogUser::Current = &user;
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, &LiveDialogUser::Act);
    RightClickAndType(session, 18 + 100, 20 + 40, {"Configuration ..."});
    EXPECT_TRUE(WaitForMenuChoice()) << menuWalk.Log;
    const bool ended =
        test::PumpUntil([&] { return user.Dialog && !IsWindowVisible(user.Dialog); });
    KillTimer(nullptr, timer);
    LiveDialogUser::Current = nullptr;
    StopMenuWalk();
    ASSERT_TRUE(ended) << "the dialog opened and closed; step " << user.Step;
    EXPECT_EQ(user.Tabs,
              (std::vector<std::string>{"Common", "Lyrics", "Visualization", "Settings"}));
    EXPECT_EQ(user.FirstTab, 2) << "it opens on Visualization";
    EXPECT_TRUE(user.CommonShown) << "the click on the tab shows the Common page";
    EXPECT_TRUE(user.CheckedBefore) << "the box shows the live setting";
    EXPECT_FALSE(user.Checked) << "the click unchecked it";
    test::PumpFor(200);
    EXPECT_FALSE(GetWindowLongA(session.Viewer(), GWL_EXSTYLE) & WS_EX_TOPMOST)
        << "the confirmed Always On Top acts on the viewer";
    const std::string ini = session.Dir() + "plugin.ini";
    EXPECT_EQ(GetPrivateProfileIntA("Cantorama", "StayOnTop", -1, ini.c_str()), 1u)
        << "Ok writes nothing; the file holds the state saved when the dialog opened";
    EXPECT_EQ(session.boxes.Texts(), std::vector<std::string>{});
}

// The user of the lyric editor, driven by a thread timer while its modal
// loop runs. At its first showing: a click into the text, two typed lines,
// Ok. At its second (after tagging, to edit what was tagged): the text is
// read and the button, captioned "Save" by then, pressed.
struct EditorUser {
    int Step = 0, Showings = 0, Ticks = 0;
    std::string Artist, Title, Tagged;

    static EditorUser* Current;
    static BOOL CALLBACK FindShown(HWND hwnd, LPARAM param) {
        if (IsWindowVisible(hwnd) && WindowCaption(hwnd) == EditorCaption)
            *reinterpret_cast<HWND*>(param) = hwnd;
        return TRUE;
    }
    static void CALLBACK Act(HWND, UINT, UINT_PTR, DWORD) {
        EditorUser& u = *Current;
        HWND editor = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &FindShown, reinterpret_cast<LPARAM>(&editor));
        if (!editor) return;
        const HWND memo = ChildWindow(editor, "Edit", nullptr, ES_MULTILINE);
        const HWND ok = ChildWindow(editor, "Button", u.Showings == 0 ? "Ok" : "Save");
        if (!memo || !ok || ++u.Ticks > 40) {
            // Not the editor looked for: closed, so that the test fails
            // rather than waits.
            PostMessageA(editor, WM_CLOSE, 0, 0);
            return;
        }
        if (u.Showings == 1) {
            std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(memo)) + 1);
            GetWindowTextA(memo, text.data(), static_cast<int>(text.size()));
            u.Tagged = text.data();
            test::SendClick(test::CentreOf(ok));
            u.Showings = 2;
            return;
        }
        switch (u.Step++) {
        case 0: {
            // The artist and title fields are the single-line edits, in order.
            std::vector<HWND> fields;
            for (HWND c = GetWindow(editor, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                if (ClassOf(c) == "Edit" && !(GetWindowLongA(c, GWL_STYLE) & ES_MULTILINE))
                    fields.push_back(c);
            if (fields.size() >= 2) {
                u.Artist = WindowCaption(fields[0]);
                u.Title = WindowCaption(fields[1]);
            }
            test::SendClick(test::CentreOf(memo));
            break;
        }
        case 1:
            test::SendText("first line");
            break;
        case 2:
            test::SendKeys({{VK_RETURN}});
            break;
        case 3:
            test::SendText("second line");
            break;
        default:
            test::SendClick(test::CentreOf(ok));
            u.Showings = 1;
            u.Ticks = 0;
        }
    }
};
EditorUser* EditorUser::Current = nullptr;

// The framed session in its folder, where a new lyric is saved (an empty
// "Lyrics Path" saves into the current directory) under the song's title.
struct SavingSession {
    FramedSession session{FramedIni};
    CurrentDirectory current{session.Dir()};
    const std::string lrc = session.Dir() + "Cantix Test Artist - Cantix Test Song.lrc";
};

// How File -> New went: the editor confirmed at its first showing, and the
// lyric file written after its second.
struct NewLyricRun {
    bool Confirmed = false, Saved = false;
};

// File -> New from the viewer's menu while the actor (its Act on a thread
// timer) works the editor and counts its Showings; once the first showing is
// confirmed, two clicks on the viewer's Time Tag button tag both lines, and
// the run waits for the second showing and for the saved file.
template <class Actor> NewLyricRun NewLyricTaggedByTheButton(SavingSession& saving, Actor& actor) {
    const FramedSession& session = saving.session;
    const std::string& lrc = saving.lrc;
    const int& showings = actor.Showings;
    Actor::Current = &actor;
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, &Actor::Act);
    RightClickAndType(session, 18 + 100, 20 + 40, {"File", "New"});
    EXPECT_TRUE(WaitForMenuChoice()) << menuWalk.Log;
    NewLyricRun run;
    run.Confirmed = test::PumpUntil([&] { return showings == 1; });
    StopMenuWalk();
    // The Time Tag button (14 x 29) lies on the right side piece, centred
    // between the top and bottom pieces: (259, 49) of the 275 x 116 window.
    test::PumpFor(300);
    const RECT r = session.Bounds();
    const POINT timeTag{r.left + 259 + 7, r.top + 49 + 14};
    if (run.Confirmed) {
        test::SendClick(timeTag);
        test::PumpFor(400);
        test::SendClick(timeTag);
    }
    run.Saved = test::PumpUntil([&] { return showings == 2; }) && test::PumpUntil([&] {
                    return GetFileAttributesA(lrc.c_str()) != INVALID_FILE_ATTRIBUTES;
                });
    KillTimer(nullptr, timer);
    Actor::Current = nullptr;
    return run;
}

// File -> New with real input: the editor guesses artist and title from the
// song's title, takes the typed text and Ok; two clicks on the viewer's Time
// Tag button tag both lines, the editor shows the tagged text once more, and
// its button (now "Save") writes the lyric file.
TEST(FramedWindow, ALyricTypedInTheEditorIsTaggedWithTheButtonAndSaved) {
    SavingSession saving;
    FramedSession& session = saving.session;
    const std::string& lrc = saving.lrc;
    ASSERT_TRUE(session.Viewer());
    EditorUser user;
    const NewLyricRun run = NewLyricTaggedByTheButton(saving, user);
    EXPECT_EQ(user.Artist, "Cantix Test Artist");
    EXPECT_EQ(user.Title, "Cantix Test Song");
    ASSERT_TRUE(run.Confirmed) << "the editor opened and took the text";
    ASSERT_TRUE(run.Saved) << "the lyric file was written";
    // Tagged at the host's positions: two lines in time order.
    const std::string text = ReadText(lrc);
    const std::string head = "[ar:Cantix Test Artist]\r\n[ti:Cantix Test Song]\r\n[la:uk]\r\n"
                             "[by:]\r\n\r\n";
    ASSERT_EQ(text.substr(0, head.size()), head) << text;
    const std::string body = text.substr(head.size());
    ASSERT_EQ(body.size(), std::string("[00:00]first line\r\n[00:00]second line\r\n").size())
        << body;
    EXPECT_EQ(body.substr(7, 12), "first line\r\n") << body;
    EXPECT_EQ(body.substr(26), "second line\r\n") << body;
    EXPECT_LE(body.substr(1, 5), body.substr(20, 5)) << body;
    EXPECT_EQ(user.Tagged, body.substr(0, body.size() - 2)) << "the editor showed the tagged text";
    EXPECT_EQ(session.boxes.Texts(), std::vector<std::string>{});
}

// A program that fills the lyric editor as automation and accessibility
// tools do: with WM_SETTEXT into its fields (which a multi-line edit reports
// to no one), then a real click on its button. At the first showing it sets
// the artist and the lyric; at the second (after tagging) it mends the
// tagged text and presses "Save".
struct EditorAutomation {
    int Showings = 0, Ticks = 0;
    std::string Tagged, Mended;

    static EditorAutomation* Current;
    static void CALLBACK Act(HWND, UINT, UINT_PTR, DWORD) {
        EditorAutomation& a = *Current;
        HWND editor = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &EditorUser::FindShown,
                          reinterpret_cast<LPARAM>(&editor));
        if (!editor || a.Showings == 2) return;
        const HWND memo = ChildWindow(editor, "Edit", nullptr, ES_MULTILINE);
        const HWND button = ChildWindow(editor, "Button", a.Showings == 0 ? "Ok" : "Save");
        HWND artist = nullptr;
        for (HWND c = GetWindow(editor, GW_CHILD); c && !artist; c = GetWindow(c, GW_HWNDNEXT))
            if (ClassOf(c) == "Edit" && !(GetWindowLongA(c, GWL_STYLE) & ES_MULTILINE)) artist = c;
        if (!memo || !button || !artist || ++a.Ticks > 40) {
            PostMessageA(editor, WM_CLOSE, 0, 0);
            return;
        }
        const auto setText = [](HWND w, const std::string& text) {
            SendMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        };
        if (a.Showings == 0) {
            setText(artist, "Automated Artist");
            setText(memo, "first line\r\nsecond line");
        } else {
            a.Tagged = WindowCaption(memo);
            a.Mended = a.Tagged;
            const size_t at = a.Mended.find("second line");
            if (at != std::string::npos) a.Mended.replace(at, 11, "second line, mended");
            setText(memo, a.Mended);
        }
        test::SendClick(test::CentreOf(button));
        ++a.Showings;
        a.Ticks = 0;
    }
};
EditorAutomation* EditorAutomation::Current = nullptr;

// What the program set is what Ok takes, what the tagging shows and, mended
// by it, what "Save" writes: the artist field and the memo alike.
TEST(FramedWindow, TextAnotherProgramSetsIntoTheEditorIsTaggedAndSaved) {
    SavingSession saving;
    ASSERT_TRUE(saving.session.Viewer());
    EditorAutomation automation;
    const NewLyricRun run = NewLyricTaggedByTheButton(saving, automation);
    ASSERT_TRUE(run.Confirmed) << "the editor opened and its Ok was clicked";
    ASSERT_TRUE(run.Saved) << "the lyric file was written";
    const std::string text = ReadText(saving.lrc);
    const std::string head = "[ar:Automated Artist]\r\n[ti:Cantix Test Song]\r\n[la:uk]\r\n"
                             "[by:]\r\n\r\n";
    ASSERT_EQ(text.substr(0, head.size()), head) << text;
    EXPECT_EQ(automation.Tagged.size(),
              std::string("[00:00]first line\r\n[00:00]second line").size())
        << automation.Tagged;
    EXPECT_EQ(text.substr(head.size()), automation.Mended + "\r\n") << text;
    EXPECT_NE(automation.Mended.find("second line, mended"), std::string::npos);
    EXPECT_EQ(saving.session.boxes.Texts(), std::vector<std::string>{});
}

// --- the library's file -------------------------------------------------------------

// The parts of a PE image the test looks at, read from the file's bytes.
class PeFile {
public:
    explicit PeFile(std::string bytes) : bytes_(std::move(bytes)) {}

    template <class T> bool Read(size_t offset, T& out) const {
        if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) return false;
        std::memcpy(&out, bytes_.data() + offset, sizeof(T));
        return true;
    }
    std::string String(size_t offset) const {
        if (offset >= bytes_.size()) return {};
        const size_t end = bytes_.find('\0', offset);
        return bytes_.substr(offset, end == std::string::npos ? std::string::npos : end - offset);
    }

    // Reads the headers; false for a file that is no 32-bit PE image.
    bool Parse() {
        IMAGE_DOS_HEADER dos{};
        if (!Read(0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE) return false;
        const size_t nt = static_cast<size_t>(dos.e_lfanew);
        if (!Read(nt, headers_) || headers_.Signature != IMAGE_NT_SIGNATURE) return false;
        if (headers_.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) return false;
        const size_t first = nt + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                             headers_.FileHeader.SizeOfOptionalHeader;
        for (unsigned i = 0; i < headers_.FileHeader.NumberOfSections; ++i) {
            IMAGE_SECTION_HEADER s{};
            if (!Read(first + i * sizeof s, s)) return false;
            sections_.push_back(s);
        }
        return true;
    }
    const IMAGE_NT_HEADERS32& Headers() const { return headers_; }
    const std::vector<IMAGE_SECTION_HEADER>& Sections() const { return sections_; }

    // File offset of a virtual address of the loaded image; 0 when outside
    // every section.
    size_t Offset(DWORD rva) const {
        for (const auto& s : sections_) {
            const DWORD size = std::max(s.Misc.VirtualSize, s.SizeOfRawData);
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + size)
                return rva - s.VirtualAddress + s.PointerToRawData;
        }
        return 0;
    }
    const IMAGE_DATA_DIRECTORY& Directory(int index) const {
        return headers_.OptionalHeader.DataDirectory[index];
    }

private:
    std::string bytes_;
    IMAGE_NT_HEADERS32 headers_{};
    std::vector<IMAGE_SECTION_HEADER> sections_;
};

// The viewer finds its pictures in the module that holds its code; in the
// plug-in that is the DLL, so the DLL itself must carry them.
// The desktop lyric of the real library: its window's styles, the lyric's
// ink on the screen over what lay there before (unchanged away from the
// text), a real drag while unlocked, clicks through it while locked, and
// the place it was dragged to at the next start.
struct DesktopSession {
    explicit DesktopSession(const std::string& ini)
        : lyrics(), current((WriteText(lyrics.Dir() + "Cantix Test Song.lrc",
                                       "[00:00.00]Desktop words\r\n[09:00.00]Much later\r\n"),
                             lyrics.Dir())),
          session("ShowLyric=1\r\n" + ini) {}
    void Render(DWORD ms) {
        VisModule* m = session.plugin.Module();
        PumpFor(ms, [m] { m->Render(m); });
    }
    // The plug-in's floating window.
    HWND Floating() const {
        for (HWND w : PluginWindows(session.Library()))
            if (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_LAYERED) return w;
        return nullptr;
    }
    RECT FloatingRect() const {
        RECT r{};
        GetWindowRect(Floating(), &r);
        return r;
    }
    bool Choose(std::vector<std::string> path) {
        test::PumpFor(300);
        RightClickAndType(session, 18 + 100, 20 + 40, std::move(path), true);
        return WaitForMenuChoice();
    }
    ScratchDir lyrics;
    CurrentDirectory current;
    FramedSession session;
};

// The screen point of a pixel in the rectangle that shows colour c.
bool FindColour(const RECT& r, DWORD c, POINT& at) {
    const std::vector<DWORD> shot = ScreenPixels(r);
    const int w = r.right - r.left;
    for (size_t i = 0; i < shot.size(); ++i)
        if (shot[i] == c) {
            at = POINT{r.left + static_cast<int>(i % w), r.top + static_cast<int>(i / w)};
            return true;
        }
    return false;
}

TEST(FramedWindow, ItsDesktopLyricFloatsOverTheScreenIsDraggedLocksAndComesBackInPlace) {
    POINT place{};
    std::string ini;
    {
        DesktopSession d("");
        ASSERT_TRUE(d.session.Viewer());
        d.Render(300);
        const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        const RECT band{0, sh / 2, sw, sh};
        const std::vector<DWORD> before = ScreenPixels(band);
        ASSERT_TRUE(d.Choose({"Mode", "Desktop"})) << menuWalk.Log;
        ASSERT_TRUE(test::PumpUntil([&] { return d.Floating() && IsWindowVisible(d.Floating()); }));
        const LONG ex = GetWindowLongA(d.Floating(), GWL_EXSTYLE);
        EXPECT_EQ(ex & (WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE |
                        WS_EX_TRANSPARENT),
                  WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
        d.Render(200);
        const RECT r = d.FloatingRect();
        // Centred near the bottom of the screen, as wide as its lyric.
        EXPECT_LT(r.right - r.left, sw / 2);
        EXPECT_EQ(r.left, (sw - (r.right - r.left)) / 2);
        EXPECT_GT(r.top, sh / 2);
        EXPECT_LT(r.bottom, sh);
        // The current line in white and opaque; the screen elsewhere as before.
        POINT ink{};
        ASSERT_TRUE(FindColour(r, 0xFFFFFF, ink)) << "no opaque white text";
        const std::vector<DWORD> after = ScreenPixels(band);
        int changed = 0, changedFar = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            const int x = static_cast<int>(i % sw), y = band.top + static_cast<int>(i / sw);
            if (after[i] == before[i]) continue;
            ++changed;
            // Away from the text's middle: nothing drawn there.
            const bool nearText =
                y >= r.top && y < r.bottom && x > sw / 2 - 300 && x < sw / 2 + 300;
            changedFar += nearText ? 0 : 1;
        }
        EXPECT_GT(changed, 200);
        EXPECT_EQ(changedFar, 0) << "the window is transparent away from its text";
        // Unlocked, a real drag moves it.
        test::Drag(ink, POINT{ink.x + 30, ink.y - 120}, 5);
        EXPECT_TRUE(test::PumpUntil([&] { return d.FloatingRect().top == r.top - 120; }))
            << Describe(d.FloatingRect());
        place = POINT{d.FloatingRect().left, d.FloatingRect().top};
        EXPECT_EQ(place.x, r.left + 30);
        // Locked, a click at its text lands on what lies below.
        ASSERT_TRUE(d.Choose({"Mode", "Lock Desktop Lyric"})) << menuWalk.Log;
        EXPECT_TRUE(menuSeen["Mode/Desktop"].Checked);
        EXPECT_FALSE(menuSeen["Mode/Lock Desktop Lyric"].Grey);
        EXPECT_TRUE(GetWindowLongA(d.Floating(), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
        const POINT moved{ink.x + 30, ink.y - 120};
        EXPECT_NE(WindowFromPoint(moved), d.Floating());
        test::Drag(moved, POINT{moved.x, moved.y + 50}, 3);
        test::PumpFor(200);
        EXPECT_EQ(d.FloatingRect().top, place.y) << "locked, it stays";
        // Unlocked again for the next start.
        ASSERT_TRUE(d.Choose({"Mode", "Lock Desktop Lyric"})) << menuWalk.Log;
        EXPECT_TRUE(menuSeen["Mode/Lock Desktop Lyric"].Checked);
        EXPECT_EQ(WindowFromPoint(moved), d.Floating());
        d.session.plugin.Module()->Quit(d.session.plugin.Module());
        ini = ReadText(d.session.Dir() + "plugin.ini");
        EXPECT_FALSE(IsWindowVisible(d.Floating())) << "it goes with the plug-in";
    }
    ASSERT_NE(ini.find("DesktopX=" + std::to_string(place.x) + "\r\n"), std::string::npos) << ini;
    ASSERT_NE(ini.find("DesktopY=" + std::to_string(place.y) + "\r\n"), std::string::npos) << ini;
    ASSERT_NE(ini.find("DesktopLocked=0\r\n"), std::string::npos) << ini;
    // The next start, at 96 DPI: the same place, to the pixel.
    DesktopSession again(ini.substr(ini.find("\r\n") + 2));
    again.Render(300);
    ASSERT_TRUE(again.Choose({"Mode", "Desktop"})) << menuWalk.Log;
    ASSERT_TRUE(
        test::PumpUntil([&] { return again.Floating() && IsWindowVisible(again.Floating()); }));
    EXPECT_EQ(again.FloatingRect().top, place.y);
    EXPECT_EQ(again.FloatingRect().left, place.x);
}

TEST(PluginLibrary, CarriesItsBuiltInPicturesAsBitmapResources) {
    HMODULE module = LoadLibraryExA(builtLibrary.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << builtLibrary;
    struct Picture {
        const char* Name;
        LONG Width, Height;
    };
    for (const Picture& p : {Picture{"CANTIX_SKIN", 178, 81}, Picture{"ABOUT_LOGO", 70, 65}}) {
        SCOPED_TRACE(p.Name);
        HRSRC found = FindResourceA(module, p.Name, MAKEINTRESOURCEA(2)); // RT_BITMAP
        ASSERT_NE(found, nullptr);
        HGLOBAL data = LoadResource(module, found);
        ASSERT_NE(data, nullptr);
        ASSERT_GE(SizeofResource(module, found), sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER header{};
        std::memcpy(&header, LockResource(data), sizeof header);
        EXPECT_EQ(header.biWidth, p.Width);
        EXPECT_EQ(header.biHeight, p.Height);
        EXPECT_EQ(header.biBitCount, 24);
    }
    FreeLibrary(module);
}

class PluginFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(builtLibrary, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        pe_ = std::make_unique<PeFile>(s.str());
        ASSERT_TRUE(pe_->Parse()) << builtLibrary << " is no 32-bit PE image";
    }
    std::unique_ptr<PeFile> pe_;
};

TEST_F(PluginFile, IsA32BitLibrary) {
    EXPECT_EQ(pe_->Headers().FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
    EXPECT_NE(pe_->Headers().FileHeader.Characteristics & IMAGE_FILE_DLL, 0);
}

// A plug-in of a window program: linked for the GUI subsystem, not as a
// console program.
TEST_F(PluginFile, IsLinkedForTheGuiSubsystem) {
    EXPECT_EQ(pe_->Headers().OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
    EXPECT_EQ(fileprops::Subsystem(builtLibrary), IMAGE_SUBSYSTEM_WINDOWS_GUI);
}

// What Explorer's Details tab shows, read back with the system's functions,
// against the VERSION file.
TEST(PluginLibrary, CarriesTheFilePropertiesOfTheRelease) {
    const std::string version = fileprops::ReleaseVersion(versionFile);
    ASSERT_FALSE(version.empty()) << "cannot read " << versionFile;
    const fileprops::Properties p = fileprops::Read(builtLibrary);
    ASSERT_TRUE(p.Found) << builtLibrary << " has no version resource";
    EXPECT_EQ(p.Fixed, fileprops::FourPartVersion(version));
    EXPECT_EQ(p.FixedProduct, fileprops::FourPartVersion(version));
    const std::map<std::string, std::string> expected = {
        {"ProductName", "Cantorama"},
        {"FileDescription", "Cantorama lyrics and visualisation plug-in"},
        {"FileVersion", version},
        {"ProductVersion", version},
        {"OriginalFilename", "Cantix.dll"},
        {"InternalName", "Cantix"},
        {"LegalCopyright", "Copyright the Cantorama authors"},
    };
    EXPECT_EQ(p.Texts, expected);
}

TEST_F(PluginFile, ExportsOnlyTheHeaderFunctionByName) {
    const auto& dir = pe_->Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
    ASSERT_NE(dir.VirtualAddress, 0u) << "no export directory";
    IMAGE_EXPORT_DIRECTORY exports{};
    ASSERT_TRUE(pe_->Read(pe_->Offset(dir.VirtualAddress), exports));
    std::vector<std::string> names;
    for (DWORD i = 0; i < exports.NumberOfNames; ++i) {
        DWORD nameRva = 0;
        ASSERT_TRUE(pe_->Read(pe_->Offset(exports.AddressOfNames) + 4 * i, nameRva));
        names.push_back(pe_->String(pe_->Offset(nameRva)));
    }
    EXPECT_EQ(names, std::vector<std::string>{"winampVisGetHeader"});
    EXPECT_EQ(exports.NumberOfFunctions, 1u) << "no export by ordinal only";
}

TEST_F(PluginFile, ImportsOnlySystemLibraries) {
    const std::set<std::string> system = {
        "kernel32.dll", "user32.dll",   "gdi32.dll",   "comdlg32.dll", "comctl32.dll",
        "msvcrt.dll",   "advapi32.dll", "shell32.dll", "ole32.dll",    "oleaut32.dll",
        "shlwapi.dll",  "version.dll",  "winmm.dll",   "ntdll.dll",    "winhttp.dll"};
    const auto& dir = pe_->Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    ASSERT_NE(dir.VirtualAddress, 0u) << "no import directory";
    std::vector<std::string> imported;
    for (size_t at = pe_->Offset(dir.VirtualAddress);; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        IMAGE_IMPORT_DESCRIPTOR d{};
        ASSERT_TRUE(pe_->Read(at, d));
        if (d.Name == 0) break;
        imported.push_back(Lower(pe_->String(pe_->Offset(d.Name))));
    }
    EXPECT_FALSE(imported.empty());
    for (const auto& name : imported)
        EXPECT_TRUE(system.count(name)) << name;
    EXPECT_TRUE(std::count(imported.begin(), imported.end(), "kernel32.dll")) << "sanity";
    // The online lookup talks HTTP through the system's own client.
    EXPECT_TRUE(std::count(imported.begin(), imported.end(), "winhttp.dll"));
}

// A release build ships stripped: no COFF symbol table, no debug sections.
TEST_F(PluginFile, ShipsWithoutSymbolsWhenBuiltForRelease) {
#if !CANTIX_DLL_STRIPPED
    GTEST_SKIP() << "a debug build keeps its symbols";
#endif
    EXPECT_EQ(pe_->Headers().FileHeader.PointerToSymbolTable, 0u);
    EXPECT_EQ(pe_->Headers().FileHeader.NumberOfSymbols, 0u);
    for (const auto& section : pe_->Sections()) {
        const std::string name(reinterpret_cast<const char*>(section.Name),
                               strnlen(reinterpret_cast<const char*>(section.Name), 8));
        // Long names (the ".debug_..." ones) are "/offset" into the string table.
        EXPECT_NE(name[0], '/') << name;
        EXPECT_NE(name.rfind(".debug", 0), 0u) << name;
    }
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: cantix_dll_test PATH-OF-Cantix.dll\n");
        return 2;
    }
    // CTest hands over the build tree's own path; under Wine a Unix path
    // resolves through the drive that maps the Unix root.
    // Made absolute, since a test changes the current directory.
    char full[MAX_PATH + 1] = {};
    builtLibrary = GetFullPathNameA(argv[1], MAX_PATH, full, nullptr) ? full : argv[1];
    versionFile =
        GetFullPathNameA(CANTIX_VERSION_FILE, MAX_PATH, full, nullptr) ? full : CANTIX_VERSION_FILE;
    return RUN_ALL_TESTS();
}
