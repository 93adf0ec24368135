#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "home/GuideDirectoryList.h"
#include "home/GuideDirectoryScan.h"

namespace {

using namespace lorikeet;

// 1,000 builder-written guides in one folder, written once per process.
struct GuideFolder {
    GuideFolder() {
        for (int i = 0; i < 1000; ++i) {
            test::GuideBuilder b;
            b.Title("Guide number " + std::to_string(i));
            b.Menu("Menu", {{"Item", test::Target::To(1)}});
            b.LongEntry({"A line of text", "Another line"});
            b.WriteTo(dir / ("guide" + std::to_string(i) + ".ng"));
        }
    }
    test::TempDir dir;
};

const GuideFolder& Folder() {
    static const GuideFolder f;
    return f;
}

// The directory window's work from start to a full list: the scan on its
// worker, each batch merged into the rows as the window would.
void BM_ListGuideDirectory1000(benchmark::State& state) {
    const std::string root = Folder().dir.path().string();
    for (auto _ : state) {
        GuideDirectoryList list;
        std::mutex mutex;
        GuideDirectoryScan scan;
        scan.Start(
            root,
            [&](std::vector<GuideListing>&& batch) {
                std::lock_guard lock(mutex);
                list.Add(std::move(batch));
            },
            nullptr);
        scan.Wait();
        if (list.TotalCount() != 1000) state.SkipWithError("not every guide was listed");
        benchmark::DoNotOptimize(list.size());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ListGuideDirectory1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One key typed into the filter of 1,000 rows.
void BM_FilterGuideDirectory1000(benchmark::State& state) {
    GuideDirectoryList list;
    std::vector<GuideListing> all;
    ScanGuideDirectory(Folder().dir.path().string(), {}, [&](GuideListing&& g) { all.push_back(std::move(g)); });
    list.Add(std::move(all));
    const char* filters[] = {"n", "nu", "num 9", "number 99"};
    std::size_t k = 0;
    for (auto _ : state) {
        list.SetFilter(filters[k++ % 4]);
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_FilterGuideDirectory1000)->Unit(benchmark::kMicrosecond);

}  // namespace
