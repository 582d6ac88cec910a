// Reading a 5,000-line lyric file, and the position search on its lines.
//
//   bench_lyric_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "platform/files.h"
#include "platform/sim/desktop.h"
#include "platform/string_list.h"

namespace {

constexpr int kLines = 5000;
const std::string kPath = "C:\\Lyrics\\Band - Song.lrc";

// A lyric as the editor writes it: the header, then one tagged line per
// 1.19 s, so that the 5,000 lines fill the 99 minutes a tag can express.
std::string LyricBytes() {
    cantix::LyricFileContent content{"Band", "Song", "uk", "bench", {}};
    for (int i = 0; i < kLines; ++i)
        content.Memo.push_back(cantix::FormatTimeTag(i * 1190) + "Line " + std::to_string(i) +
                               " of the words that are sung");
    return cantix::LyricFileBytes(content);
}

void BM_ReadLyricFile(benchmark::State& state) {
    cantix::TLyric lyric;
    lyric.FileName = kPath;
    for (auto _ : state) {
        cantix::ReadLyricFile(lyric);
        benchmark::DoNotOptimize(lyric.Lines.Count());
    }
    state.counters["lines"] = lyric.Lines.Count();
}
BENCHMARK(BM_ReadLyricFile);

void BM_ParseLyricText(benchmark::State& state) {
    const std::string bytes = LyricBytes();
    cantix::TLyric lyric;
    for (auto _ : state) {
        cantix::ParseLyricText(bytes, lyric);
        benchmark::DoNotOptimize(lyric.Lines.Count());
    }
}
BENCHMARK(BM_ParseLyricText);

void BM_LineIndexAt(benchmark::State& state) {
    const std::string bytes = LyricBytes();
    cantix::TLyric lyric;
    cantix::ParseLyricText(bytes, lyric);
    // Positions stepping through the song as Render calls would, 10 ms apart
    // but spread over the whole length so that caches do not flatter.
    std::vector<int> positions;
    for (int i = 0; i < 1024; ++i)
        positions.push_back(static_cast<int>((i * 5821L) % 5950000));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cantix::LineIndexAt(lyric.Lines, positions[next]));
        next = (next + 1) & 1023;
    }
}
BENCHMARK(BM_LineIndexAt);

// Building the sorted list of a file's entries one by one against one sort.
std::vector<std::string> Entries(int count) {
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(cantix::TimeKey((i * 7919) % count * 1000) + "Line " + std::to_string(i));
    return entries;
}

void BM_SortedAddOneByOne(benchmark::State& state) {
    const std::vector<std::string> entries = Entries(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        plat::StringList list;
        list.SetSorted(true);
        for (const std::string& e : entries)
            list.Add(e);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_SortedAddOneByOne)->Arg(kLines)->Arg(4 * kLines);

void BM_SortedBatch(benchmark::State& state) {
    const std::vector<std::string> entries = Entries(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        plat::StringList list;
        list.SetSorted(true);
        list.AddSortedBatch(entries);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_SortedBatch)->Arg(kLines)->Arg(4 * kLines);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // A simulated desktop over a temporary root holds the lyric file.
    std::string root = (std::filesystem::temp_directory_path() / "cantix-bench-XXXXXX").string();
    if (!mkdtemp(root.data())) return 1;
    int rc = 0;
    {
        plat::sim::Desktop desktop{std::filesystem::path(root)};
        std::filesystem::create_directories(desktop.MapPath("C:\\Lyrics"));
        plat::WriteFileAtomic(kPath, LyricBytes());
        benchmark::RunSpecifiedBenchmarks();
    }
    std::filesystem::remove_all(root);
    benchmark::Shutdown();
    return rc;
}
