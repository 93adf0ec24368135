#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "SampleGuides.h"
#include "cli/Cli.h"
#include "guide/EntrySequence.h"
#include "guide/GuideFile.h"
#include "search/GuideScan.h"
#include "search/LiteralFilter.h"
#include "search/TextMatcher.h"

namespace {

using namespace lorikeet;

// The 14 MB generated guide of the load benchmark, written once per process.
struct SearchGuide {
    SearchGuide() : path((dir / "large.ng").string()) {
        test::LargeGuide(5000, 24).WriteTo(path);
        GuideFile guide;
        ErrorCode error = Error::None;
        guide.Open(path, error);
        size = guide.FileSize;
    }
    test::TempDir dir;
    std::string path;
    std::int64_t size = 0;
};

const SearchGuide& Guide() {
    static const SearchGuide g;
    return g;
}

// A 1.2 MB guide of 12,000 lines of about 12,000 characters each (space runs).
struct LongLineGuide {
    LongLineGuide() : path((dir / "long.ng").string()) {
        test::LongLineGuide(120, 100).WriteTo(path);
        size = static_cast<std::int64_t>(std::filesystem::file_size(path));
    }
    test::TempDir dir;
    std::string path;
    std::int64_t size = 0;
};

const LongLineGuide& LongGuide() {
    static const LongLineGuide g;
    return g;
}

// Every entry searched for a text, decoding included; bytes/s is guide bytes.
// "too complex" is 1 where the matcher gave up (how soon shows its bound).
void Search(benchmark::State& state, std::string_view pattern, MatchOptions options, bool longLines = false) {
    const std::string& path = longLines ? LongGuide().path : Guide().path;
    const std::int64_t size = longLines ? LongGuide().size : Guide().size;
    MatchError error;
    std::optional<TextMatcher> matcher = TextMatcher::Compile(pattern, options, error);
    if (!matcher) {
        state.SkipWithError(error.Message.c_str());
        return;
    }
    const Utf8LineDecoder decoder;
    const std::optional<LiteralFilter> filter = LiteralFilter::For(*matcher, decoder.Page());
    GuideScan scan;
    GuideScanResult result;
    for (auto _ : state) {
        TextMatcher fresh = *matcher;  // an allowance of its own, as every search has
        result = scan.Run(path, fresh, filter ? &*filter : nullptr, decoder, nullptr);
        benchmark::DoNotOptimize(result.Hits);
    }
    state.counters["too complex"] = result.TooComplex ? 1 : 0;
    state.counters["entries"] = static_cast<double>(result.Entries);
    state.counters["hits"] = static_cast<double>(result.Hits);
    state.counters["jit"] = matcher->UsesJit() ? 1 : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * size);
}

void BM_SearchLiteralNowhere(benchmark::State& state) { Search(state, "Function_99999()", {true, false, false}); }
void BM_SearchLiteralRare(benchmark::State& state) { Search(state, "Function_4321()", {true, false, false}); }
void BM_SearchLiteralCaseless(benchmark::State& state) { Search(state, "function_4321()", {false, false, false}); }
void BM_SearchLiteralWholeWords(benchmark::State& state) { Search(state, "Line 7", {false, true, false}); }
void BM_SearchRegex(benchmark::State& state) { Search(state, "Function_43[0-9]+\\(", {true, false, true}); }
BENCHMARK(BM_SearchLiteralNowhere)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLiteralRare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLiteralCaseless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLiteralWholeWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchRegex)->Unit(benchmark::kMillisecond);

// Regular expressions over lines of 12,000 characters: ones that look a short
// way from each position, and ones whose work grows as the square of a line,
// which end at the bound.
void BM_SearchLongLinesShortReach(benchmark::State& state) { Search(state, "\\s{3}xyz", {true, false, true}, true); }
void BM_SearchLongLinesAtLineEnd(benchmark::State& state) { Search(state, "xyz$", {true, false, true}, true); }
void BM_SearchLongLinesTrailingBlanks(benchmark::State& state) { Search(state, "\\s+$", {true, false, true}, true); }
void BM_SearchLongLinesLookahead(benchmark::State& state) {
    Search(state, "(?=\\s*+[xyz])", {true, false, true}, true);
}
BENCHMARK(BM_SearchLongLinesShortReach)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLongLinesAtLineEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLongLinesTrailingBlanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLongLinesLookahead)->Unit(benchmark::kMillisecond);

// The file-order walk alone, lines made as GoToEntry makes them.
void BM_EntrySequence(benchmark::State& state) {
    GuideFile guide;
    ErrorCode error = Error::None;
    guide.Open(Guide().path, error);
    EntrySequence sequence;
    std::size_t entries = 0;
    for (auto _ : state) {
        sequence.Open(Guide().path, guide.FirstEntry);
        entries = 0;
        while (sequence.Next()) ++entries;
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Guide().size);
}
BENCHMARK(BM_EntrySequence)->Unit(benchmark::kMillisecond);

// lorikeet-cli dump of the 14 MB guide, output into memory.
void BM_DumpLargeGuide(benchmark::State& state) {
    const std::vector<std::string> args = {"dump", Guide().path};
    for (auto _ : state) {
        std::ostringstream out, err;
        RunCli(args, out, err);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Guide().size);
}
BENCHMARK(BM_DumpLargeGuide)->Unit(benchmark::kMillisecond);

}  // namespace
