// Reading lyric files and the position search on their lines, each beside the
// way the plug-in first did it (whole entries in the platform string list,
// sorted by collation keys of the whole entries), so that one run gives the
// ratios. Memory is counted by a counting allocator: "held" is what the
// list keeps after the read, "peak" the most that was live during it, both
// in bytes per line or per byte of the file.
//
//   bench_lyric_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "platform/files.h"
#include "platform/sim/desktop.h"
#include "platform/text_file.h"
#include "support/string_list.h"

// --- counting allocator ---------------------------------------------------------

namespace {
std::atomic<long long> gLive{0};
std::atomic<long long> gPeak{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
    void* p = std::malloc(size + kHeader);
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = size;
    const long long live = gLive += static_cast<long long>(size);
    long long peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char*>(p) + kHeader;
}

void Release(void* p) noexcept {
    if (!p) return;
    void* base = static_cast<char*>(p) - kHeader;
    gLive -= static_cast<long long>(*static_cast<std::size_t*>(base));
    std::free(base);
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

namespace {

const std::string kPath = "C:\\Lyrics\\Band - Song.lrc";

// --- inputs ---------------------------------------------------------------------

// A lyric as the editor writes it: the header, then lines of about 46 bytes
// at times spread over the 99 minutes a tag can express, out of order; every
// tenth line repeats the one before it in capitals and is held once.
std::string LyricBytes(int lines) {
    std::string bytes = "[ar:Band]\r\n[ti:Song]\r\n[la:uk]\r\n[by:bench]\r\n\r\n";
    std::mt19937 rng(1);
    std::string tag;
    for (int i = 0; i < lines; ++i) {
        if (i % 10 == 9) {
            bytes += tag + "LINE " + std::to_string(i - 1) + " OF THE WORDS SUNG\r\n";
            continue;
        }
        tag = cantix::FormatTimeTag(static_cast<int>(rng() % 5'999'000));
        bytes += tag + "line " + std::to_string(i) + " of the words sung\r\n";
    }
    return bytes;
}

// One line of tags followed by a long text: the shape that made every tag
// copy the text.
std::string ManyTagsBytes(int tags, std::size_t textBytes) {
    std::string bytes;
    for (int i = 0; i < tags; ++i)
        bytes += cantix::FormatTimeTag((i * 7919 % tags) * 1000 % 5'999'000);
    while (bytes.size() < tags * 7u + textBytes)
        bytes += "and the words go on ";
    return bytes + "\r\n";
}

// The same lines as LyricBytes in the form other programs write: fraction
// tags, line feeds alone, a UTF-8 accent in every line.
std::string ExtendedBytes(int lines) {
    std::string bytes = "[ar:Band]\n[ti:Song]\n[offset:+100]\n";
    std::mt19937 rng(1);
    char tag[32];
    for (int i = 0; i < lines; ++i) {
        const int ms = static_cast<int>(rng() % 5'999'000);
        std::snprintf(tag, sizeof tag, "[%02d:%02d.%02d]", ms / 60000, ms / 1000 % 60,
                      ms / 10 % 100);
        bytes += std::string(tag) + "l\xC3\xAFne " + std::to_string(i) + " of the words sung\n";
    }
    return bytes;
}

// Lyrics as published today, against ExtendedBytes in one run: every line is
// followed by a translation under the same time, and the lines carry a word
// tag per word (the same number of lines, so the ratio tells the cost of the
// companions and the word times).
std::string CompanionWordBytes(int lines) {
    std::string bytes = "[ar:Band]\n[ti:Song]\n[offset:+100]\n";
    std::mt19937 rng(1);
    char tag[32];
    const auto format = [&](char open, char close, int ms) {
        std::snprintf(tag, sizeof tag, "%c%02d:%02d.%02d%c", open, ms / 60000, ms / 1000 % 60,
                      ms / 10 % 100, close);
        return std::string(tag);
    };
    for (int i = 0; i < lines; i += 2) {
        const int ms = static_cast<int>(rng() % 5'999'000);
        bytes += format('[', ']', ms) + format('<', '>', ms) + "l\xC3\xAFne " +
                 format('<', '>', ms + 300) + std::to_string(i) + " " + format('<', '>', ms + 600) +
                 "of the words sung\n";
        bytes += format('[', ']', ms) + "die Zeile " + std::to_string(i) + " der Worte\n";
    }
    return bytes;
}

// A lyric as people's files are: lines in time order a few seconds apart
// (fraction tags, CR LF ends), every tenth line followed by its translation
// under the same tag (the one tie real files have: two lines on one time),
// every twentieth a chorus line that carries a second tag for its repeat half
// a minute later. Long files spread the same shape over the 999 minutes a
// tag can hold, so their lines come closer together but never share a key
// otherwise.
std::string RealisticBytes(int lines) {
    std::string bytes = "[ar:Band]\r\n[ti:Song]\r\n[by:bench]\r\n";
    constexpr long long span = 999LL * 60'000;
    const long long step = std::min<long long>(3'000, span / (lines + 1));
    std::mt19937 rng(7);
    char tag[40];
    const auto format = [&tag](long long ms) {
        std::snprintf(tag, sizeof tag, "[%02lld:%02lld.%02lld]", ms / 60000, ms / 1000 % 60,
                      ms / 10 % 100);
        return std::string(tag);
    };
    long long ms = 0;
    for (int i = 0; i < lines; ++i) {
        // Each step a whole number of hundredths, so that no two lines meet.
        ms += step / 2 + static_cast<long long>(rng() % static_cast<unsigned>(step)) / 10 * 10 + 10;
        ms = std::min(ms, span - 40'000);
        std::string tags = format(ms);
        if (i % 20 == 7) tags += format(ms + 30'000 + 5);
        bytes += tags + "line " + std::to_string(i) + " of the words sung\r\n";
        if (i % 10 == 3 && i + 1 < lines) {
            bytes += format(ms) + "the same line in another language\r\n";
            ++i;
        }
    }
    return bytes;
}

// The reader as it first was: one whole entry per tag, sorted by collation
// keys of the whole entries.
void ReadCollated(std::string_view bytes, test::StringList& list) {
    list.Clear();
    list.SetSorted(true);
    std::vector<std::string> entries;
    for (std::string_view line : plat::SplitTextLines(bytes))
        if (line.size() > 1 && line[0] == '[' && line[1] != 'a' && line[1] != 'b' &&
            line[1] != 'l' && line[1] != 't')
            cantix::ParseTimedLine(line, entries);
    list.AddSortedBatch(std::move(entries));
}

void SetMemoryCounters(benchmark::State& state, long long before, int lines,
                       std::size_t fileBytes) {
    const double held = static_cast<double>(gLive.load() - before);
    state.counters["held_B_per_line"] = lines ? held / lines : 0;
    state.counters["held_B_per_file_B"] = held / static_cast<double>(fileBytes);
    state.counters["peak_B_per_file_B"] =
        static_cast<double>(gPeak.load() - before) / static_cast<double>(fileBytes);
    state.counters["file_B_per_line"] = lines ? static_cast<double>(fileBytes) / lines : 0;
    state.counters["lines"] = lines;
}

// Reads bytes once more into a fresh lyric and records what it holds.
void CountMemory(benchmark::State& state, const std::string& bytes) {
    cantix::TLyric fresh;
    const long long before = gLive.load();
    gPeak = before;
    cantix::ParseLyricText(bytes, fresh);
    SetMemoryCounters(state, before, fresh.Lines.Count(), bytes.size());
}

void CountMemoryCollated(benchmark::State& state, const std::string& bytes) {
    test::StringList fresh;
    const long long before = gLive.load();
    gPeak = before;
    ReadCollated(bytes, fresh);
    SetMemoryCounters(state, before, fresh.Count(), bytes.size());
}

// --- reading ---------------------------------------------------------------------

// Times reading bytes, then counts the memory of one more read.
void TimeRead(benchmark::State& state, const std::string& bytes) {
    cantix::TLyric lyric;
    for (auto _ : state) {
        cantix::ParseLyricText(bytes, lyric);
        benchmark::DoNotOptimize(lyric.Lines.Count());
    }
    lyric.Lines.Clear();
    CountMemory(state, bytes);
}

void BM_Read(benchmark::State& state) {
    TimeRead(state, LyricBytes(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Read)->Arg(5000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Time per line of realistic files, at 10,000 and 1,000,000 lines: the
// reading stays linear when the input is what real files hold.
// Times reading bytes with the extended rules on; returns the lines read.
int TimeExtendedRead(benchmark::State& state, const std::string& bytes) {
    cantix::TLyric lyric;
    for (auto _ : state) {
        cantix::ParseLyricText(bytes, lyric, cantix::LyricOptions{true});
        benchmark::DoNotOptimize(lyric.Lines.Count());
    }
    state.counters["lines"] = lyric.Lines.Count();
    return lyric.Lines.Count();
}

void BM_ReadRealistic(benchmark::State& state) {
    const int lines = TimeExtendedRead(state, RealisticBytes(static_cast<int>(state.range(0))));
    state.counters["ns_per_line"] = benchmark::Counter(
        static_cast<double>(lines),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadRealistic)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_Read_Collated(benchmark::State& state) {
    const std::string bytes = LyricBytes(static_cast<int>(state.range(0)));
    test::StringList list;
    for (auto _ : state) {
        ReadCollated(bytes, list);
        benchmark::DoNotOptimize(list.Count());
    }
    list.Clear();
    CountMemoryCollated(state, bytes);
}
BENCHMARK(BM_Read_Collated)->Arg(5000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ReadLyricFile(benchmark::State& state) {
    cantix::TLyric lyric;
    lyric.FileName = kPath;
    for (auto _ : state) {
        cantix::ReadLyricFile(lyric);
        benchmark::DoNotOptimize(lyric.Lines.Count());
    }
    state.counters["lines"] = lyric.Lines.Count();
}
BENCHMARK(BM_ReadLyricFile)->Unit(benchmark::kMillisecond);

// Extended reading of the other programs' form (the classic rules are tried
// first and find nothing) against the classic reading of the classic form.
void BM_ReadExtended(benchmark::State& state) {
    TimeExtendedRead(state, ExtendedBytes(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReadExtended)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ReadCompanionsAndWordTags(benchmark::State& state) {
    const std::string bytes = CompanionWordBytes(static_cast<int>(state.range(0)));
    cantix::TLyric lyric;
    for (auto _ : state) {
        cantix::ParseLyricText(bytes, lyric, cantix::LyricOptions{true});
        benchmark::DoNotOptimize(lyric.Lines.Count());
    }
    state.counters["lines"] = lyric.Lines.Count();
    state.counters["companions"] = cantix::CompanionCount(lyric.Lines);
}
BENCHMARK(BM_ReadCompanionsAndWordTags)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ReadClassicWithExtendedOn(benchmark::State& state) {
    TimeExtendedRead(state, LyricBytes(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReadClassicWithExtendedOn)->Arg(100'000)->Unit(benchmark::kMillisecond);

// --- hostile shapes: memory ------------------------------------------------------

void BM_ManyTags(benchmark::State& state) {
    TimeRead(state, ManyTagsBytes(static_cast<int>(state.range(0)), 100'000));
}
BENCHMARK(BM_ManyTags)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// The first way holds tags x (text + its key): 500 tags already take 150 MB,
// so 5,000 (1.5 GB) are left out.
void BM_ManyTags_Collated(benchmark::State& state) {
    const std::string bytes = ManyTagsBytes(static_cast<int>(state.range(0)), 100'000);
    for (auto _ : state) {
        test::StringList list;
        ReadCollated(bytes, list);
        benchmark::DoNotOptimize(list.Count());
    }
    CountMemoryCollated(state, bytes);
}
BENCHMARK(BM_ManyTags_Collated)->Arg(500)->Iterations(3)->Unit(benchmark::kMillisecond);

// 50 MB of ordinary lines: time and memory stay linear in the file's size.
void BM_Read50MB(benchmark::State& state) {
    TimeRead(state, LyricBytes(50'000'000 / 46));
}
BENCHMARK(BM_Read50MB)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_Read50MB_Collated(benchmark::State& state) {
    const std::string bytes = LyricBytes(50'000'000 / 46);
    for (auto _ : state) {
        test::StringList list;
        ReadCollated(bytes, list);
        benchmark::DoNotOptimize(list.Count());
    }
    CountMemoryCollated(state, bytes);
}
BENCHMARK(BM_Read50MB_Collated)->Iterations(2)->Unit(benchmark::kMillisecond);

// --- the position search ---------------------------------------------------------

// Positions stepping through the song as Render calls would, spread over the
// whole length so that caches do not flatter.
std::vector<int> Positions() {
    std::vector<int> positions;
    for (int i = 0; i < 1024; ++i)
        positions.push_back(static_cast<int>((i * 5821L) % 5950000));
    return positions;
}

void BM_LineIndexAt(benchmark::State& state) {
    cantix::TLyric lyric;
    cantix::ParseLyricText(LyricBytes(static_cast<int>(state.range(0))), lyric);
    const std::vector<int> positions = Positions();
    std::size_t next = 0;
    const long long allocations = gLive.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cantix::LineIndexAt(lyric.Lines, positions[next]));
        next = (next + 1) & 1023;
    }
    state.counters["live_B_change"] = static_cast<double>(gLive.load() - allocations);
}
BENCHMARK(BM_LineIndexAt)->Arg(5000)->Arg(100'000);

void BM_LineIndexAt_Collated(benchmark::State& state) {
    test::StringList list;
    ReadCollated(LyricBytes(static_cast<int>(state.range(0))), list);
    const std::vector<int> positions = Positions();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.InsertionPoint(cantix::TimeKey(positions[next])));
        next = (next + 1) & 1023;
    }
}
BENCHMARK(BM_LineIndexAt_Collated)->Arg(5000)->Arg(100'000);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // A simulated desktop over a temporary root holds the lyric file.
    std::string root = (std::filesystem::temp_directory_path() / "cantix-bench-XXXXXX").string();
    if (!mkdtemp(root.data())) return 1;
    {
        plat::sim::Desktop desktop{std::filesystem::path(root)};
        std::filesystem::create_directories(desktop.MapPath("C:\\Lyrics"));
        plat::WriteFileAtomic(kPath, LyricBytes(100'000));
        benchmark::RunSpecifiedBenchmarks();
    }
    std::filesystem::remove_all(root);
    benchmark::Shutdown();
    return 0;
}
