// The steps of a full-screen visualisation frame on Win32, timed one by one
// on a window that covers the screen: the frame drawn into the text area's
// picture, the picture shown on its own (the present path), the whole window
// composed and shown (what a change of the frame around it costs), and the
// forms the present could take, each over the whole screen: the 24-bit DIB
// section the pictures are (copied with BitBlt or SetDIBitsToDevice), a
// 32-bit one, and the stretching copy the window used before.
// Prints one line per figure: "figure <name> <median> ms"; scripts/bench reads
// them. Medians of many calls; the display is the one of DISPLAY under Wine.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/bitmap.h"
#include "platform/control_form.h"
#include "support/sound_synth.h"
#include "support/vis_defaults.h"
#include "visual/visualization.h"

namespace {

constexpr int Calls = 60;

double Median(const std::function<void()>& step) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> ms;
    for (int i = 0; i < Calls + 5; ++i) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        step();
        GdiFlush();
        QueryPerformanceCounter(&end);
        if (i >= 5) // the first calls warm caches and the X server's buffers
            ms.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                         static_cast<double>(frequency.QuadPart));
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    std::sort(ms.begin(), ms.end());
    return (ms[Calls / 2 - 1] + ms[Calls / 2]) / 2;
}

void Print(const char* name, double ms) {
    std::printf("figure %s %.3f ms\n", name, ms);
    std::fflush(stdout);
}

std::uint32_t BenchTime() noexcept {
    static std::uint32_t t = 0;
    return t += 25;
}

// A DIB section of the given depth, top-down, filled with a pattern.
struct Section {
    Section(int w, int h, int bits) : Width(w), Height(h) {
        Info.bmiHeader.biSize = sizeof Info.bmiHeader;
        Info.bmiHeader.biWidth = w;
        Info.bmiHeader.biHeight = -h;
        Info.bmiHeader.biPlanes = 1;
        Info.bmiHeader.biBitCount = static_cast<WORD>(bits);
        Info.bmiHeader.biCompression = BI_RGB;
        Bitmap = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
        const std::size_t stride = ((static_cast<std::size_t>(w) * bits / 8) + 3) & ~3u;
        if (Bits)
            for (std::size_t i = 0; i < stride * static_cast<std::size_t>(h); ++i)
                static_cast<std::uint8_t*>(Bits)[i] = static_cast<std::uint8_t>(i * 7);
    }
    ~Section() {
        if (Bitmap) DeleteObject(Bitmap);
    }
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;
    int Width, Height;
    BITMAPINFO Info{};
    void* Bits = nullptr;
    HBITMAP Bitmap = nullptr;
};

} // namespace

int main() {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    std::printf("present bench at %d x %d\n", w, h);

    // The frame alone: the tracked kernels on the demo's music, the sound made
    // ahead so that no synthesiser runs in the timed calls.
    {
        cantix::TVisualization vis;
        vis.SetTimeSource(BenchTime);
        vis.CreateVisSurfaces(w, h);
        const cantix::VisSettings settings = test::DefaultVisSettings();
        vis.ApplyVisSettings(settings);
        vis.SetHiddenWaves(0);
        plat::Bitmap24 screen(w, h);
        test::RecordedSound music(test::SoundSynth::Kind::Music, 3, 120);
        for (int i = 0; i < 40; ++i)
            vis.DrawVisFrame(music.Next(), settings, screen);
        Print("frame_tracked_music",
              Median([&] { vis.DrawVisFrame(music.Next(), settings, screen); }));
    }

    plat::ControlForm form;
    plat::ImageControl area;
    form.Attach(area);
    area.SetPicture(plat::Bitmap24(w, h));
    area.SetBounds(0, 0, w, h);
    form.SetDirectControl(&area);
    form.SetBounds(0, 0, w, h);
    form.Show();
    form.SetTopmost(true);
    form.Invalidate();
    int frame = 0;
    Print("present_text_area", Median([&] {
              area.Picture().Row(frame++ % h)[0] ^= 0xFF;
              form.PresentControl(area);
          }));
    Print("compose_whole_window", Median([&] { form.Invalidate(); }));

    const HWND hwnd = reinterpret_cast<HWND>(form.Handle());
    const HDC dc = GetDC(hwnd);
    const HDC memory = CreateCompatibleDC(dc);
    for (const int bits : {24, 32}) {
        Section s(w, h, bits);
        if (!s.Bitmap) continue;
        const HGDIOBJ old = SelectObject(memory, s.Bitmap);
        char name[64];
        std::snprintf(name, sizeof name, "bitblt_dib%d", bits);
        Print(name, Median([&] { BitBlt(dc, 0, 0, w, h, memory, 0, 0, SRCCOPY); }));
        SelectObject(memory, old);
        std::snprintf(name, sizeof name, "setdibitstodevice_%d", bits);
        Print(name, Median([&] {
                  SetDIBitsToDevice(dc, 0, 0, w, h, 0, 0, 0, h, s.Bits, &s.Info, DIB_RGB_COLORS);
              }));
        if (bits == 24) {
            Print("stretchdibits_24", Median([&] {
                      StretchDIBits(dc, 0, 0, w, h, 0, 0, w, h, s.Bits, &s.Info, DIB_RGB_COLORS,
                                    SRCCOPY);
                  }));
        }
    }
    DeleteDC(memory);
    ReleaseDC(hwnd, dc);
    return 0;
}
