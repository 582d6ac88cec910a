// The lyric painter at the smallest window's text area and at a full-screen
// one, with 30-point fonts, on the simulation backend, beside the
// straightforward composition it must match pixel for pixel (a fresh frame,
// every band filled and drawn in turn), so that the two read as a ratio from
// one run. Glyphs are rendered once per font and size: the steady state must
// not render any again. A lyric whose current line is 10 MB long shows what
// one long line costs a repaint: the painter draws only what can be seen of
// it, the straightforward composition measures and draws it whole, as every
// repaint once did.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "lyric/lyric.h"
#include "platform/text.h"
#include "support/harness.h"
#include "support/reference_painter.h"
#include "viewer/lyric_layout.h"

namespace {

void PaintAt(benchmark::State& st, int areaWidth, int areaHeight, bool reference) {
    test::Harness h;
    h.WriteFile(
        test::Harness::IniPath,
        "[Cantorama]\r\nFont1Size=30\r\nFont2Size=30\r\nFont1Name=Arial\r\nFont2Name=Arial\r\n"
        "LineHeight=70\r\nMode=2\r\n");
    h.Init();
    for (int i = 0; i < 200; ++i)
        h.S().CurrentLyric.Lines.Add(cantix::TimeKey(i * 3000) + "Line " + std::to_string(i) +
                                     " of a lyric with a few more words");
    h.Viewer().SetBounds(0, 0, areaWidth + 36, areaHeight + 29);
    h.Viewer().LayoutChrome();
    h.Viewer().SetDisplayMode(cantix::dmLyric);
    auto& engine = plat::TextEngine::Shared();
    int line = 0;
    // One paint of every line the loop will show, so the loop measures the
    // steady state.
    for (int i = 0; i < 200; ++i) {
        h.S().CurrentLine = i;
        h.Viewer().PaintLyric();
    }
    const auto glyphs = engine.CachedGlyphs();
    for (auto _ : st) {
        h.S().CurrentLine = line;
        h.S().ScrollOffset = line % 70;
        if (reference)
            benchmark::DoNotOptimize(test::ReferenceLyricPicture(h));
        else
            h.Viewer().PaintLyric();
        line = (line + 1) % 200;
    }
    st.counters["new_glyphs"] = static_cast<double>(engine.CachedGlyphs() - glyphs);
    st.counters["fonts"] = static_cast<double>(engine.CachedFonts());
}

void BM_PaintLyric_275x116(benchmark::State& st) {
    PaintAt(st, 239, 87, false);
}
void BM_PaintLyric_1920x1080(benchmark::State& st) {
    PaintAt(st, 1920, 1080, false);
}
void BM_ReferenceComposition_275x116(benchmark::State& st) {
    PaintAt(st, 239, 87, true);
}
void BM_ReferenceComposition_1920x1080(benchmark::State& st) {
    PaintAt(st, 1920, 1080, true);
}

// The current line with word timing, its border mid-word, against the same
// lines without word tags; both read by the extended rules.
void PaintWords(benchmark::State& st, int areaWidth, int areaHeight, bool words) {
    test::Harness h;
    h.WriteFile(
        test::Harness::IniPath,
        "[Cantorama]\r\nFont1Size=30\r\nFont2Size=30\r\nFont1Name=Arial\r\nFont2Name=Arial\r\n"
        "LineHeight=70\r\nMode=1\r\n");
    h.Init();
    std::string text;
    for (int i = 0; i < 200; ++i) {
        const int s = i * 3;
        const auto tag = [](char open, char close, int sec, int hundredths) {
            char t[32];
            std::snprintf(t, sizeof t, "%c%02d:%02d.%02d%c", open, sec / 60, sec % 60, hundredths,
                          close);
            return std::string(t);
        };
        text += tag('[', ']', s, 0);
        text += words ? tag('<', '>', s, 0) + "Line " + tag('<', '>', s, 50) + std::to_string(i) +
                            " of a " + tag('<', '>', s + 1, 0) + "lyric with " +
                            tag('<', '>', s + 1, 50) + "a few more words\n"
                      : "Line " + std::to_string(i) + " of a lyric with a few more words\n";
    }
    cantix::ParseLyricText(text, h.S().CurrentLyric, cantix::LyricOptions{true});
    h.Viewer().SetBounds(0, 0, areaWidth + 36, areaHeight + 29);
    h.Viewer().LayoutChrome();
    h.Viewer().SetDisplayMode(cantix::dmLyric);
    const auto follow = [&](int line) {
        const int at = line * 3000 + 700 + line % 100; // mid-word, a new border each time
        h.Viewer().FollowLyric(cantix::TLyricLayout::Timing(h.S().CurrentLyric.Lines, at, 70,
                                                            [] { return 600'000LL; }));
    };
    for (int i = 0; i < 200; ++i) {
        follow(i);
        h.Viewer().PaintLyric();
    }
    int line = 0;
    for (auto _ : st) {
        follow(line);
        h.Viewer().PaintLyric();
        line = (line + 1) % 200;
    }
}
void BM_PaintWordTimed_275x116(benchmark::State& st) {
    PaintWords(st, 239, 87, true);
}
void BM_PaintNotWordTimed_275x116(benchmark::State& st) {
    PaintWords(st, 239, 87, false);
}
void BM_PaintWordTimed_1920x1080(benchmark::State& st) {
    PaintWords(st, 1920, 1080, true);
}
void BM_PaintNotWordTimed_1920x1080(benchmark::State& st) {
    PaintWords(st, 1920, 1080, false);
}

// Lines before and after a centred 10 MB line, which is current.
void PaintLongLine(benchmark::State& st, bool reference) {
    test::Harness h;
    h.WriteFile(test::Harness::IniPath, "[Cantorama]\r\nMode=2\r\n");
    h.Init();
    std::string longLine;
    longLine.reserve(10'000'000);
    for (int i = 0; longLine.size() < 10'000'000; ++i)
        longLine += "word " + std::to_string(i % 1000) + " ";
    h.S().CurrentLyric.Lines.Add(cantix::TimeKey(0) + "The line before");
    h.S().CurrentLyric.Lines.Add(cantix::TimeKey(3000) + longLine);
    h.S().CurrentLyric.Lines.Add(cantix::TimeKey(6000) + "The line after");
    h.Viewer().LayoutChrome();
    h.Viewer().SetDisplayMode(cantix::dmLyric);
    h.S().CurrentLine = 1;
    h.Viewer().PaintLyric(); // the one measurement of the long line
    int offset = 0;
    for (auto _ : st) {
        h.S().ScrollOffset = offset;
        if (reference)
            benchmark::DoNotOptimize(test::ReferenceLyricPicture(h));
        else
            h.Viewer().PaintLyric();
        offset = (offset + 1) % 20;
    }
}

void BM_PaintLyric_10MBLine_275x116(benchmark::State& st) {
    PaintLongLine(st, false);
}
void BM_ReferenceComposition_10MBLine_275x116(benchmark::State& st) {
    PaintLongLine(st, true);
}

} // namespace

BENCHMARK(BM_PaintLyric_10MBLine_275x116)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceComposition_10MBLine_275x116)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintLyric_275x116)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintLyric_1920x1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceComposition_275x116)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceComposition_1920x1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintWordTimed_275x116)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintNotWordTimed_275x116)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintWordTimed_1920x1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintNotWordTimed_1920x1080)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
