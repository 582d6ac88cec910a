// The lyric editor as a real dialog: the plug-in runs in this process against
// a host window of the test's own; File -> New shows the editor, real keys
// type the lyric into its memo, a real click confirms, and the tagging turns
// it into a lyric file that the plug-in then shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "host/plugin.h"
#include "platform/errors.h"
#include "platform/host_protocol.h"
#include "platform/win32/test_hooks.h"
#include "win32/input.h"

namespace {

namespace fs = std::filesystem;

HWND H(const plat::Control& c) {
    return reinterpret_cast<HWND>(c.Handle());
}

// The host: answers the queries the plug-in makes from a playlist of one
// entry, at the playback position the test sets.
struct Host {
    HWND Window = nullptr;
    std::string File = "C:\\Music\\track01.mp3";
    std::string Title = "Band - Song";
    bool Playing = false;
    int PositionMs = 0;
    std::vector<WPARAM> Commands;
};
Host* host = nullptr;

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    using namespace plat::host;
    if (host && msg == WM_COMMAND) {
        host->Commands.push_back(w);
        if (w == CommandPlay) host->Playing = true;
        return 0;
    }
    if (host && msg == WM_USER) {
        switch (l) {
        case QueryPlayState:
            return host->Playing ? 1 : 0;
        case QueryPosition:
            return w == PositionMilliseconds ? host->PositionMs : 200;
        case QueryPlaylistIndex:
            return 0;
        case QueryPlaylistFile:
            return reinterpret_cast<LRESULT>(host->File.c_str());
        case QueryPlaylistTitle:
            return reinterpret_cast<LRESULT>(host->Title.c_str());
        case QuerySkinDirectory:
            if (w) *reinterpret_cast<char*>(w) = '\0';
            return 0;
        default:
            return 0;
        }
    }
    return DefWindowProcA(hwnd, msg, w, l);
}

// Steps run one by one on a thread timer while a modal loop runs, so that the
// input one step sends is handled before the next looks at it.
struct Script {
    std::vector<std::function<void()>> Steps;
    size_t Next = 0;
};
Script* running = nullptr;

void CALLBACK Step(HWND, UINT, UINT_PTR, DWORD) {
    if (running && running->Next < running->Steps.size()) running->Steps[running->Next++]();
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct EditorFixture : ::testing::Test {
    Host state;
    fs::path lyrics;
    std::vector<std::string> errors;
    plat::win32::ErrorBoxSink previousSink;

    void SetUp() override {
        host = &state;
        previousSink =
            plat::win32::SetErrorBoxSink([this](const std::string& e) { errors.push_back(e); });
        WNDCLASSA wc{};
        wc.lpfnWndProc = &HostProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "CantixEditorTestHost";
        RegisterClassA(&wc);
        state.Window = CreateWindowExA(0, wc.lpszClassName, "Host", WS_OVERLAPPEDWINDOW, 100, 100,
                                       275, 116, nullptr, nullptr, wc.hInstance, nullptr);
        lyrics =
            fs::temp_directory_path() / ("cantix-editor-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(lyrics);
    }
    void TearDown() override {
        cantix::LibraryUnload();
        DestroyWindow(state.Window);
        UnregisterClassA("CantixEditorTestHost", GetModuleHandleA(nullptr));
        host = nullptr;
        plat::win32::SetErrorBoxSink(previousSink);
        std::error_code ec;
        fs::remove_all(lyrics, ec);
    }

    cantix::Plugin& Start() {
        cantix::PluginHeader* header = winampVisGetHeader();
        cantix::PluginModule* m = header->GetModule(0);
        m->ParentWindow = reinterpret_cast<uintptr_t>(state.Window);
        m->Instance = reinterpret_cast<uintptr_t>(GetModuleHandleA(nullptr));
        m->Init(m);
        cantix::Plugin& p = *cantix::Instance();
        p.ConfigForm->Edit1.SetText(lyrics.string()); // LyricsPath
        p.Settings.SetInt(cantix::TSettingId::EditAfterTT, 0);
        p.Settings.SetInt(cantix::TSettingId::ShowLyric, 1);
        // The first poll shows the viewer, with no lyric for the song.
        test::PumpUntil([&] { return p.Form1->Visible(); });
        return p;
    }

    // The middle of the viewer's Time Tag button on the screen.
    static POINT TimeTagButton(cantix::Plugin& p) {
        const plat::Rect b = p.Form1->PieceControl(cantix::TForm1::TimeTagButton).BoundsRect();
        POINT button{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
        ClientToScreen(reinterpret_cast<HWND>(p.Form1->Handle()), &button);
        return button;
    }

    // Runs work (which shows a modal dialog) while the steps act on it.
    void WithSteps(std::vector<std::function<void()>> steps, const std::function<void()>& work) {
        Script script{std::move(steps), 0};
        running = &script;
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, &Step);
        work();
        KillTimer(nullptr, timer);
        running = nullptr;
    }
};

TEST_F(EditorFixture, TypedAndConfirmedInTheRealDialogThenTaggedAndSaved) {
    cantix::Plugin& p = Start();
    cantix::TEditForm& editor = *p.EditForm;
    bool realDialog = false;
    std::string caption;
    WithSteps({
                  [&] {
                      realDialog = IsWindowVisible(reinterpret_cast<HWND>(editor.Handle())) &&
                                   IsWindow(H(editor.Memo1)) && IsWindow(H(editor.Button1));
                      char text[64] = {};
                      GetWindowTextA(H(editor.Button1), text, sizeof text);
                      caption = text;
                      test::SendClick(test::CentreOf(H(editor.Memo1)));
                  },
                  [&] { test::SendText("first line"); },
                  [&] { test::SendKeys({{VK_RETURN}}); },
                  [&] { test::SendText("second line"); },
                  [&] { test::SendClick(test::CentreOf(H(editor.Button1))); },
                  // Should the click not end the dialog, the close box does, and
                  // the checks below fail.
                  [&] { PostMessageA(reinterpret_cast<HWND>(editor.Handle()), WM_CLOSE, 0, 0); },
              },
              [&] { plat::Guarded([&] { p.Form1->New1.OnClick(); }); });
    EXPECT_TRUE(realDialog);
    EXPECT_EQ(caption, "Ok");
    EXPECT_EQ(editor.Edit1.Text(), "Band");
    EXPECT_EQ(editor.Edit2.Text(), "Song");
    ASSERT_EQ(p.State.DisplayMode, cantix::dmTimeTagging);
    ASSERT_EQ(p.State.CurrentLyric.Lines.Count(), 2);
    EXPECT_EQ(std::string(p.State.CurrentLyric.Lines[0]), "06039000first line");
    EXPECT_EQ(std::string(p.State.CurrentLyric.Lines[1]), "06039000second line");
    ASSERT_FALSE(state.Commands.empty());
    EXPECT_EQ(state.Commands.back(), plat::host::CommandPlay);

    // Both lines tagged with real clicks on the viewer's Time Tag button.
    const POINT button = TimeTagButton(p);
    state.PositionMs = 1200;
    test::SendClick(button);
    EXPECT_TRUE(test::PumpUntil([&] { return p.State.CurrentLine == 1; }));
    state.PositionMs = 3500;
    test::SendClick(button);
    EXPECT_TRUE(test::PumpUntil([&] { return p.State.DisplayMode != cantix::dmTimeTagging; }));
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(
        ReadAll(lyrics / "Band - Song.lrc"),
        "[ar:Band]\r\n[ti:Song]\r\n[la:uk]\r\n[by:]\r\n\r\n[00:01]first line\r\n[00:03]second "
        "line\r\n");
    EXPECT_EQ(p.State.DisplayMode, cantix::dmLyric) << "the saved lyric is found and shown";
}

// With "Edit After Time Tagging" on, the last tag shows the editor again with
// the tagged text, and its Ok writes the file.
TEST_F(EditorFixture, TheLastTagShowsTheTaggedTextAgainAndOkSavesIt) {
    cantix::Plugin& p = Start();
    p.Settings.SetInt(cantix::TSettingId::EditAfterTT, 1);
    cantix::TEditForm& editor = *p.EditForm;
    WithSteps({[&] { editor.Memo1.SetText("only line"); },
               [&] { test::SendClick(test::CentreOf(H(editor.Button1))); },
               [&] { PostMessageA(reinterpret_cast<HWND>(editor.Handle()), WM_CLOSE, 0, 0); }},
              [&] { plat::Guarded([&] { p.Form1->New1.OnClick(); }); });
    ASSERT_EQ(p.State.DisplayMode, cantix::dmTimeTagging);

    const POINT button = TimeTagButton(p);
    state.PositionMs = 2500;
    bool shownAgain = false;
    std::string tagged;
    WithSteps({[&] {
                   shownAgain = IsWindowVisible(reinterpret_cast<HWND>(editor.Handle())) &&
                                IsWindowEnabled(H(editor.Button1));
                   tagged = editor.Memo1.Text();
                   test::SendClick(test::CentreOf(H(editor.Button1)));
               },
               [&] { PostMessageA(reinterpret_cast<HWND>(editor.Handle()), WM_CLOSE, 0, 0); }},
              [&] {
                  test::SendClick(button);
                  test::PumpUntil([&] { return p.State.DisplayMode != cantix::dmTimeTagging; });
              });
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(tagged, "[00:02]only line");
    EXPECT_EQ(ReadAll(lyrics / "Band - Song.lrc"),
              "[ar:Band]\r\n[ti:Song]\r\n[la:uk]\r\n[by:]\r\n\r\n[00:02]only line\r\n");
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// Text set into the editor's fields by another program (WM_SETTEXT, as
// automation sends it; the memo, a multi-line edit, reports none of it) is
// what Ok takes and what the saved lyric holds: at the first showing and
// after the tagging alike.
TEST_F(EditorFixture, TextSetIntoTheFieldsByAnotherProgramIsTaggedAndSaved) {
    cantix::Plugin& p = Start();
    p.Settings.SetInt(cantix::TSettingId::EditAfterTT, 1);
    cantix::TEditForm& editor = *p.EditForm;
    const auto setText = [](const plat::Control& c, const char* text) {
        SendMessageA(H(c), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    };
    WithSteps({[&] {
                   setText(editor.Edit1, "Other Band");
                   setText(editor.Memo1, "first line\r\nsecond line");
               },
               [&] { test::SendClick(test::CentreOf(H(editor.Button1))); },
               [&] { PostMessageA(reinterpret_cast<HWND>(editor.Handle()), WM_CLOSE, 0, 0); }},
              [&] { plat::Guarded([&] { p.Form1->New1.OnClick(); }); });
    ASSERT_EQ(p.State.DisplayMode, cantix::dmTimeTagging);
    ASSERT_EQ(p.State.CurrentLyric.Lines.Count(), 2);
    EXPECT_EQ(std::string(p.State.CurrentLyric.Lines[1]), "06039000second line");

    const POINT button = TimeTagButton(p);
    state.PositionMs = 1200;
    test::SendClick(button);
    ASSERT_TRUE(test::PumpUntil([&] { return p.State.CurrentLine == 1; }));
    state.PositionMs = 3500;
    std::string tagged;
    WithSteps({[&] {
                   tagged = editor.Memo1.Text();
                   setText(editor.Memo1, "[00:01]first line\r\n[00:03]second line, mended");
               },
               [&] { test::SendClick(test::CentreOf(H(editor.Button1))); },
               [&] { PostMessageA(reinterpret_cast<HWND>(editor.Handle()), WM_CLOSE, 0, 0); }},
              [&] {
                  test::SendClick(button);
                  test::PumpUntil([&] { return p.State.DisplayMode != cantix::dmTimeTagging; });
              });
    EXPECT_EQ(tagged, "[00:01]first line\r\n[00:03]second line");
    EXPECT_EQ(ReadAll(lyrics / "Band - Song.lrc"),
              "[ar:Other Band]\r\n[ti:Song]\r\n[la:uk]\r\n[by:]\r\n\r\n[00:01]first "
              "line\r\n[00:03]second line, mended\r\n");
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(EditorFixture, Message20000FromAnySenderShowsTheEditorWhilePlaybackPauses) {
    cantix::Plugin& p = Start();
    cantix::TEditForm& editor = *p.EditForm;
    bool shownEnabled = false;
    size_t pausesWhileShown = 0;
    WithSteps(
        {
            [&] {
                shownEnabled = IsWindowVisible(reinterpret_cast<HWND>(editor.Handle())) &&
                               IsWindowEnabled(H(editor.Memo1)) && IsWindowEnabled(H(editor.Edit1));
                pausesWhileShown = state.Commands.size();
                PostMessageA(reinterpret_cast<HWND>(editor.Handle()), WM_CLOSE, 0, 0);
            },
        },
        [&] {
            // Sent as another program would, to the viewer's window.
            SendMessageA(reinterpret_cast<HWND>(p.Form1->Handle()), 20000, 0, 0);
        });
    EXPECT_TRUE(shownEnabled);
    EXPECT_EQ(pausesWhileShown, 1u);
    EXPECT_EQ(state.Commands, (std::vector<WPARAM>{plat::host::CommandTogglePause,
                                                   plat::host::CommandTogglePause}));
    // Left on the screen as a view that takes no input.
    EXPECT_TRUE(IsWindowVisible(reinterpret_cast<HWND>(editor.Handle())));
    EXPECT_FALSE(IsWindowEnabled(H(editor.Memo1)));
    EXPECT_FALSE(IsWindowEnabled(H(editor.Button1)));
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

} // namespace
