#pragma once
// The demo's pictures of the framed viewer window: the whole window with its
// skin, focused and unfocused, in a skin pack of the demo's own, on the about
// screen, docked under the host window, and in full screen; and the desktop
// lyric over a test background. Each picture is
// written as a PNG into the output directory and named on standard output.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "host/plugin.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/layered_window.h"
#include "platform/picture.h"
#include "platform/sim/desktop.h"
#include "platform/sim/sim_host.h"
#include "platform/sim/snapshot.h"

namespace demo {

namespace fs = std::filesystem;

// The window's picture as the screen shows it.
inline plat::Bitmap24 WindowPicture(plat::Form& form) {
    plat::Bitmap24 picture(form.Width(), form.Height());
    form.PaintWindow(picture);
    return picture;
}

// A copy of the built-in skin in other colours (red and blue swapped: the
// orange title bar turns blue), written as a skin pack's "cantix.bmp".
inline void WriteRecolouredSkin(plat::sim::Desktop& desk, const std::string& skinDir) {
    plat::Bitmap24 skin = plat::LoadBuiltinBitmap(plat::BuiltinPicture::Skin);
    for (int y = 0; y < skin.Height(); ++y)
        for (int x = 0; x < skin.Width(); ++x) {
            const plat::Color c = skin.Pixel(x, y);
            skin.SetPixel(x, y, plat::Rgb(plat::BlueOf(c), plat::GreenOf(c), plat::RedOf(c)));
        }
    const fs::path dir = desk.MapPath(skinDir);
    fs::create_directories(dir);
    std::ofstream(dir / "cantix.bmp", std::ios::binary) << plat::BitmapFileBytes(skin);
}

// A screen point given in the window's coordinates.
inline plat::Point At(const plat::Form& form, int x, int y) {
    return {form.Left() + x, form.Top() + y};
}

// The user right-clicks the text area and picks the item at path.
inline void ChooseFromMenu(plat::sim::Desktop& desk, cantix::TForm1& viewer,
                           std::vector<std::string> path) {
    desk.PushMenuChoice(std::move(path));
    desk.Click(At(viewer, viewer.Image11.Left() + 40, viewer.Image11.Top() + 30),
               plat::MouseButton::Right);
}

// The screen around the host window and the viewer: the host drawn as a grey
// box with a darker title strip, the viewer's picture where it stands.
inline plat::Bitmap24 HostAndViewer(plat::sim::Desktop& desk, plat::sim::SimHost& host,
                                    plat::Form& viewer) {
    const plat::Rect h = desk.Find(host.Window())->Bounds;
    const plat::Rect v = viewer.Bounds();
    const int margin = 12;
    const int left = std::min(h.Left, v.Left) - margin, top = std::min(h.Top, v.Top) - margin;
    plat::Bitmap24 scene(std::max(h.Right, v.Right) + margin - left,
                         std::max(h.Bottom, v.Bottom) + margin - top);
    scene.Fill(plat::Rgb(0x3A, 0x6E, 0xA5)); // a desktop's blue
    scene.FillRect({h.Left - left, h.Top - top, h.Right - left, h.Bottom - top},
                   plat::Rgb(0x80, 0x80, 0x80));
    scene.FillRect({h.Left - left, h.Top - top, h.Right - left, h.Top - top + 14},
                   plat::Rgb(0x40, 0x40, 0x48));
    plat::Canvas(scene).Draw(v.Left - left, v.Top - top, WindowPicture(viewer));
    return scene;
}

inline void SnapshotFramedWindow(plat::sim::Desktop& desk, plat::sim::SimHost& host,
                                 cantix::Plugin& plugin, const fs::path& outDir) {
    cantix::TForm1& viewer = *plugin.Form1;
    auto write = [&](const plat::Bitmap24& picture, const std::string& name,
                     const std::string& what) {
        const fs::path png = outDir / name;
        plat::sim::WritePng(picture, png.string());
        std::cout << "  " << png.string() << "  (" << what << ", " << picture.Width() << " x "
                  << picture.Height() << ")\n";
    };
    auto shot = [&](const std::string& name, const std::string& what) {
        write(WindowPicture(viewer), name, what);
    };
    std::cout << "\nthe framed window:\n";

    // The title bar's two looks follow the keyboard focus at the next tick.
    desk.SetFocus(viewer.Handle());
    desk.Advance(100);
    shot("frame-focused.png", "default skin, focused");
    // The same window at the same moment on a monitor at 150 % and at 200 %:
    // laid out again for the monitor's DPI, and back.
    const std::vector<plat::Monitor> monitors = desk.Monitors();
    for (const auto& [dpi, name] :
         {std::pair{144, "viewer-150dpi.png"}, std::pair{192, "viewer-200dpi.png"}}) {
        std::vector<plat::Monitor> scaled = monitors;
        for (plat::Monitor& m : scaled)
            m.Dpi = dpi;
        desk.SetMonitors(scaled);
        shot(name, "default skin, focused, on a monitor of " + std::to_string(dpi) + " DPI");
        desk.SetMonitors(monitors);
    }
    desk.SetFocus(0);
    desk.Advance(100);
    shot("frame-unfocused.png", "default skin, unfocused");

    // A skin pack is taken over when the host's skin directory holds one.
    const std::string baseSkin = host.SkinDirectory;
    const std::string packDir = "C:\\Program Files\\Winamp\\Skins\\Cantix Blue";
    WriteRecolouredSkin(desk, packDir);
    host.SkinDirectory = packDir;
    desk.Advance(100);
    // A new skin shows its unfocused look first; the focus brings the other.
    desk.SetFocus(viewer.Handle());
    desk.Advance(100);
    shot("frame-skin-pack.png", "skin pack \"Cantix Blue\" (focused) from " + packDir);
    host.SkinDirectory = baseSkin;
    desk.SetFocus(0);
    desk.Advance(100);

    ChooseFromMenu(desk, viewer, {"About"});
    shot("about.png", "the about screen");
    // A left click on the about screen ends it.
    desk.Click(At(viewer, viewer.Image11.Left() + 40, viewer.Image11.Top() + 30));

    // Dragged by its title bar to just below the host window, the viewer
    // snaps onto its bottom edge.
    const plat::Rect hostBounds = desk.Find(host.Window())->Bounds;
    const plat::Point grab = At(viewer, 100, 10);
    desk.Drag(
        grab,
        {grab.X + hostBounds.Left - viewer.Left(), grab.Y + hostBounds.Bottom + 4 - viewer.Top()},
        6);
    write(HostAndViewer(desk, host, viewer), "docked.png",
          std::string(viewer.Docked ? "docked" : "not docked") + " under the host window");

    ChooseFromMenu(desk, viewer, {"Mode", "Full Screen"});
    // Half size: the whole window is the screen and the frame around it.
    const plat::Bitmap24 full = WindowPicture(viewer);
    plat::Bitmap24 half(full.Width() / 2, full.Height() / 2);
    plat::Canvas(half).StretchDraw(half.Bounds(), full);
    write(half, "full-screen.png", "full screen, the whole window at half size");
    ChooseFromMenu(desk, viewer, {"Mode", "Windowed"});

    // The desktop lyric over a background of light, busy and dark parts,
    // where its outline and shadow must keep it readable.
    ChooseFromMenu(desk, viewer, {"Mode", "Desktop"});
    if (const plat::LayeredWindow* floating = viewer.DesktopLyric().Window()) {
        const plat::Size screen = desk.Screen();
        plat::Bitmap24 background(screen.Width, screen.Height);
        for (int y = 0; y < screen.Height; ++y)
            for (int x = 0; x < screen.Width; ++x) {
                const int third = x * 3 / std::max(screen.Width, 1);
                plat::Color c;
                if (third == 0)
                    c = plat::Rgb(255 - y % 64, 250 - y % 64 / 2, 235);
                else if (third == 1)
                    c = ((x / 12 + y / 12) % 2) ? plat::Rgb(230, 180, 60) : plat::Rgb(90, 140, 70);
                else
                    c = plat::Rgb(16, 24, 48 + y % 32);
                background.SetPixel(x, y, c);
            }
        const plat::Bitmap24 composite = desk.Composite(background);
        const plat::Rect b = floating->Bounds();
        const plat::Rect area = plat::Intersect(
            plat::Rect{b.Left, b.Top - 16, b.Right, b.Bottom + 16}, composite.Bounds());
        plat::Bitmap24 shot(area.Width(), area.Height());
        for (int y = 0; y < area.Height(); ++y)
            for (int x = 0; x < area.Width(); ++x)
                shot.SetPixel(x, y, composite.Pixel(area.Left + x, area.Top + y));
        write(shot, "desktop-lyric.png", "the desktop lyric over a test background");
    }
    ChooseFromMenu(desk, viewer, {"Mode", "Windowed"});
}

} // namespace demo
