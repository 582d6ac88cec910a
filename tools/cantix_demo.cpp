// Runs the plug-in in the simulated host: loads it, plays the bundled demo
// song with its bundled lyric, writes PNG snapshots of the viewer at chosen
// moments in each of the three lyric modes, stops it, and prints the messages
// the plug-in sent the host and the plugin.ini it wrote.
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
#include <vector>

#include "host/plugin.h"
#include "platform/host_protocol.h"
#include "platform/sim/desktop.h"
#include "platform/sim/sim_host.h"
#include "platform/sim/snapshot.h"
#include "support/sound_synth.h"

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

// Frames side by side, 4 pixels of grey between them.
plat::Bitmap24 Strip(const std::vector<plat::Bitmap24>& frames) {
    constexpr int gap = 4;
    int width = 0, height = 0;
    for (const auto& f : frames) {
        width += f.Width() + gap;
        height = std::max(height, f.Height());
    }
    plat::Bitmap24 strip(std::max(width - gap, 1), std::max(height, 1));
    strip.Fill(0x404040);
    int left = 0;
    for (const auto& f : frames) {
        for (int y = 0; y < f.Height(); ++y)
            std::copy(f.Row(y), f.Row(y) + 3 * f.Width(), strip.Row(y) + 3 * left);
        left += f.Width() + gap;
    }
    return strip;
}

// A second song, with no lyric anywhere, plays: the viewer shows the
// visualisation, drawn from synthesised music (a beat, a sweep across the
// spectrum and a gliding two-tone wave) that the host writes into the module
// record before every render call, at the render rate the plug-in asked for.
// Writes strips of the fade-in, the music and the fade-out after playback
// stops, and a snapshot of the whole window.
void ShowVisualisation(plat::sim::Desktop& desk, plat::sim::SimHost& host,
                       cantix::PluginModule* module, const fs::path& outDir) {
    cantix::Plugin* p = cantix::Instance();
    // The user moves the performance slider to "high": a frame every 25 ms
    // once the visualisation applies the settings.
    p->ConfigForm->TrackBar1.SetPosition(12);
    host.Playlist.push_back(
        {"C:\\Music\\Cantorama Band - Instrumental.mp3", "Cantorama Band - Instrumental", 60});
    host.Select(static_cast<int>(host.Playlist.size()) - 1);
    host.Stop();
    host.Play();
    test::SoundSynth music(test::SoundSynth::Kind::Music, 2026);
    // Runs the host for one render period: the clock moves on (poll ticks
    // fire on their own), then the host writes the sound and renders.
    const auto renderOnce = [&] {
        const auto period = static_cast<std::uint64_t>(std::max(module->LatencyMs, 1));
        desk.Advance(period);
        const cantix::SoundView sound = music.Next();
        for (int c = 0; c < cantix::SoundChannels; ++c)
            for (int i = 0; i < cantix::SoundSamples; ++i) {
                module->SpectrumData[c][i] = static_cast<unsigned char>(sound.SpectrumAt(c, i));
                module->WaveformData[c][i] = static_cast<unsigned char>(sound.WaveformAt(c, i));
            }
        module->Render(module);
    };
    const plat::Bitmap24& picture = p->Form1->Image11.Picture();
    // The song change comes with the next poll tick.
    desk.Advance(100);
    std::cout << "\nvisualisation: display mode " << static_cast<int>(p->State.DisplayMode)
              << ", render period " << module->LatencyMs << " ms, text area " << picture.Width()
              << " x " << picture.Height() << "\n";

    std::vector<plat::Bitmap24> fadeIn, playing, fadeOut;
    for (int frame = 0; frame < 48; ++frame) { // 1.2 s: the sun grows ring by ring
        renderOnce();
        if (frame % 6 == 5) fadeIn.push_back(picture);
    }
    for (int frame = 0; frame < 160; ++frame) { // 4 s of music
        renderOnce();
        if (frame >= 120 && frame % 5 == 0) playing.push_back(picture);
    }
    const fs::path window = outDir / "vis-window.png";
    plat::sim::SnapshotPng(*p->Form1, window.string());
    // Playback stops: the host renders no more, and each poll tick darkens
    // the frozen last frame.
    host.Stop();
    for (int tick = 0; tick < 24; ++tick) {
        desk.Advance(100);
        if (tick % 3 == 0) fadeOut.push_back(picture);
    }
    const std::pair<const char*, const std::vector<plat::Bitmap24>*> strips[] = {
        {"vis-fade-in.png", &fadeIn}, {"vis-music.png", &playing}, {"vis-fade-out.png", &fadeOut}};
    std::cout << "visualisation pictures:\n  " << window.string() << "  (the window)\n";
    for (const auto& [name, frames] : strips) {
        const fs::path png = outDir / name;
        plat::sim::WritePng(Strip(*frames), png.string());
        std::cout << "  " << png.string() << "  (" << frames->size() << " frames)\n";
    }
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
        ShowVisualisation(desk, host, module, outDir);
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
