// The error box of a lyric that cannot be read, as a real task-modal
// MessageBox: its loop dispatches the viewer's WM_TIMER. While it shows, the
// host moves on to a song whose lyric can be read; no poll tick runs inside
// the box, and once the box is closed the viewer shows the song playing then.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host/plugin.h"
#include "platform/host_protocol.h"
#include "platform/win32/test_hooks.h"
#include "support/test_files.h"
#include "win32/input.h"

namespace {

struct Playing {
    std::string File, Title;
};
Playing* playing = nullptr;

// A stopped host at entry 0 that plays what `playing` names.
LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    using namespace plat::host;
    if (!playing || msg != WM_USER) return DefWindowProcA(hwnd, msg, w, l);
    if (l == QueryPlaylistFile) return reinterpret_cast<LRESULT>(playing->File.c_str());
    if (l == QueryPlaylistTitle) return reinterpret_cast<LRESULT>(playing->Title.c_str());
    if (l == QuerySkinDirectory && w) *reinterpret_cast<char*>(w) = '\0';
    if (l == QueryPosition && w != PositionMilliseconds) return 200;
    return 0;
}

BOOL CALLBACK TakeBox(HWND window, LPARAM found) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The message box this thread shows, if any.
HWND ShownBox() {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &TakeBox, reinterpret_cast<LPARAM>(&box));
    return box;
}

// What the user and the host do while boxes show, step by step on a thread
// timer that the box's own loop runs: the first box seen moves the host on
// to the next song; every box is left open for a while (the viewer's timer
// fires meanwhile) and then closed with its OK button.
struct BoxScript {
    cantix::Plugin* P = nullptr;
    Playing Next;
    HWND Box = nullptr;
    int Boxes = 0;
    int Steps = 0;
    std::string SongInBox;
    cantix::TDisplayMode ModeInBox = cantix::dmNone;
};
BoxScript* script = nullptr;

void CALLBACK ScriptStep(HWND, UINT, UINT_PTR, DWORD) {
    if (!script) return;
    BoxScript& s = *script;
    if (!s.Box) {
        s.Box = ShownBox();
        if (!s.Box) return;
        if (++s.Boxes == 1) *playing = s.Next;
        s.Steps = 0;
        return;
    }
    if (++s.Steps < 8) return;
    s.SongInBox = s.P->State.CurrentSongFile;
    s.ModeInBox = s.P->State.DisplayMode;
    PostMessageA(s.Box, WM_COMMAND, IDOK, 0);
    s.Box = nullptr;
}

struct SongViewBox : ::testing::Test {
    test::TestFiles lyrics;
    Playing now{"C:\\Music\\Nothing.mp3", "Nothing"};
    HWND host = nullptr;
    WNDCLASSA wc{};

    void SetUp() override {
        playing = &now;
        wc.lpfnWndProc = &HostProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "CantixSongViewBoxHost";
        RegisterClassA(&wc);
        host = CreateWindowExA(0, wc.lpszClassName, "Host", WS_OVERLAPPEDWINDOW, 100, 100, 275, 116,
                               nullptr, nullptr, wc.hInstance, nullptr);
    }
    void TearDown() override {
        script = nullptr;
        cantix::LibraryUnload();
        DestroyWindow(host);
        UnregisterClassA(wc.lpszClassName, wc.hInstance);
        playing = nullptr;
    }
};

TEST_F(SongViewBox, NoTickRunsInsideTheErrorBoxAndTheViewFollowsTheSongPlayingAfterIt) {
    lyrics.Write("Band - Song.lrc", "[00:01]Unread\r\n");
    lyrics.Write("Band - Next.lrc", "[00:01]Next one\r\n[00:02]Next two\r\n");
    cantix::PluginModule* m = winampVisGetHeader()->GetModule(0);
    m->ParentWindow = reinterpret_cast<uintptr_t>(host);
    m->Instance = reinterpret_cast<uintptr_t>(GetModuleHandleA(nullptr));
    m->Init(m);
    cantix::Plugin& p = *cantix::Instance();
    p.Settings.SetText(cantix::TSettingId::LyricsPath, lyrics.Dir());
    p.Settings.SetInt(cantix::TSettingId::ShowLyric, 1);
    ASSERT_TRUE(test::PumpUntil([&] { return p.Form1->Visible(); }));
    ASSERT_EQ(p.State.DisplayMode, cantix::dmVisualization);

    BoxScript steps;
    steps.P = &p;
    steps.Next = {"C:\\Music\\Band - Next.mp3", "Band - Next"};
    script = &steps;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &ScriptStep);
    // The real box, not the tests' record of it.
    plat::win32::ErrorBoxSink recorded = plat::win32::SetErrorBoxSink({});
    {
        const test::UnreadableFile held(lyrics, "Band - Song.lrc");
        now = {"C:\\Music\\Band - Song.mp3", "Band - Song"};
        EXPECT_TRUE(test::PumpUntil([&] { return steps.Boxes > 0 && !steps.Box; }, 10000));
    }
    test::PumpFor(400);
    plat::win32::SetErrorBoxSink(recorded);
    KillTimer(nullptr, timer);

    EXPECT_EQ(steps.Boxes, 1);
    EXPECT_EQ(steps.SongInBox, "C:\\Music\\Band - Song.mp3") << "a tick ran inside the box";
    EXPECT_NE(steps.ModeInBox, cantix::dmLyric) << "the next song was shown inside the box";
    EXPECT_EQ(p.State.CurrentSongFile, "C:\\Music\\Band - Next.mp3");
    EXPECT_EQ(p.State.DisplayMode, cantix::dmLyric);
    EXPECT_TRUE(p.Form1->Lyric1.Enabled);
    EXPECT_EQ(p.State.CurrentLyric.Lines.Count(), 2);
}

} // namespace
