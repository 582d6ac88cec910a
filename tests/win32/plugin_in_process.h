#pragma once
// The plug-in running in a test program against a host window of the test's
// own, for the tests of its real dialogs: the host answers the plug-in's
// queries from a playlist of one entry, and steps run one by one on a thread
// timer while a modal dialog's loop runs.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

} // namespace
