// The framed viewer on the simulation backend: composing the whole window
// picture (every piece, the caption and the text area) as a paint does, a
// full relayout and repaint as a resize or skin change does, at the smallest
// window and in full screen at 1920 x 1080; and one drag step of the title
// bar (the pointer's move, the attraction rules and the window's move).
#include <benchmark/benchmark.h>

#include <string>

#include "lyric/lyric.h"
#include "support/harness.h"

namespace {

// A viewer in lyric mode with the built-in skin, at 275 x 116 or in full
// screen on a 1920 x 1080 screen.
struct Framed {
    test::Harness h;
    explicit Framed(bool fullScreen) {
        h.Desk().SetScreen({1920, 1080});
        h.WriteFile(test::Harness::IniPath,
                    "[Cantorama]\r\nShowLyric=1\r\nMode=1\r\nShowTitle=1\r\nDockFlag=0\r\n"
                    "ScreenPosX=300\r\nScreenPosY=300\r\nVisWidth=275\r\nVisHeight=116\r\n");
        std::string lyric;
        for (int i = 0; i < 50; ++i)
            lyric += "[00:" + std::to_string(10 + i) + "]Line " + std::to_string(i) + "\r\n";
        h.WriteFile("C:\\Winamp\\Song.lrc", lyric);
        h.PlaySong("C:\\Music\\Song.mp3", "Song", 100);
        h.Init();
        h.Tick();
        if (fullScreen) h.Viewer().FullScreen1Click();
    }
};

void Compose(benchmark::State& st, bool fullScreen) {
    Framed f(fullScreen);
    plat::Bitmap24 back(f.h.Viewer().Width(), f.h.Viewer().Height());
    for (auto _ : st) {
        f.h.Viewer().PaintWindow(back);
        benchmark::DoNotOptimize(back.Data());
    }
    st.counters["pixels"] = static_cast<double>(back.Width()) * back.Height();
}

void Relayout(benchmark::State& st, bool fullScreen) {
    Framed f(fullScreen);
    auto& v = f.h.Viewer();
    plat::Bitmap24 back(v.Width(), v.Height());
    for (auto _ : st) {
        v.DrawAllPieces(false);
        v.LayoutChrome();
        v.UpdateTitle();
        v.RepaintView();
        v.PaintWindow(back);
        benchmark::DoNotOptimize(back.Data());
    }
}

void BM_ComposeWindow_275x116(benchmark::State& st) {
    Compose(st, false);
}
void BM_ComposeWindow_1920x1080(benchmark::State& st) {
    Compose(st, true);
}
void BM_RelayoutAndRepaint_275x116(benchmark::State& st) {
    Relayout(st, false);
}
void BM_RelayoutAndRepaint_1920x1080(benchmark::State& st) {
    Relayout(st, true);
}

// The pointer moves back and forth by 3 pixels with the left button held on
// the title bar, far from the host window: every step moves the window.
void BM_DragStep(benchmark::State& st) {
    Framed f(false);
    auto& desk = f.h.Desk();
    const plat::Point start = f.h.AtViewer(100, 10);
    desk.MouseDown(start);
    int step = 0;
    for (auto _ : st) {
        const int dx = (step++ & 1) ? 0 : 3;
        desk.MouseMove({start.X + dx, start.Y});
    }
    desk.MouseUp(start);
    benchmark::DoNotOptimize(f.h.Viewer().Left());
}

} // namespace

BENCHMARK(BM_ComposeWindow_275x116)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeWindow_1920x1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RelayoutAndRepaint_275x116)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RelayoutAndRepaint_1920x1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
