#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "SampleGuides.h"
#include "cli/Cli.h"
#include "guide/EntryWalk.h"
#include "guide/GuideFile.h"

namespace {

using namespace lorikeet;

// A generated guide written once per process.
struct BenchGuide {
    BenchGuide(int entries, int lines, const char* name) : path((dir / name).string()) {
        test::LargeGuide(entries, lines).WriteTo(path);
    }
    test::TempDir dir;
    std::string path;
};

const BenchGuide& LargeGuideFile() {
    static const BenchGuide g(5000, 24, "large.ng");
    return g;
}

const BenchGuide& OneMegabyteGuide() {
    static const BenchGuide g(400, 24, "1mb.ng");
    return g;
}

// Every entry of a guide of several MB loaded through GoToEntry; bytes/s is
// guide bytes loaded (the whole file once per iteration).
void BM_LoadEveryEntry(benchmark::State& state) {
    GuideFile guide;
    guide.Prepare();
    ErrorCode error = 1;
    guide.Open(LargeGuideFile().path, error);
    if (error != 0) {
        state.SkipWithError("open failed");
        return;
    }
    const std::vector<std::int32_t> entries = ReachableEntries(guide);
    for (auto _ : state) {
        for (std::int32_t offset : entries) guide.GoToEntry(offset);
        benchmark::DoNotOptimize(guide.LineCount);
    }
    state.counters["entries"] = static_cast<double>(entries.size());
    state.counters["file_MB"] = guide.FileSize / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * guide.FileSize);
}
BENCHMARK(BM_LoadEveryEntry)->Unit(benchmark::kMillisecond);

// lorikeet-cli dump of a 1 MB guide, output into memory.
void BM_DumpOneMegabyte(benchmark::State& state) {
    const std::vector<std::string> args = {"dump", OneMegabyteGuide().path};
    std::size_t size = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        RunCli(args, out, err);
        size = out.str().size();
    }
    state.counters["json_MB"] = static_cast<double>(size) / 1e6;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(OneMegabyteGuide().path)) / 1e6;
}
BENCHMARK(BM_DumpOneMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace
