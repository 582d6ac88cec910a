#pragma once
// The scenario harness: drives the whole plug-in through its exported header
// like a host would, on a simulated desktop with a simulated host. It owns the
// desktop (with a temporary root), the host, and the plug-in's library start
// and unload around each case.
#if CANTIX_SIM
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/plugin.h"
#include "platform/bitmap.h"
#include "platform/sim/desktop.h"
#include "platform/sim/sim_host.h"

namespace test {

class Harness {
public:
    // The plug-in's library is C:\Winamp\Plugins\vis_cantix.dll; the current
    // directory is C:\Winamp.
    Harness();
    // The same on a desktop of these monitors (the primary one first), set
    // before the plug-in's library starts, so that its windows are made on them.
    explicit Harness(std::vector<plat::Monitor> monitors);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    static constexpr const char* PluginDir = "C:\\Winamp\\Plugins\\";
    static constexpr const char* IniPath = "C:\\Winamp\\Plugins\\plugin.ini";

    plat::sim::Desktop& Desk() { return *desktop_; }
    plat::sim::SimHost& Host() { return *host_; }
    cantix::PluginModule& Module() { return *module_; }
    cantix::Plugin& P() { return *cantix::Instance(); }
    cantix::PluginState& S() { return P().State; }
    cantix::TForm1& Viewer() { return *P().Form1; }
    cantix::TConfigForm& Config() { return *P().ConfigForm; }
    cantix::TSettings& Settings() { return P().Settings; }

    // Paints the lyric view with the given line current, lifted by offset
    // pixels, and returns the text area's picture.
    const plat::Bitmap24& PaintLyricAt(int line, int offset = 0) {
        S().CurrentLine = line;
        S().ScrollOffset = offset;
        Viewer().RepaintView();
        return Viewer().Image11.Picture();
    }

    void Init() { module_->Init(module_); }
    void Quit() { module_->Quit(module_); }
    void Render() { module_->Render(module_); }
    // Calls Render count times from a thread of its own, as a host's audio
    // thread does, and returns when that thread has ended. What the calls
    // posted runs at the next Tick or Desk().DispatchPosted().
    void RenderFromThread(int count = 1);
    void ConfigCall() { module_->Config(module_); }
    // Puts sound data into the module record, as the host does before a
    // render call; a null array of the view is written as silence.
    void WriteSound(const cantix::SoundView& sound);
    // Moves the virtual clock on by n poll periods of 100 ms.
    void Tick(int n = 1) { desktop_->Advance(100ULL * static_cast<unsigned>(n)); }

    // Files by Windows path inside the simulated namespace.
    void WriteFile(const std::string& winPath, std::string_view bytes);
    std::string ReadFile(const std::string& winPath);
    bool FileExists(const std::string& winPath);

    // The viewer's window picture as the screen shows it.
    plat::Bitmap24 ViewerPicture();
    // A screen point given in the viewer window's coordinates (where the
    // window stands now).
    plat::Point AtViewer(int x, int y);
    // The user drags with the left button from one point of the viewer
    // window (its coordinates) by (dx, dy) screen pixels, in steps moves.
    void DragViewer(plat::Point from, int dx, int dy, int steps = 1);
    // The user right-clicks the text area and picks the item at path from
    // the popup menu; what the menu reports ("chosen", "disabled", ...),
    // empty when no menu opened.
    std::string ChooseFromMenu(std::vector<std::string> path);

    // Adds a playlist entry and selects it.
    void PlaySong(const std::string& file, const std::string& title, int lengthSeconds,
                  bool start = true);

private:
    std::filesystem::path root_;
    std::unique_ptr<plat::sim::Desktop> desktop_;
    std::unique_ptr<plat::sim::SimHost> host_;
    cantix::PluginModule* module_ = nullptr;
    int clicks_ = 0;
};

} // namespace test
#endif
