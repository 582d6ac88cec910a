// The host's render callback in lyric mode when nothing visible changes: one
// host query and one binary search over a 5,000-line lyric. The host query is
// timed on its own in the same run, so that the plug-in's own part reads as
// the difference. One run of a million calls reports how much the heap grew,
// which must stay flat however long a session runs.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "host/host_messages.h"
#include "lyric/lyric.h"
#include "support/harness.h"

namespace {

// words: every line carries word tags, so word timing is on.
std::string FiveThousandLines(bool words = false) {
    std::string text = "[ar:Bench]\r\n[ti:Five Thousand]\r\n";
    for (int i = 0; i < 5000; ++i) {
        const int ms = i * 1100; // up to about 91 minutes
        char tag[16];
        std::snprintf(tag, sizeof tag, "[%02d:%02d]", ms / 60000, (ms / 1000) % 60);
        text += tag;
        if (words) {
            char word[16];
            std::snprintf(word, sizeof word, "<%02d:%02d.50>", ms / 60000, (ms / 1000) % 60);
            text += std::string("Line number ") + word + std::to_string(i) +
                    " of the benchmark lyric\r\n";
        } else {
            text += "Line number " + std::to_string(i) + " of the benchmark lyric\r\n";
        }
    }
    return text;
}

// Bytes the heap holds now: small blocks plus the large ones that malloc
// maps on their own.
double HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

enum class Measure { Render, HostQuery };

void RenderUnchanged(benchmark::State& st, int mode, Measure what = Measure::Render,
                     bool words = false) {
    test::Harness h;
    h.WriteFile(test::Harness::IniPath,
                "[Cantorama]\r\nShowLyric=1\r\nMode=" + std::to_string(mode) + "\r\n");
    h.WriteFile("C:\\Winamp\\Bench.lrc", FiveThousandLines(words));
    h.PlaySong("C:\\Music\\Bench.mp3", "Bench", 6000, false);
    h.Init();
    h.Tick();
    if (h.S().CurrentLyric.Lines.Count() < 4000) {
        st.SkipWithError("lyric not loaded");
        return;
    }
    h.Host().Seek(2'750'000);
    h.Render(); // the one repaint; every later call finds nothing changed
    const plat::WindowHandle host = h.S().WinampWindow;
    const double heapBefore = HeapInUse();
    for (auto _ : st)
        if (what == Measure::Render)
            h.Render();
        else
            benchmark::DoNotOptimize(cantix::hostmsg::PositionMs(host));
    st.counters["heap_growth_bytes"] = HeapInUse() - heapBefore;
    st.counters["lines"] = h.S().CurrentLyric.Lines.Count();
}

void BM_RenderLineScrollingUnchanged(benchmark::State& st) {
    RenderUnchanged(st, 1);
}
void BM_RenderSmoothUnchanged(benchmark::State& st) {
    RenderUnchanged(st, 2);
}
// Word timing on: the current line has word times, and the border stands.
void BM_RenderLineScrollingWordTimedUnchanged(benchmark::State& st) {
    RenderUnchanged(st, 1, Measure::Render, true);
}
// What the two above spend in the simulated host: the position query alone.
void BM_HostPositionQuery(benchmark::State& st) {
    RenderUnchanged(st, 2, Measure::HostQuery);
}

} // namespace

BENCHMARK(BM_RenderLineScrollingUnchanged);
BENCHMARK(BM_RenderSmoothUnchanged);
BENCHMARK(BM_RenderLineScrollingWordTimedUnchanged);
BENCHMARK(BM_HostPositionQuery);
BENCHMARK(BM_RenderSmoothUnchanged)
    ->Name("BM_RenderSmoothUnchanged_MillionCalls")
    ->Iterations(1'000'000);
BENCHMARK_MAIN();
