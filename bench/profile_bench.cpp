// Reading the keys of one settings set from a sets file, as applying a set
// does (every user setting a set carries, then FullScreen, VisWidth and
// VisHeight): in one run over the file, beside one call per key, which reads
// and splits the whole file each time; a small file and a 50 MB one, so that
// one run gives the ratios.
//
//   bench_profile_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/profile.h"
#include "settings/user_settings.h"
#include "support/test_files.h"

namespace {

std::string smallFile, largeFile; // the files' paths, set by main
const std::string kChosen = "Chosen";

// Sets of the usual size, with the chosen one last, up to about bytes.
std::string SetsFile(std::size_t bytes) {
    std::string set;
    for (const cantix::UserSetting& s : cantix::UserSettings())
        set += std::string(s.Key()) + "=" + s.DefaultText() + "\r\n";
    set += "FullScreen=0\r\nVisWidth=325\r\nVisHeight=261\r\n";
    std::string file;
    for (int i = 0; file.size() + set.size() < bytes; ++i)
        file += "[Set" + std::to_string(i) + "]\r\n" + set;
    return file + "[" + kChosen + "]\r\n" + set;
}

std::vector<std::string> SetKeys() {
    std::vector<std::string> keys;
    for (const cantix::UserSetting& s : cantix::UserSettings())
        keys.emplace_back(s.Key());
    for (const char* k : {"FullScreen", "VisWidth", "VisHeight"})
        keys.emplace_back(k);
    return keys;
}

const std::string& FileOf(const benchmark::State& state) {
    return state.range(0) ? largeFile : smallFile;
}

void BM_ApplySet_OneRun(benchmark::State& state) {
    const std::vector<std::string> keys = SetKeys();
    for (auto _ : state) {
        plat::ProfileFile file(FileOf(state));
        long long sum = 0;
        for (const std::string& key : keys)
            sum += file.ReadInt(kChosen, key, 0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ApplySet_OneRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ApplySet_CallPerKey(benchmark::State& state) {
    const std::vector<std::string> keys = SetKeys();
    for (auto _ : state) {
        long long sum = 0;
        for (const std::string& key : keys)
            sum += plat::ProfileReadInt(kChosen, key, 0, FileOf(state));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ApplySet_CallPerKey)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        // A scratch folder of a simulated desktop holds the sets files.
        const test::TestFiles files;
        smallFile = files.Path("Small.set");
        largeFile = files.Path("Large.set");
        files.Write("Small.set", SetsFile(4'000));
        files.Write("Large.set", SetsFile(50'000'000));
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
