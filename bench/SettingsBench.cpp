#include <benchmark/benchmark.h>

#include <fstream>

#include "GuideBuilder.h"
#include "settings/Settings.h"

namespace {

using namespace lorikeet;

// A settings file with 50,000 sections in front of two lists whose Total asks
// for every key up to 32767: each key lookup must not walk all sections.
void BM_LoadSettingsManySections(benchmark::State& state) {
    test::TempDir dir;
    const auto path = dir / "LKT.INI";
    {
        std::ofstream f(path, std::ios::binary);
        for (int i = 0; i < 50000; ++i) f << "[x" << i % 7 << "]\n";
        f << "[General]\nKeepAllOpen=1\n[FileFonts]\nTotal=99999\nSet777=/g.ng,\n[OpenFiles]\nTotal=99999\n";
    }
    for (auto _ : state) {
        Settings s;
        LoadSettings(s, path, "/");
        benchmark::DoNotOptimize(s.FileFonts.size());
    }
}
BENCHMARK(BM_LoadSettingsManySections)->Unit(benchmark::kMillisecond);

}  // namespace
