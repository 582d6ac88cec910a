// The desktop lyric: its repaint when the line changes, on a 1920-pixel-wide
// monitor at 100 % (the layout, the text's masks, outline, shadow, colouring
// and the present), its new fit and drawing for a lyric of 300,000 tags (as
// when the lyric or the settings change), and a render call while its line stands, side by side
// with the same render call without it, which only the desktop lyric's
// check of what it shows may set apart. Allocations per unchanged render
// call are counted too (allocs_per_call, 0).
#include <benchmark/benchmark.h>

#include <string>

#include "support/counting_new.h"
#include "support/harness.h"
#include "viewer/desktop_lyric.h"
#include "viewer/lyric_layout.h"

namespace {

// Lines as wide as the monitor, so that the window is too.
std::string Lyric() {
    std::string text;
    for (int i = 0; i < 400; ++i) {
        const int ms = i * 4000;
        char tag[16];
        std::snprintf(tag, sizeof tag, "[%02d:%02d]", ms / 60000, (ms / 1000) % 60);
        text += std::string(tag) + "Every line " + std::to_string(i) +
                " of the song is sung in words like these, and every line after it" +
                " is sung in words like those, on and on to the end of the screen\r\n";
    }
    return text;
}

// 1,000 texts tagged 300 times each.
std::string ManyTags() {
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        for (int k = 0; k < 300; ++k) {
            const int cs = (k * 1000 + i) * 3; // hundredths of a second
            char tag[24];
            std::snprintf(tag, sizeof tag, "[%03d:%02d.%02d]", cs / 6000, cs / 100 % 60, cs % 100);
            text += tag;
        }
        text += "Line " + std::to_string(i) + " of a lyric sung over and over\r\n";
    }
    return text;
}

struct Playing {
    explicit Playing(bool desktop, const std::string& lyric = Lyric()) {
        h.Desk().SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96}});
        h.WriteFile(test::Harness::IniPath, "[Cantorama]\r\nShowLyric=1\r\nMode=1\r\n");
        h.WriteFile("C:\\Winamp\\Bench.lrc", lyric);
        h.PlaySong("C:\\Music\\Bench.mp3", "Bench", 1600, false);
        h.Init();
        h.Tick();
        h.Host().Seek(200'000);
        h.Render();
        if (desktop) {
            h.Viewer().Desktop1Click();
            h.Render();
        }
        h.Host().LogLimit = 0;
    }
    test::Harness h;
};

void BM_DesktopRepaintOnLineChange(benchmark::State& st) {
    Playing p(true);
    cantix::TDesktopLyric& desktop = p.h.Viewer().DesktopLyric();
    if (!desktop.Window() || desktop.Window()->Bounds().Width() != 1920) {
        st.SkipWithError("no desktop lyric at 1920 pixels");
        return;
    }
    // Two lines in turn: every call draws the picture anew.
    cantix::TLyricTiming a, b;
    a.Line = 50;
    b.Line = 51;
    bool first = true;
    const std::uint64_t draws = desktop.Draws();
    for (auto _ : st) {
        p.h.S().CurrentLine = first ? a.Line : b.Line;
        desktop.Follow(first ? a : b);
        first = !first;
    }
    st.counters["draws_per_call"] =
        static_cast<double>(desktop.Draws() - draws) / static_cast<double>(st.iterations());
    st.counters["width"] = desktop.Window()->Bounds().Width();
}

void BM_DesktopRefitOfManyTags(benchmark::State& st) {
    Playing p(true, ManyTags());
    cantix::TDesktopLyric& desktop = p.h.Viewer().DesktopLyric();
    const int tags = p.h.S().CurrentLyric.Lines.Count();
    if (!desktop.Window() || tags < 300'000) {
        st.SkipWithError("no desktop lyric of 300,000 tags");
        return;
    }
    const std::uint64_t draws = desktop.Draws();
    for (auto _ : st)
        desktop.Restyle(); // a new fit and a whole drawing
    st.counters["draws_per_call"] =
        static_cast<double>(desktop.Draws() - draws) / static_cast<double>(st.iterations());
    st.counters["tags"] = tags;
}

void RenderUnchanged(benchmark::State& st, bool desktop) {
    Playing p(desktop);
    const std::uint64_t draws = p.h.Viewer().DesktopLyric().Draws();
    long long calls = 0, allocations = 0;
    {
        const test::AllocationCount count;
        for (auto _ : st) {
            p.h.Render();
            ++calls;
        }
        allocations = count.Made();
    }
    st.counters["allocs_per_call"] = calls ? static_cast<double>(allocations) / calls : 0;
    st.counters["draws"] = static_cast<double>(p.h.Viewer().DesktopLyric().Draws() - draws);
}

void BM_RenderUnchangedWindowed(benchmark::State& st) {
    RenderUnchanged(st, false);
}
void BM_RenderUnchangedDesktop(benchmark::State& st) {
    RenderUnchanged(st, true);
}

} // namespace

BENCHMARK(BM_DesktopRepaintOnLineChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesktopRefitOfManyTags)->Unit(benchmark::kMillisecond);
// Interleaved, so that both see the same machine.
BENCHMARK(BM_RenderUnchangedWindowed)->Repetitions(3);
BENCHMARK(BM_RenderUnchangedDesktop)->Repetitions(3);
BENCHMARK(BM_RenderUnchangedWindowed)->Repetitions(3)->Name("BM_RenderUnchangedWindowed_2");
BENCHMARK(BM_RenderUnchangedDesktop)->Repetitions(3)->Name("BM_RenderUnchangedDesktop_2");
BENCHMARK_MAIN();
