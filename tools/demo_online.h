#pragma once
// The demo's online lookup: a song that has no lyric file plays with
// FindOnline on against the lyric server at the given address; the lyric the
// server gives is written, read and shown, and the demo prints how many timed
// lines it has, its artist and title, writes the viewer's picture, and lists
// what the "Find Lyric Online" dialog finds for the same song, with the
// dialog's picture in the demo's classic look (demo_dialog_pictures.h).
// Nothing goes to the network without --lyric-server.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "demo_dialog_pictures.h"
#include "host/plugin.h"
#include "platform/sim/desktop.h"
#include "platform/sim/http_sim.h"
#include "platform/sim/sim_host.h"
#include "platform/sim/snapshot.h"

namespace demo {

namespace fs = std::filesystem;

// Waits (in real time, at most 15 s) until the worker threads are done, then
// lets the viewer's thread take their answers.
inline void SettleOnline(plat::sim::Desktop& desk) {
    for (int i = 0; i < 1500 && plat::sim::RunningWorkers() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    desk.DispatchPosted();
    desk.Advance(100);
}

inline int RunOnlineDemo(const fs::path& root, const fs::path& outDir, const std::string& server,
                         const std::string& songTitle) {
    plat::sim::Desktop desk(root);
    desk.SetCurrentDirectory("C:\\Program Files\\Winamp");
    plat::sim::SimHost host(desk);
    fs::create_directories(desk.MapPath("C:\\Program Files\\Winamp\\Plugins"));
    fs::create_directories(desk.MapPath("C:\\Lyrics"));
    {
        std::ofstream ini(desk.MapPath("C:\\Program Files\\Winamp\\Plugins\\plugin.ini"),
                          std::ios::binary);
        ini << "[Cantorama]\r\nShowLyric=1\r\nLyricsPath=C:\\Lyrics\r\nWidth=400\r\nHeight=174\r\n"
               "FindOnline=1\r\nLyricServer="
            << server << "\r\n";
    }
    host.Playlist.push_back({"C:\\Music\\" + songTitle + ".mp3", songTitle, 185});
    const auto instance = desk.LoadModule("C:\\Program Files\\Winamp\\Plugins\\vis_cantix.dll");
    cantix::PluginModule* module = winampVisGetHeader()->GetModule(0);
    module->ParentWindow = host.Window();
    module->Instance = instance;
    module->Init(module);
    host.Play();
    desk.Advance(100); // the song change: no lyric file, the server is asked
    SettleOnline(desk);
    for (int i = 0; i < 30; ++i) {
        desk.Advance(100);
        module->Render(module);
    }
    cantix::Plugin* p = cantix::Instance();
    const cantix::TLyric& shown = p->State.CurrentLyric;
    const bool found = p->State.DisplayMode == cantix::dmLyric;
    std::cout << "found online: " << (found ? shown.Lines.Count() : 0) << " timed lines\n";
    if (found) {
        std::cout << "artist: " << shown.Artist << "\ntitle: " << shown.Title << "\n";
        std::cout << "written: " << shown.FileName << "\n";
    }
    const fs::path viewer = outDir / "online-viewer.png";
    plat::sim::SnapshotPng(*p->Form1, viewer.string());
    std::cout << "pictures:\n  " << viewer.string() << "  (the viewer)\n";

    // The dialog after a search for the same song, as File -> Find Online ...
    // shows it (the File submenu is closed while a lyric is shown, so the
    // demo opens the dialog directly).
    const fs::path dialog = outDir / "online-dialog.png";
    desk.PushModalAction([&](plat::Form&) {
        auto& finder = *p->Finder;
        desk.Click(finder.Form.SearchButton);
        for (int i = 0; i < 1500 && finder.Form.StatusLine.Caption() == "Searching ..."; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            desk.DispatchPosted();
        }
        std::cout << "dialog: " << finder.Form.StatusLine.Caption() << "\n";
        for (const std::string& row : finder.Form.ResultList.Items())
            std::cout << "  " << row << "\n";
        plat::sim::WritePng(DialogPicture(finder.Form), dialog.string());
        desk.Click(finder.Form.CancelButton);
    });
    p->Form1->OnFindOnline();
    std::cout << "  " << dialog.string() << "  (the Find Lyric Online dialog)\n";
    module->Quit(module);
    return found ? 0 : 1;
}

} // namespace demo
