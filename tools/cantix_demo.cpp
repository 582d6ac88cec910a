// Runs the plug-in in the simulated host: loads it, plays the bundled demo
// song with its bundled lyric, writes PNG snapshots of the viewer at chosen
// moments in each of the three lyric modes and of the framed window (see
// demo_frame_snapshots.h), stops it, and prints the messages the plug-in sent
// the host and the plugin.ini it wrote.
//
// Usage: cantix_demo [output directory for the snapshots]
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "demo_frame_snapshots.h"
#include "host/plugin.h"
#include "platform/host_protocol.h"
#include "platform/sim/desktop.h"
#include "platform/sim/sim_host.h"
#include "platform/sim/snapshot.h"

namespace fs = std::filesystem;

namespace {

using namespace plat::host;

// What a message asks of the host, without the answer.
std::string Query(const plat::sim::SimHost::Message& m) {
    char buf[160];
    if (m.Msg != WmUser) {
        std::snprintf(buf, sizeof buf, "message 0x%X wParam=%lld lParam=%lld", m.Msg,
                      static_cast<long long>(m.W), static_cast<long long>(m.L));
        return buf;
    }
    const char* what = "?";
    switch (m.L) {
    case QueryPlayState:
        what = "play state";
        break;
    case QueryPosition:
        what = m.W == LengthSeconds ? "song length (s)" : "position (ms)";
        break;
    case QueryJumpTo:
        what = "jump to";
        break;
    case QueryPlaylistIndex:
        what = "playlist index";
        break;
    case QueryPlaylistFile:
        what = "file name";
        break;
    case QueryPlaylistTitle:
        what = "title";
        break;
    case QuerySkinDirectory:
        what = "skin directory";
        break;
    }
    // The skin query's wParam is a buffer address: not worth showing.
    std::snprintf(buf, sizeof buf, "WM_USER wParam=%lld lParam=%lld  %s",
                  static_cast<long long>(m.L == QuerySkinDirectory ? 0 : m.W),
                  static_cast<long long>(m.L), what);
    return buf;
}

// The host's answer: the text behind the address for file name and title.
std::string Answer(const plat::sim::SimHost::Message& m) {
    if (m.Msg == WmUser && (m.L == QueryPlaylistFile || m.L == QueryPlaylistTitle))
        return m.Result ? "\"" + m.Text + "\"" : std::string("null");
    return std::to_string(m.Result);
}

} // namespace

int main(int argc, char** argv) {
    const fs::path outDir = fs::absolute(argc > 1 ? argv[1] : "build/demo");
    fs::create_directories(outDir);
    std::string tmpl = (fs::temp_directory_path() / "cantix-demo-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 1;
    const fs::path root = tmpl;
    int rc = 0;
    {
        plat::sim::Desktop desk(root);
        desk.SetCurrentDirectory("C:\\Program Files\\Winamp");
        plat::sim::SimHost host(desk);
        // The user's settings: lyrics shown when found, looked up in C:\Lyrics,
        // a window a little larger than the smallest.
        fs::create_directories(desk.MapPath("C:\\Program Files\\Winamp\\Plugins"));
        {
            std::ofstream ini(desk.MapPath("C:\\Program Files\\Winamp\\Plugins\\plugin.ini"),
                              std::ios::binary);
            ini << "[Cantorama]\r\nShowLyric=1\r\nLyricsPath=C:\\Lyrics\r\nWidth=400\r\nHeight="
                   "174\r\n"
                   "Font1Name=Arial\r\nFont2Name=Arial\r\nFont1Size=11\r\nFont2Size=12\r\n";
        }
        fs::create_directories(desk.MapPath("C:\\Lyrics"));
        fs::copy_file(fs::path(CANTIX_DEMO_DATA) / "Cantorama Band - Demo Song.lrc",
                      desk.MapPath("C:\\Lyrics") / "Cantorama Band - Demo Song.lrc");
        host.Playlist.push_back(
            {"C:\\Music\\Cantorama Band - Demo Song.mp3", "Cantorama Band - Demo Song", 95});
        host.SkinDirectory = "C:\\Program Files\\Winamp\\Skins\\Base";
        const auto instance = desk.LoadModule("C:\\Program Files\\Winamp\\Plugins\\vis_cantix.dll");

        cantix::PluginHeader* header = winampVisGetHeader();
        std::cout << "header: version 0x" << std::hex << header->Version << std::dec << ", \""
                  << header->Description << "\"\n";
        cantix::PluginModule* module = header->GetModule(0);
        std::cout << "module 0: \"" << module->Description
                  << "\"; module 1: " << (header->GetModule(1) ? "present" : "none") << "\n";
        module->ParentWindow = host.Window();
        module->Instance = instance;

        module->Init(module);
        std::cout << "Init: latency " << module->LatencyMs << " ms, delay " << module->DelayMs
                  << " ms\n";
        host.Play();
        for (int i = 0; i < 30; ++i) { // three seconds of virtual time
            desk.Advance(100);
            module->Render(module);
        }
        cantix::Plugin* p = cantix::Instance();
        std::cout << "lyric: " << p->State.CurrentLyric.Lines.Count() << " lines from "
                  << p->State.CurrentLyric.FileName << "\n";

        // Snapshots in each lyric mode at the same moments of the song.
        const char* modeNames[] = {"one-line", "line-scrolling", "smooth-scrolling"};
        std::cout << "\nsnapshots:\n";
        for (int mode = 0; mode < 3; ++mode) {
            p->ConfigForm->ComboBox1.SetItemIndex(mode);
            for (int at : {8500, 12000, 23500}) {
                host.Seek(at);
                p->State.LastPaintedLine = -1;
                p->State.ScrollOffset = -1;
                module->Render(module);
                const fs::path png =
                    outDir / (std::string(modeNames[mode]) + "-" + std::to_string(at) + "ms.png");
                plat::sim::SnapshotPng(*p->Form1, png.string());
                std::cout << "  " << png.string() << "  (line " << p->State.CurrentLine
                          << ", offset " << p->State.ScrollOffset << ")\n";
            }
        }
        std::cout << "after the snapshots: display mode " << static_cast<int>(p->State.DisplayMode)
                  << ", viewer " << (p->Form1->Visible() ? "shown" : "hidden") << ", song \""
                  << p->State.CurrentSongFile << "\"\n";
        demo::SnapshotFramedWindow(desk, host, *p, outDir);
        module->Quit(module);

        std::cout << "\nmessages the plug-in sent the host (" << host.Log.size()
                  << "), the first ones:\n";
        for (size_t i = 0; i < host.Log.size() && i < 6; ++i)
            std::cout << "  " << Query(host.Log[i]) << " -> " << Answer(host.Log[i]) << "\n";
        // Then how often each kind was sent over the whole session.
        std::map<std::string, int> kinds;
        for (const auto& m : host.Log)
            ++kinds[Query(m)];
        std::cout << "whole session, by kind:\n";
        for (const auto& [kind, count] : kinds)
            std::cout << "  " << count << " x " << kind << "\n";
        for (const auto& e : desk.ErrorBoxes())
            std::cout << "error box: " << e << "\n";

        std::ifstream ini(desk.MapPath("C:\\Program Files\\Winamp\\Plugins\\plugin.ini"),
                          std::ios::binary);
        std::stringstream s;
        s << ini.rdbuf();
        std::cout << "\nplugin.ini written beside the plug-in:\n" << s.str();
        if (s.str().empty()) rc = 1;
        cantix::LibraryUnload();
    }
    fs::remove_all(root);
    return rc;
}
