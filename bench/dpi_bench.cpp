// The viewer's paint on a monitor at 200 % beside the same window at 100 %:
// the lyric painted into the text area and the whole window composed, a new
// current line each time. The window at 200 % has four times the pixels (its
// skin pieces scaled by 2, its fonts made for 192 DPI), so the ratio of the
// two reads what the scale costs beyond the pixels themselves.
#include <benchmark/benchmark.h>

#include <string>

#include "lyric/lyric.h"
#include "platform/bitmap.h"
#include "platform/text.h"
#include "support/harness.h"

namespace {

void PaintViewerAt(benchmark::State& st, int dpi) {
    const plat::Rect screen{0, 0, 3840, 2160};
    test::Harness h({plat::Monitor{screen, screen, dpi}});
    h.WriteFile(test::Harness::IniPath,
                "[Cantorama]\r\nFont1Size=12\r\nFont2Size=12\r\nFont1Name=Arial\r\n"
                "Font2Name=Arial\r\nMode=2\r\n");
    h.Init();
    for (int i = 0; i < 200; ++i)
        h.S().CurrentLyric.Lines.Add(cantix::TimeKey(i * 3000) + "Line " + std::to_string(i) +
                                     " of a lyric with a few more words");
    cantix::TForm1& v = h.Viewer();
    // 400 x 300 at 100 %, as plugin.ini would give it.
    v.SetBounds(0, 0, v.Px(400), v.Px(300));
    v.LayoutChrome();
    v.SetDisplayMode(cantix::dmLyric);
    plat::Bitmap24 back(v.Width(), v.Height());
    for (int i = 0; i < 200; ++i) {
        h.S().CurrentLine = i;
        v.PaintLyric();
    }
    const auto glyphs = plat::TextEngine::Shared().CachedGlyphs();
    int line = 0;
    for (auto _ : st) {
        h.S().CurrentLine = line;
        h.S().ScrollOffset = line % v.LineHeightPx();
        v.PaintLyric();
        v.PaintWindow(back);
        benchmark::DoNotOptimize(back.Row(0));
        line = (line + 1) % 200;
    }
    st.counters["pixels"] = static_cast<double>(v.Width()) * v.Height();
    st.counters["new_glyphs"] =
        static_cast<double>(plat::TextEngine::Shared().CachedGlyphs() - glyphs);
}

void BM_ViewerPaint_100Percent(benchmark::State& st) {
    PaintViewerAt(st, 96);
}
void BM_ViewerPaint_200Percent(benchmark::State& st) {
    PaintViewerAt(st, 192);
}

} // namespace

BENCHMARK(BM_ViewerPaint_100Percent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewerPaint_200Percent)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
