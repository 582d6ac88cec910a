// The host's render callback in lyric mode when nothing visible changes: one
// host query and one binary search over a 5,000-line lyric. The host query is
// timed on its own in the same run, so that the plug-in's own part reads as
// the difference. Allocations are counted by this program's operator new
// while the timed calls run, with the simulated host's message log turned
// off, so that they are the plug-in's own: per render call in lyric mode, per
// visualisation frame and per poll tick (allocs_per_call, allocs_per_frame,
// allocs_per_tick; each must be 0).
#include <benchmark/benchmark.h>

#include <string>

#include "host/host_messages.h"
#include "lyric/lyric.h"
#include "platform/window.h"
#include "support/counting_new.h"
#include "support/harness.h"
#include "support/sound_synth.h"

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
    h.Host().LogLimit = 0;
    const plat::WindowHandle host = h.S().WinampWindow;
    long long calls = 0, allocations = 0;
    {
        const test::AllocationCount count;
        for (auto _ : st) {
            if (what == Measure::Render)
                h.Render();
            else
                benchmark::DoNotOptimize(cantix::hostmsg::PositionMs(host));
            ++calls;
        }
        allocations = count.Made();
    }
    st.counters["allocs_per_call"] = calls ? static_cast<double>(allocations) / calls : 0;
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

// The plug-in in visualisation mode at its default size.
struct VisPlugin {
    VisPlugin() {
        h.WriteFile(test::Harness::IniPath, "[Cantorama]\r\n");
        h.PlaySong("C:\\Music\\Band - Song.mp3", "Band - Song", 6000, true);
        h.Init();
        h.Tick();
        h.Host().LogLimit = 0;
    }
    test::Harness h;
};

// A render call with music in the record: the frame drawn and presented.
void BM_RenderVisFrame(benchmark::State& st) {
    VisPlugin p;
    test::RecordedSound music(test::SoundSynth::Kind::Music, 3, 120);
    for (int i = 0; i < 40; ++i) {
        p.h.WriteSound(music.Next());
        p.h.Render();
    }
    long long frames = 0, allocations = 0;
    {
        const test::AllocationCount count;
        for (auto _ : st) {
            p.h.WriteSound(music.Next());
            p.h.Render();
            ++frames;
        }
        allocations = count.Made();
    }
    st.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}

// One poll timer tick of a playing song in visualisation mode: the host's
// state read, the wave fade, nothing new to load.
// The simulated desktop's own part of a tick (its timer queue) is counted on
// a form whose timer does nothing, and taken off.
void BM_PollTick(benchmark::State& st) {
    VisPlugin p;
    p.h.Tick(20);
    long long ticks = 0, allocations = 0;
    {
        const test::AllocationCount count;
        for (auto _ : st) {
            p.h.Tick();
            ++ticks;
        }
        allocations = count.Made();
    }
    p.h.Quit();
    long long idle = 0;
    {
        plat::Form empty;
        empty.StartTimer(1, 100, [] {});
        p.h.Tick(5);
        const test::AllocationCount count;
        for (int i = 0; i < 100; ++i)
            p.h.Tick();
        idle = count.Made();
    }
    st.counters["allocs_per_tick"] =
        ticks ? static_cast<double>(allocations) / ticks - static_cast<double>(idle) / 100 : 0;
    st.counters["desktop_allocs_per_tick"] = static_cast<double>(idle) / 100;
}

} // namespace

BENCHMARK(BM_RenderVisFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PollTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderLineScrollingUnchanged);
BENCHMARK(BM_RenderSmoothUnchanged);
BENCHMARK(BM_RenderLineScrollingWordTimedUnchanged);
BENCHMARK(BM_HostPositionQuery);
BENCHMARK(BM_RenderSmoothUnchanged)
    ->Name("BM_RenderSmoothUnchanged_MillionCalls")
    ->Iterations(1'000'000);
BENCHMARK_MAIN();
