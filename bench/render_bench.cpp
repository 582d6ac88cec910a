// The host's render callback in lyric mode when nothing visible changes: one
// host query and one binary search over a 5,000-line lyric.
#include <benchmark/benchmark.h>

#include <string>

#include "lyric/lyric.h"
#include "support/harness.h"

namespace {

std::string FiveThousandLines() {
    std::string text = "[ar:Bench]\r\n[ti:Five Thousand]\r\n";
    for (int i = 0; i < 5000; ++i) {
        const int ms = i * 1100; // up to about 91 minutes
        char tag[16];
        std::snprintf(tag, sizeof tag, "[%02d:%02d]", ms / 60000, (ms / 1000) % 60);
        text += tag;
        text += "Line number " + std::to_string(i) + " of the benchmark lyric\r\n";
    }
    return text;
}

void RenderUnchanged(benchmark::State& st, int mode) {
    test::Harness h;
    h.WriteFile(test::Harness::IniPath,
                "[Cantorama]\r\nShowLyric=1\r\nMode=" + std::to_string(mode) + "\r\n");
    h.WriteFile("C:\\Winamp\\Bench.lrc", FiveThousandLines());
    h.PlaySong("C:\\Music\\Bench.mp3", "Bench", 6000, false);
    h.Init();
    h.Tick();
    if (h.S().CurrentLyric.Lines.Count() < 4000) {
        st.SkipWithError("lyric not loaded");
        return;
    }
    h.Host().Seek(2'750'000);
    h.Render(); // the one repaint; every later call finds nothing changed
    for (auto _ : st)
        h.Render();
    st.counters["lines"] = h.S().CurrentLyric.Lines.Count();
}

void BM_RenderLineScrollingUnchanged(benchmark::State& st) {
    RenderUnchanged(st, 1);
}
void BM_RenderSmoothUnchanged(benchmark::State& st) {
    RenderUnchanged(st, 2);
}

} // namespace

BENCHMARK(BM_RenderLineScrollingUnchanged);
BENCHMARK(BM_RenderSmoothUnchanged);
BENCHMARK_MAIN();
