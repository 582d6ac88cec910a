// The visualisation frame at the window's default size, full HD and 4K, on
// noise and on synthesised music, in the three ways of running the per-pixel
// work: the plain passes (the reference), fused kernels over every pixel, and
// fused kernels over the tiles that can be lit. Beside them the memory-only
// floor: one pass that reads and writes the same bytes as the fused pass with
// no arithmetic, and the per-pixel passes alone without any drawing.
// Ratios: compare the rows of one run (milliseconds per frame).
#include <benchmark/benchmark.h>
#include <immintrin.h>

#include <memory>
#include <string>

#include "support/sound_synth.h"
#include "support/vis_defaults.h"
#include "visual/visualization.h"

namespace {

using cantix::TVisualization;
using Mode = TVisualization::PassMode;
using Kind = test::SoundSynth::Kind;

struct Size {
    int W, H;
};
const Size Sizes[] = {{275, 116}, {1920, 1080}, {3840, 2160}};

std::uint32_t BenchTime() noexcept {
    static std::uint32_t t = 0;
    return t += 25;
}

void Frames(benchmark::State& st, Size size, Kind kind, Mode mode) {
    auto vis = std::make_unique<TVisualization>();
    vis->SetTimeSource(BenchTime);
    vis->SetPassMode(mode);
    vis->CreateVisSurfaces(size.W, size.H);
    cantix::VisSettings settings = test::DefaultVisSettings();
    vis->ApplyVisSettings(settings);
    vis->SetHiddenWaves(0);
    plat::Bitmap24 screen(size.W, size.H);
    // Made ahead: the synthesiser stays out of the timed frames.
    test::RecordedSound sound(kind, 3, 120);
    // A running picture: glow, trails and stars of earlier frames.
    for (int i = 0; i < 40; ++i)
        vis->DrawVisFrame(sound.Next(), settings, screen);
    for (auto _ : st) {
        vis->DrawVisFrame(sound.Next(), settings, screen);
        benchmark::DoNotOptimize(screen.Data());
    }
    st.SetLabel(vis->Kernels().Name);
}

// The surfaces of one frame, filled with a busy picture.
struct Surfaces {
    explicit Surfaces(Size s)
        : Bars(s.W, s.H), Trails(s.W, s.H), Background(s.W, s.H), Screen(s.W, s.H) {
        std::uint32_t r = 1;
        for (std::size_t i = 0; i < Bars.Pixels.size(); ++i) {
            r = r * 1664525u + 1013904223u;
            Bars.Pixels[i] = (r & 0x30000000) ? 0 : r;
            Trails.Pixels[i] = r * 7;
        }
        for (int y = 0; y < s.H; ++y)
            for (int i = 0; i < 3 * s.W; ++i)
                Background.Row(y)[i] = static_cast<std::uint8_t>(i * y);
    }
    cantix::TVisLayer Bars, Trails;
    plat::Bitmap24 Background, Screen;
};

__attribute__((target("avx2"))) void FloorRow(std::uint32_t* trail, const std::uint32_t* bar,
                                              std::uint8_t* bg, std::uint8_t* screen, int n) {
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        __m256i* t = reinterpret_cast<__m256i*>(trail + x);
        const __m256i* a = reinterpret_cast<const __m256i*>(bar + x);
        const __m256i t0 = _mm256_loadu_si256(t), t1 = _mm256_loadu_si256(t + 1);
        const __m256i a0 = _mm256_loadu_si256(a), a1 = _mm256_loadu_si256(a + 1);
        _mm256_storeu_si256(t, t0);
        _mm256_storeu_si256(t + 1, t1);
        __m128i* s = reinterpret_cast<__m128i*>(bg + 3 * x);
        __m128i* d = reinterpret_cast<__m128i*>(screen + 3 * x);
        const __m128i s0 = _mm_loadu_si128(s), s1 = _mm_loadu_si128(s + 1),
                      s2 = _mm_loadu_si128(s + 2);
        _mm_storeu_si128(s, s0);
        _mm_storeu_si128(s + 1, s1);
        _mm_storeu_si128(s + 2, s2);
        // The bar words are read; one xor keeps them from being dropped.
        const __m256i mix = _mm256_xor_si256(a0, a1);
        _mm_storeu_si128(d, _mm_xor_si128(s0, _mm256_castsi256_si128(mix)));
        _mm_storeu_si128(d + 1, s1);
        _mm_storeu_si128(d + 2, s2);
    }
}

void Passes(benchmark::State& st, Size size, int which) {
    auto s = std::make_unique<Surfaces>(size);
    const cantix::PassKernels& k = cantix::KernelsFor(cantix::BestKernelLevel());
    for (auto _ : st) {
        if (which == 0) {
            for (int y = 0; y < size.H; ++y)
                FloorRow(s->Trails.Row(y), s->Bars.Row(y), s->Background.Row(y), s->Screen.Row(y),
                         size.W);
        } else if (which == 1) {
            cantix::FadeTrails(s->Trails, 10);
            cantix::ComposeFrame(s->Bars, s->Trails, s->Background, s->Screen, size.W, size.H);
            cantix::DarkenBitmap(s->Background, 16, size.H, size.W);
        } else {
            for (int y = 0; y < size.H; ++y)
                k.FusedRow(s->Trails.Row(y), s->Bars.Row(y), s->Background.Row(y), s->Screen.Row(y),
                           size.W, 10, 16);
        }
        benchmark::DoNotOptimize(s->Screen.Data());
        benchmark::ClobberMemory();
    }
    st.SetLabel(which == 2 ? k.Name : "");
}

std::string Name(Size s) {
    return std::to_string(s.W) + "x" + std::to_string(s.H);
}

const bool Registered = [] {
    const bool avx2 = cantix::KernelLevelSupported(cantix::KernelLevel::Avx2);
    for (const Size s : Sizes) {
        if (avx2)
            benchmark::RegisterBenchmark(("PassesFloor/" + Name(s)).c_str(),
                                         [s](benchmark::State& st) { Passes(st, s, 0); })
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PassesPlain/" + Name(s)).c_str(), [s](benchmark::State& st) {
            Passes(st, s, 1);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PassesFused/" + Name(s)).c_str(), [s](benchmark::State& st) {
            Passes(st, s, 2);
        })->Unit(benchmark::kMillisecond);
        for (const auto& [kind, kindName] :
             {std::pair{Kind::Noise, "noise"}, std::pair{Kind::Music, "music"}})
            for (const auto& [mode, modeName] :
                 {std::pair{Mode::Plain, "plain"}, std::pair{Mode::Fused, "fused"},
                  std::pair{Mode::Tracked, "tracked"}})
                benchmark::RegisterBenchmark(
                    ("DrawVisFrame/" + Name(s) + "/" + kindName + "/" + modeName).c_str(),
                    [s, kind = kind, mode = mode](benchmark::State& st) {
                        Frames(st, s, kind, mode);
                    })
                    ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
