/*
 * Builds a complete plug-in session for one test case and takes it down again. The constructor
 * makes a temporary directory, puts the desktop on it, then the host on the desktop, and only then
 * starts the library and fills in its module record; the destructor undoes this from the library
 * outwards. In between, the helpers act on that same desktop, host and record, so files, clicks
 * and sound all reach one running plug-in.
 */
#include "support/harness.h"
#if CANTIX_SIM
#include <unistd.h>

#include "platform/sim/library_sim.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace test {

Harness::Harness() : Harness(std::vector<plat::Monitor>{}) {}

// Stops short of Init, so a test can still write files or change the host before it calls Init
// itself.
Harness::Harness(std::vector<plat::Monitor> monitors) {
    std::string tmpl = (fs::temp_directory_path() / "cantix-sim-XXXXXX").string();
    // mkdtemp replaces the X's in place, so tmpl holds the real directory name only after this
    // call.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root_ = tmpl;
    desktop_ = std::make_unique<plat::sim::Desktop>(root_);
    // An empty list leaves the desktop with the monitors it was made with.
    if (!monitors.empty()) desktop_->SetMonitors(std::move(monitors));
    fs::create_directories(root_ / "c" / "Winamp" / "Plugins");
    desktop_->SetCurrentDirectory("C:\\Winamp");
    host_ = std::make_unique<plat::sim::SimHost>(*desktop_);
    const plat::ModuleHandle instance =
        desktop_->LoadModule(std::string(PluginDir) + "vis_cantix.dll");
    cantix::LibraryStart();
    cantix::PluginHeader* header = winampVisGetHeader();
    module_ = header->GetModule(0);
    module_->ParentWindow = host_->Window();
    module_->Instance = instance;
}

Harness::~Harness() {
    // Unloaded as the system unloads the library.
    plat::sim::DetachLibrary();
    // The module record is static: give the next case the state of a fresh load.
    module_->LatencyMs = module_->DelayMs = 1;
    // The empty view has null arrays, so this clears the static record's sound to silence.
    WriteSound({});
    // The host was built on a reference to the desktop, so it must go first.
    host_.reset();
    desktop_.reset();
    // With an error code remove_all reports a failed deletion there instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void Harness::RenderFromThread(int count) {
    std::thread audio([this, count] {
        for (int i = 0; i < count; ++i)
            module_->Render(module_);
    });
    // Joining here keeps this alive for the thread and lets the caller look at the results without
    // a race.
    audio.join();
}

void Harness::WriteSound(const cantix::SoundView& sound) {
    for (int c = 0; c < cantix::SoundChannels; ++c)
        for (int i = 0; i < cantix::SoundSamples; ++i) {
            // Signed samples are stored as their unsigned bytes: -1 becomes 255.
            module_->SpectrumData[c][i] = static_cast<unsigned char>(sound.SpectrumAt(c, i));
            module_->WaveformData[c][i] = static_cast<unsigned char>(sound.WaveformAt(c, i));
        }
}

void Harness::WriteFile(const std::string& winPath, std::string_view bytes) {
    const fs::path p = desktop_->MapPath(winPath);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Harness::ReadFile(const std::string& winPath) {
    std::ifstream in(desktop_->MapPath(winPath), std::ios::binary);
    // A file that cannot be opened reads the same as an empty one; FileExists tells them apart.
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Harness::FileExists(const std::string& winPath) {
    return fs::is_regular_file(desktop_->MapPath(winPath));
}

plat::Bitmap24 Harness::ViewerPicture() {
    plat::Bitmap24 picture(Viewer().Width(), Viewer().Height());
    Viewer().PaintWindow(picture);
    return picture;
}

plat::Point Harness::AtViewer(int x, int y) {
    return plat::Point{Viewer().Left() + x, Viewer().Top() + y};
}

void Harness::DragViewer(plat::Point from, int dx, int dy, int steps) {
    // Both ends are fixed in screen coordinates before the drag, so a window that moves along does
    // not shift the target. With Left 100, from.X 10 and dx 5 the pointer goes from 110 to 115.
    const plat::Point start = AtViewer(from.X, from.Y);
    desktop_->Drag(start, plat::Point{start.X + dx, start.Y + dy}, steps);
}

std::string Harness::ChooseFromMenu(std::vector<std::string> path) {
    // The choice is queued before the click, to be there when the menu opens.
    desktop_->PushMenuChoice(std::move(path));
    const size_t before = desktop_->MenuLog().size();
    // Two picks in a row are two clicks apart, never one double click.
    const int x = (clicks_++ % 2 == 0) ? 10 : 20;
    const plat::ImageControl& area = Viewer().Image11;
    desktop_->Click(AtViewer(area.Left() + x, area.Top() + 10), plat::MouseButton::Right);
    // The old log size is the index of the first entry this click added: with 3 entries before,
    // the outcome is in entry 3.
    return desktop_->MenuLog().size() > before ? desktop_->MenuLog()[before].Outcome : "";
}

void Harness::PlaySong(const std::string& file, const std::string& title, int lengthSeconds,
                       bool start) {
    host_->Playlist.push_back({file, title, lengthSeconds});
    host_->Select(static_cast<int>(host_->Playlist.size()) - 1);
    if (start) {
        host_->Stop();
        host_->Play();
    }
}

} // namespace test
#endif
