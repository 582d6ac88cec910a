// Runs the plug-in in the simulated host: loads it, plays a song with the
// given lyric file (the bundled demo lyric when none is given), prints what it
// read, writes PNG snapshots of the viewer into build/demo/ (below the working
// directory) at moments of the lyric in each of the three lyric modes and of
// the framed window (see demo_frame_snapshots.h), then plays a song without a
// lyric and writes pictures of the visualisation, stops it, and prints the
// messages the plug-in sent the host and the plugin.ini it wrote.
//
// Usage: cantix_demo [FILE.lrc]; --help prints the usage.
//        cantix_demo --lyric-server URL ["Artist - Title"]   (see demo_online.h)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "demo_dialog_pictures.h"
#include "demo_frame_snapshots.h"
#include "demo_online.h"
#include "host/plugin.h"
#include "lyric/lyric.h"
#include "platform/code_page.h"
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

// A text of the lyric as a Linux terminal expects it: UTF-8.
std::string ForTerminal(const cantix::TLyric& lyric, const std::string& text) {
    return lyric.Utf8 ? text : plat::AnsiToUtf8(text);
}

// Moments to take pictures at: halfway between a line and the next, at a
// quarter, a half and three quarters of the list, so that the smooth mode is
// caught mid-scroll.
std::vector<int> SnapshotMoments(const cantix::LineList& lines) {
    std::vector<int> times;
    for (const auto& entry : lines)
        if (!cantix::IsUntagged(entry)) times.push_back(cantix::EntryTime(entry));
    if (times.empty()) return {1000, 2000, 3000};
    std::vector<int> moments;
    for (std::size_t quarter = 1; quarter <= 3; ++quarter) {
        const std::size_t i = (times.size() - 1) * quarter / 4;
        const int next = i + 1 < times.size() ? times[i + 1] : times[i] + 3000;
        moments.push_back(times[i] + (next - times[i]) / 2 + 1);
    }
    return moments;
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
    const std::string usage =
        "usage: scripts/demo [FILE]\n"
        "Plays a song with the lyric FILE (.lrc or .txt; the bundled demo lyric when none is\n"
        "given) in the simulated host and writes pictures into build/demo/, which it empties\n"
        "first.\n"
        "       scripts/demo --lyric-server URL [\"Artist - Title\"]\n"
        "Plays a song without a lyric file with FindOnline on against the lyric server at URL.\n";
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "--lyric-server") {
        if (argc < 3 || argc > 4) {
            std::cerr << usage;
            return 2;
        }
        const fs::path outDir = fs::absolute("build/demo");
        fs::create_directories(outDir);
        std::string tmpl = (fs::temp_directory_path() / "cantix-demo-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return 1;
        const int rc = demo::RunOnlineDemo(tmpl, outDir, argv[2],
                                           argc > 3 ? argv[3] : "Cantorama Band - Synced Song");
        fs::remove_all(tmpl);
        return rc;
    }
    if (argc > 2 || (argc > 1 && argv[1][0] == '-')) {
        std::cerr << usage;
        return 2;
    }
    // The lyric is copied under a fixed name into the simulated lyrics folder,
    // so that its own name never steers a path there.
    const fs::path lyricFile = argc > 1
                                   ? fs::path(argv[1])
                                   : fs::path(CANTIX_DEMO_DATA) / "Cantorama Band - Demo Song.lrc";
    if (!fs::is_regular_file(lyricFile)) {
        std::cerr << "cantix_demo: no lyric file " << lyricFile.string() << "\n";
        return 2;
    }
    const std::string extension = lyricFile.extension() == ".txt" ? ".txt" : ".lrc";
    // Only this run's pictures: an earlier run's, of another lyric, would mix in.
    const fs::path outDir = fs::absolute("build/demo");
    fs::remove_all(outDir);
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
        fs::copy_file(lyricFile,
                      desk.MapPath("C:\\Lyrics") / ("Cantorama Band - Demo Song" + extension));
        // Long enough for every line of the lyric to come up.
        cantix::TLyric lyric;
        {
            std::ifstream in(lyricFile, std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            cantix::ParseLyricText(bytes.str(), lyric, cantix::LyricOptions{true});
        }
        const int lastMs =
            lyric.Lines.Count() > 0 ? cantix::EntryTime(lyric.Lines[lyric.Lines.Count() - 1]) : 0;
        host.Playlist.push_back({"C:\\Music\\Cantorama Band - Demo Song.mp3",
                                 "Cantorama Band - Demo Song", std::max(95, lastMs / 1000 + 10)});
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
        const cantix::TLyric& shown = p->State.CurrentLyric;
        std::cout << "read " << shown.Lines.Count() << " timed lines from " << lyricFile.string()
                  << "\n";
        std::cout << "companions: " << cantix::CompanionCount(shown.Lines)
                  << ", word-timed lines: " << cantix::WordTimedCount(shown.Lines)
                  << ", offset: " << shown.Offset << " ms\n";
        std::cout << "artist: " << ForTerminal(shown, shown.Artist) << "\n";
        std::cout << "title: " << ForTerminal(shown, shown.Title) << "\n";

        // Snapshots in each lyric mode at the same moments of the song.
        const char* modeNames[] = {"one-line", "line-scrolling", "smooth-scrolling"};
        std::cout << "\nsnapshots:\n";
        for (int mode = 0; mode < 3; ++mode) {
            p->ConfigForm->ComboBox1.SetItemIndex(mode);
            for (int at : SnapshotMoments(shown.Lines)) {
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
        demo::SnapshotDialogs(*p, lyricFile, shown.Artist, shown.Title, outDir);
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
