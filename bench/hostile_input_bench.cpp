// Hostile inputs beside ordinary ones of the same kind, in one run so that
// each pair reads as a ratio:
//
// - the first poll tick after Init (finding, reading, measuring and painting
//   the song's lyric) with a lyric of 5,000 time tags on one line before
//   100 KB of text, beside an ordinary lyric of 100 lines;
// - the import filter over 1 MB of tags ("<b>" after "<b>") beside 1 MB of
//   ordinary text, both as the lines of a file;
// - a right click on the text area that opens the popup menu and dismisses
//   it, with 20,000 settings sets in the sets file beside 10 sets (and 500,
//   as many as the submenu holds).
//
//   bench_hostile_input_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <string>

#include "editor/text_import.h"
#include "support/harness.h"

namespace {

// --- the first tick ----------------------------------------------------------------

std::string TagBomb() {
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        char tag[16];
        std::snprintf(tag, sizeof tag, "[%02d:%02d]", (i / 60) % 100, i % 60);
        text += tag;
    }
    while (text.size() < 5000 * 7 + 100'000)
        text += "and the words go on ";
    return text + "\r\n";
}

std::string HundredLines() {
    std::string text = "[ar:Bench]\r\n[ti:Hundred]\r\n";
    for (int i = 0; i < 100; ++i) {
        char tag[16];
        std::snprintf(tag, sizeof tag, "[%02d:%02d]", (i * 3) / 60, (i * 3) % 60);
        text += tag;
        text += "Line number " + std::to_string(i) + " of an ordinary lyric\r\n";
    }
    return text;
}

void FirstTick(benchmark::State& st, const std::string& lyric) {
    for (auto _ : st) {
        st.PauseTiming();
        {
            test::Harness h;
            h.WriteFile(test::Harness::IniPath, "[Cantorama]\r\nShowLyric=1\r\nMode=2\r\n");
            h.WriteFile("C:\\Winamp\\Bench.lrc", lyric);
            h.PlaySong("C:\\Music\\Bench.mp3", "Bench", 6000);
            h.Init();
            st.ResumeTiming();
            h.Tick();
            st.PauseTiming();
            if (h.S().CurrentLyric.Lines.Count() < 100) st.SkipWithError("lyric not loaded");
            st.counters["lines"] = h.S().CurrentLyric.Lines.Count();
        }
        st.ResumeTiming();
    }
}

void BM_FirstTick_TagBomb(benchmark::State& st) {
    FirstTick(st, TagBomb());
}
void BM_FirstTick_HundredLines(benchmark::State& st) {
    FirstTick(st, HundredLines());
}

// --- the import filter ---------------------------------------------------------------

constexpr std::size_t kImportBytes = 1'000'000;

std::string Repeated(std::string_view piece) {
    std::string text;
    text.reserve(kImportBytes + piece.size());
    while (text.size() < kImportBytes)
        text += piece;
    return text;
}

void Import(benchmark::State& st, const std::string& text) {
    std::size_t kept = 0;
    for (auto _ : st) {
        const auto lines = cantix::ImportedLines(text, true);
        kept = lines.empty() ? 0 : lines.front().size();
        benchmark::DoNotOptimize(kept);
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * text.size()));
    st.counters["kept_bytes"] = static_cast<double>(kept);
}

// One line of tags: the cost of the filter's own loop.
void BM_Import_1MBOfTags(benchmark::State& st) {
    Import(st, Repeated("<b>"));
}
// One line of words without a tag: the same bytes, taken as they are.
void BM_Import_1MBOfText(benchmark::State& st) {
    Import(st, Repeated("and the words go on "));
}

// --- the right click ---------------------------------------------------------------

void RightClick(benchmark::State& st, int sets) {
    test::Harness h;
    std::string file;
    for (int i = 0; i < sets; ++i)
        file += "[Set number " + std::to_string(i) + "]\r\nWaves=" + std::to_string(i % 20 + 1) +
                "\r\n";
    h.WriteFile(std::string(test::Harness::PluginDir) + "Cantix.set", file);
    h.Init();
    h.Tick();
    for (auto _ : st)
        h.ChooseFromMenu({}); // opened and dismissed
    st.counters["submenu_entries"] = h.Viewer().Settings.Count();
}

void BM_RightClick_20000Sets(benchmark::State& st) {
    RightClick(st, 20'000);
}
// As many sets as the submenu holds: more cost no more.
void BM_RightClick_500Sets(benchmark::State& st) {
    RightClick(st, 500);
}
void BM_RightClick_10Sets(benchmark::State& st) {
    RightClick(st, 10);
}

} // namespace

BENCHMARK(BM_FirstTick_TagBomb)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstTick_HundredLines)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Import_1MBOfTags)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import_1MBOfText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RightClick_20000Sets)->Unit(benchmark::kMicrosecond)->Iterations(30);
BENCHMARK(BM_RightClick_500Sets)->Unit(benchmark::kMicrosecond)->Iterations(30);
BENCHMARK(BM_RightClick_10Sets)->Unit(benchmark::kMicrosecond)->Iterations(30);
BENCHMARK_MAIN();
