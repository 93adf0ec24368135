/*
 * Times the name index: built from a folder of guides with an empty cache, built again from a
 * saved cache, asked for ranked matches, and used through the lookup command. The builds and the
 * command share one folder, written on first use and before the timed loops. The ranking makes its
 * names in memory and touches no guide file.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "cli/Cli.h"
#include "index/IndexBuild.h"
#include "index/NameCache.h"
#include "index/NameIndex.h"

namespace {

using namespace lorikeet;

// 1,000 generated guides of 100 names each (a menu, a short entry of 100
// lines leading to long entries), written once per process.
struct NamedGuides {
    NamedGuides() {
        for (int i = 0; i < 1000; ++i) {
            test::GuideBuilder b;
            b.Title("Guide " + std::to_string(i));
            b.Menu("Functions", {{"All functions", test::Target::To(1)}});
            std::vector<test::ShortLine> lines;
            for (int k = 0; k < 100; ++k)
                lines.push_back({"FN" + std::to_string(i) + "_" + std::to_string(k) + "()   Does thing " +
                                     std::to_string(k),
                                 test::Target::To(2 + k)});
            b.ShortEntry(lines);
            for (int k = 0; k < 100; ++k) b.LongEntry({"Text of function " + std::to_string(k), "Another line"});
            b.WriteTo(dir / ("g" + std::to_string(i) + ".ng"));
        }
    }
    test::TempDir dir;
};

const NamedGuides& Guides() {
    static const NamedGuides g;
    return g;
}

void BM_IndexBuild1000GuidesCold(benchmark::State& state) {
    const std::vector<std::string> roots{Guides().dir.path().string()};
    for (auto _ : state) {
        // Made inside the loop, as a cache kept from the iteration before would spare the reading
        // that is measured here.
        NameCache cache;
        const IndexBuildResult built = BuildNames(roots, &cache);
        const NameIndex index = MakeNameIndex(built);
        if (index.GuideCount() != 1000) state.SkipWithError("not every guide was indexed");
        benchmark::DoNotOptimize(index.NameCount());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_IndexBuild1000GuidesCold)->Unit(benchmark::kMillisecond)->UseRealTime();

// A later start: the cache file read, every guide still as it was.
void BM_IndexBuild1000GuidesFromCache(benchmark::State& state) {
    const std::vector<std::string> roots{Guides().dir.path().string()};
    const std::filesystem::path file = Guides().dir / "cache" / "names.cache";
    {
        // This cache ends with its block, so the timed loop can get the names only through the
        // file. The block runs untimed.
        NameCache cache;
        BuildNames(roots, &cache);
        cache.Save(file);
    }
    for (auto _ : state) {
        NameCache cache;
        cache.Load(file);
        const IndexBuildResult built = BuildNames(roots, &cache);
        // Even one guide read again would mix the two cases, so the count must be exactly 0.
        if (built.Read != 0) state.SkipWithError("the cache was not used");
        const NameIndex index = MakeNameIndex(built);
        benchmark::DoNotOptimize(index.NameCount());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_IndexBuild1000GuidesFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// Go To's list for one key over 100,000 names: each query a step of typing.
void BM_GoToRankPerKey100000Names(benchmark::State& state) {
    NameIndex index;
    // The fixed seed gives the same names in every run of one build, which keeps the times
    // comparable.
    std::mt19937 random(7);
    const char* words[] = {"Window", "Print", "String", "Array", "File", "Memory", "Screen", "Key", "Mouse", "Date"};
    for (int g = 0; g < 100; ++g) {
        GuideNames names;
        names.Title = "Guide " + std::to_string(g);
        for (int k = 0; k < 1000; ++k) {
            const std::string name = "FT_" + std::string(words[random() % 10]) + std::string(words[random() % 10]) +
                                     std::to_string(k) + "()";
            names.Names.push_back({k + 1, name + "   " + words[random() % 10] + " and " + words[random() % 10]});
        }
        index.Add("/g/" + std::to_string(g) + ".ng", names);
    }
    index.Finish();
    // Lower case against names such as FT_WindowPrint5(). The last query has a z, which no name
    // contains. The loop goes round all nine, so the reported time is their mean.
    const std::vector<std::string> typing{"f", "ft", "ft_", "ft_w", "ft_wi", "ft_win", "ft_wind", "ft_windowp", "xyz"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.Rank(typing[i++ % typing.size()], 50));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GoToRankPerKey100000Names)->Unit(benchmark::kMillisecond);

// lorikeet-cli lookup end to end over the folder of 1,000 guides.
void BM_LookupCommand1000Guides(benchmark::State& state) {
    const std::string root = Guides().dir.path().string();
    for (auto _ : state) {
        std::ostringstream out, err;
        // Guide 500 has FN500_5() and also FN500_50() to FN500_59(), which begin alike.
        const int code = RunCli({"lookup", "fn500_5", root}, out, err);
        if (code != 0) state.SkipWithError("nothing found");
        benchmark::DoNotOptimize(out.str());
    }
}
BENCHMARK(BM_LookupCommand1000Guides)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
