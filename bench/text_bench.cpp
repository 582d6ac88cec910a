// Text output and extents in the simulation: what the first paint of a font
// costs (resolving the name, opening the face, rendering every glyph) against
// the steady state of later paints, which only copy cached glyph pixels.
//
//   bench_text_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/bitmap.h"
#include "platform/text.h"

namespace {

// 40 characters, as a lyric line in the window might have.
const std::string Line = "And the words go gliding up the window..";
static_assert(sizeof("And the words go gliding up the window..") - 1 == 40);

plat::FontSpec LyricFont() {
    plat::FontSpec f;
    f.Name = "Arial";
    f.Size = 30;
    f.FontColor = plat::Rgb(255, 255, 0);
    return f;
}

constexpr plat::Color Band = plat::Rgb(0, 0, 128);

// Starting the engine: the font configuration and FreeType, once per program.
void BM_EngineStartup(benchmark::State& state) {
    for (auto _ : state) {
        plat::TextEngine engine;
        benchmark::DoNotOptimize(&engine);
    }
}
BENCHMARK(BM_EngineStartup)->Unit(benchmark::kMillisecond);

// The first line drawn with a font: name resolution, face, 40 glyphs rendered.
void BM_DrawLineFirstCall(benchmark::State& state) {
    const auto font = LyricFont();
    plat::Bitmap24 back(900, 60);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<plat::TextEngine>();
        state.ResumeTiming();
        engine->TextRect(back, font, back.Bounds(), 0, 5, Line, &Band);
        state.PauseTiming();
        state.counters["glyphs"] = static_cast<double>(engine->CachedGlyphs());
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawLineFirstCall)->Unit(benchmark::kMicrosecond);

// The same line drawn again and again: glyphs come from the cache.
void BM_DrawLineSteady(benchmark::State& state) {
    plat::TextEngine engine;
    const auto font = LyricFont();
    plat::Bitmap24 back(900, 60);
    engine.TextRect(back, font, back.Bounds(), 0, 5, Line, &Band);
    const auto glyphsBefore = engine.CachedGlyphs();
    int x = 0;
    for (auto _ : state) {
        engine.TextRect(back, font, back.Bounds(), x, 5, Line, &Band);
        x = (x + 1) & 7;
        benchmark::ClobberMemory();
    }
    state.counters["glyphs"] = static_cast<double>(engine.CachedGlyphs());
    state.counters["new glyphs"] = static_cast<double>(engine.CachedGlyphs() - glyphsBefore);
}
BENCHMARK(BM_DrawLineSteady)->Unit(benchmark::kMicrosecond);

// A line cut by a band narrower than the text, as a long lyric line in the
// 239-pixel text area of a default window.
void BM_DrawClippedLineSteady(benchmark::State& state) {
    plat::TextEngine engine;
    const auto font = LyricFont();
    plat::Bitmap24 back(239, 87);
    const plat::Rect band{0, 20, 239, 66};
    const int x = (239 - engine.TextExtent(font, Line).Width) / 2;
    for (auto _ : state) {
        engine.TextRect(back, font, band, x, 20, Line, &Band);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawClippedLineSteady)->Unit(benchmark::kMicrosecond);

void BM_TextExtentFirstCall(benchmark::State& state) {
    const auto font = LyricFont();
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<plat::TextEngine>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine->TextExtent(font, Line));
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TextExtentFirstCall)->Unit(benchmark::kMicrosecond);

void BM_TextExtentSteady(benchmark::State& state) {
    plat::TextEngine engine;
    const auto font = LyricFont();
    benchmark::DoNotOptimize(engine.TextExtent(font, Line));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.TextExtent(font, Line));
}
BENCHMARK(BM_TextExtentSteady);

} // namespace

BENCHMARK_MAIN();
