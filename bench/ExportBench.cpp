/*
 * Times ExportGuide over one large generated guide, in three formats into memory and as HTML into
 * a folder. The registered functions only pick a format and a target; ExportLargeGuide does the
 * work for all of them. It writes and opens the guide ahead of the loop, so neither is timed. The
 * open guide and the options serve every iteration, while the sink or folder object is made anew.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "SampleGuides.h"
#include "export/ExportFolder.h"
#include "export/GuideExport.h"
#include "guide/GuideFile.h"

namespace {

using namespace lorikeet;

// The 14 MB generated guide of the load benchmark, written once per process.
struct ExportGuideFile {
    ExportGuideFile() : path((dir / "large.ng").string()) { test::LargeGuide(5000, 24).WriteTo(path); }
    // Stays ahead of path: members are initialised in the order declared, and path is built from
    // dir.
    test::TempDir dir;
    std::string path;
};

const ExportGuideFile& LargeGuide() {
    static const ExportGuideFile g;
    return g;
}

// The whole guide exported; bytes/s is guide bytes (the file once per iteration).
void ExportLargeGuide(benchmark::State& state, ExportFormat format, bool toFolder) {
    GuideFile guide;
    guide.Prepare();
    ErrorCode error = Error::None;
    guide.Open(LargeGuide().path, error);
    if (error != Error::None) {
        state.SkipWithError("open failed");
        return;
    }
    ExportOptions options;
    options.Format = format;
    std::size_t written = 0, files = 0;
    test::TempDir out;
    for (auto _ : state) {
        ExportResult r;
        if (toFolder) {
            ExportFolder folder;
            if (folder.Open(out.path(), true) != ExportFolder::Opened::Ready) {
                // The loop may be left early only after SkipWithError; the counters below are then
                // not set.
                state.SkipWithError("no folder");
                return;
            }
            r = ExportGuide(guide, options, folder);
        } else {
            MemorySink sink;
            r = ExportGuide(guide, options, sink);
            // Reset each time, so output_MB is the size of one export and not the sum over all
            // iterations.
            written = 0;
            for (const auto& [name, text] : sink.Files) written += text.size();
        }
        if (r.Status != ExportStatus::Written) {
            state.SkipWithError("export failed");
            return;
        }
        files = r.Files;
    }
    state.counters["file_MB"] = guide.FileSize / 1e6;
    state.counters["files"] = static_cast<double>(files);
    if (!toFolder) state.counters["output_MB"] = static_cast<double>(written) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * guide.FileSize);
}

// Into memory: the exporter's own speed.
void BM_ExportHtmlToMemory(benchmark::State& state) { ExportLargeGuide(state, ExportFormat::Html, false); }
BENCHMARK(BM_ExportHtmlToMemory)->Unit(benchmark::kMillisecond);
void BM_ExportMarkdownToMemory(benchmark::State& state) { ExportLargeGuide(state, ExportFormat::Markdown, false); }
BENCHMARK(BM_ExportMarkdownToMemory)->Unit(benchmark::kMillisecond);
void BM_ExportTextToMemory(benchmark::State& state) { ExportLargeGuide(state, ExportFormat::Text, false); }
BENCHMARK(BM_ExportTextToMemory)->Unit(benchmark::kMillisecond);
// Into a folder of the temporary directory's file system, each file flushed and renamed into place.
void BM_ExportHtmlToFolder(benchmark::State& state) { ExportLargeGuide(state, ExportFormat::Html, true); }
// Fixed at 3 iterations, so the library does not search for a count that fills its minimum time.
BENCHMARK(BM_ExportHtmlToFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
