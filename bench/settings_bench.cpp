// A setting changed as the dialog changes it, and the viewer following: the
// normal text's size steps between two values (the line height follows it),
// the viewer applies the settings and repaints the lyric, at the smallest
// window's text area.
#include <benchmark/benchmark.h>

#include <string>

#include "lyric/lyric.h"
#include "settings/config_form.h"
#include "support/harness.h"

namespace {

void BM_SettingsChangeApplied(benchmark::State& st) {
    test::Harness h;
    h.WriteFile(test::Harness::IniPath,
                "[Cantorama]\r\nShowLyric=1\r\nMode=1\r\nAdjustLineH=1\r\n");
    h.Init();
    for (int i = 0; i < 200; ++i)
        h.S().CurrentLyric.Lines.Add(cantix::TimeKey(i * 3000) + "Line " + std::to_string(i) +
                                     " of a lyric with a few more words");
    h.Viewer().SetDisplayMode(cantix::dmLyric);
    h.S().CurrentLine = 100;
    int size = 10;
    for (auto _ : st) {
        size = size == 10 ? 12 : 10;
        h.Config().SpinEdit1.SetValue(size);
        h.Viewer().ApplySettings();
        h.Viewer().RepaintView();
    }
    st.counters["line_height"] = h.Settings().LineHeight();
}

} // namespace

BENCHMARK(BM_SettingsChangeApplied)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
