// UTF-8 lines beside ANSI lines in the simulation's text engine: the same
// Latin line in both encodings, a Chinese line whose glyphs come from a
// fallback font, and what the first paint of that line costs (fontconfig's
// search for a font that has each character, rendering).
//
//   bench_unicode_text_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/bitmap.h"
#include "platform/text.h"

namespace {

using plat::TextEncoding;

// 40 characters each.
const std::string AnsiLine = "Gr\xFC\xDF"
                             "e aus K\xF6ln, sch\xF6ne Stra\xDF"
                             "e am Rhein und Main.";
const std::string Utf8Line = "Gr\xC3\xBC\xC3\x9F"
                             "e aus K\xC3\xB6ln, sch\xC3\xB6ne Stra\xC3\x9F"
                             "e am Rhein und Main.";
const std::string ChineseLine = "\xE6\x98\xA5\xE7\x9C\xA0\xE4\xB8\x8D\xE8\xA7\x89\xE6\x99\x93"
                                "\xE5\xA4\x84\xE5\xA4\x84\xE9\x97\xBB\xE5\x95\xBC\xE9\xB8\x9F"
                                "\xE5\xA4\x9C\xE6\x9D\xA5\xE9\xA3\x8E\xE9\x9B\xA8\xE5\xA3\xB0"
                                "\xE8\x8A\xB1\xE8\x90\xBD\xE7\x9F\xA5\xE5\xA4\x9A\xE5\xB0\x91"
                                "\xE6\x98\xA5\xE7\x9C\xA0\xE4\xB8\x8D\xE8\xA7\x89\xE6\x99\x93"
                                "\xE5\xA4\x84\xE5\xA4\x84\xE9\x97\xBB\xE5\x95\xBC\xE9\xB8\x9F"
                                "\xE5\xA4\x9C\xE6\x9D\xA5\xE9\xA3\x8E\xE9\x9B\xA8\xE5\xA3\xB0"
                                "\xE8\x8A\xB1\xE8\x90\xBD\xE7\x9F\xA5\xE5\xA4\x9A\xE5\xB0\x91";

plat::FontSpec LyricFont() {
    plat::FontSpec f;
    f.Name = "Arial";
    f.Size = 20;
    f.FontColor = plat::Rgb(255, 255, 0);
    return f;
}

constexpr plat::Color Band = plat::Rgb(0, 0, 128);

void DrawSteady(benchmark::State& state, const std::string& line, TextEncoding encoding) {
    plat::TextEngine engine;
    const auto font = LyricFont();
    plat::Bitmap24 back(1200, 60);
    engine.TextRect(back, font, back.Bounds(), 0, 5, line, &Band, encoding);
    int x = 0;
    for (auto _ : state) {
        engine.TextRect(back, font, back.Bounds(), x, 5, line, &Band, encoding);
        x = (x + 1) & 7;
        benchmark::ClobberMemory();
    }
    state.counters["fonts"] = static_cast<double>(engine.CachedFonts());
}

void BM_LatinLineAnsi(benchmark::State& state) {
    DrawSteady(state, AnsiLine, TextEncoding::Ansi);
}
BENCHMARK(BM_LatinLineAnsi)->Unit(benchmark::kMicrosecond);

void BM_LatinLineUtf8(benchmark::State& state) {
    DrawSteady(state, Utf8Line, TextEncoding::Utf8);
}
BENCHMARK(BM_LatinLineUtf8)->Unit(benchmark::kMicrosecond);

void BM_ChineseLineUtf8(benchmark::State& state) {
    DrawSteady(state, ChineseLine, TextEncoding::Utf8);
}
BENCHMARK(BM_ChineseLineUtf8)->Unit(benchmark::kMicrosecond);

// The first paint of each line with a fresh engine: name resolution, the
// fallback search and every glyph rendered.
void DrawFirst(benchmark::State& state, const std::string& line, TextEncoding encoding) {
    const auto font = LyricFont();
    plat::Bitmap24 back(1200, 60);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<plat::TextEngine>();
        state.ResumeTiming();
        engine->TextRect(back, font, back.Bounds(), 0, 5, line, &Band, encoding);
        state.PauseTiming();
        state.counters["glyphs"] = static_cast<double>(engine->CachedGlyphs());
        engine.reset();
        state.ResumeTiming();
    }
}

void BM_LatinLineAnsiFirstCall(benchmark::State& state) {
    DrawFirst(state, AnsiLine, TextEncoding::Ansi);
}
BENCHMARK(BM_LatinLineAnsiFirstCall)->Unit(benchmark::kMicrosecond);

void BM_ChineseLineUtf8FirstCall(benchmark::State& state) {
    DrawFirst(state, ChineseLine, TextEncoding::Utf8);
}
BENCHMARK(BM_ChineseLineUtf8FirstCall)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
