/*
 * Times how fast guide lines are decoded into runs and how fast the view lays out and draws a long
 * entry, using Google Benchmark. The decoding benchmark reads lines gathered once from a generated
 * guide on disk, while the drawing ones fill an entry in memory and paint it onto a fake surface
 * that counts calls. What a drawing benchmark measures depends on whether it requests a layout
 * inside the timed loop or paints once before it.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FakeSurface.h"
#include "SampleGuides.h"
#include "guide/EntryWalk.h"
#include "guide/GuideFile.h"
#include "view/EntryView.h"
#include "text/LineDecoder.h"

namespace {

using namespace lorikeet;

// Every line of every reachable entry of a generated guide of several MB.
const std::vector<LineString>& LargeGuideLines() {
    // Runs once, on the first call, so the library's repeated calls with more iterations reuse the
    // same lines. The lines are held by value because guide and the temporary folder are gone when
    // the lambda returns.
    static const std::vector<LineString> lines = [] {
        test::TempDir dir;
        const std::string path = (dir / "view.ng").string();
        test::LargeGuide(5000, 24).WriteTo(path);
        GuideFile guide;
        guide.Prepare();
        // Starts as a failure, so a guide counts as open only if Open sets this to 0. Otherwise
        // the list stays empty and the benchmark is skipped.
        ErrorCode error = 1;
        guide.Open(path, error);
        std::vector<LineString> all;
        if (error != 0) return all;
        for (std::int32_t offset : ReachableEntries(guide)) {
            guide.GoToEntry(offset);
            for (int i = 1; i <= guide.LineCount; ++i) all.push_back(guide.Entry().LineText(i));
        }
        return all;
    }();
    return lines;
}

// NextRun over every line; bytes/s counts line bytes decoded.
void BM_NextRunEveryLine(benchmark::State& state) {
    const std::vector<LineString>& lines = LargeGuideLines();
    if (lines.empty()) {
        state.SkipWithError("guide not built");
        return;
    }
    std::int64_t bytes = 0;
    for (const LineString& l : lines) bytes += static_cast<std::int64_t>(l.size());
    for (auto _ : state) {
        std::size_t runs = 0;
        for (const LineString& l : lines) {
            const std::string_view line = l.view();
            RunStyle style;
            // Positions count from 1 and NextRun advances this one. The loop stops before the last
            // byte: in a line of 5 bytes it decodes from positions 1 to 4. The style carries over
            // between runs, so each line starts with a new one.
            std::uint8_t position = 1;
            while (position < line.size()) runs += NextRun(line, position, style).size();
        }
        // Holds the summed lengths of the runs, not their number; using it keeps the compiler from
        // dropping the decoding.
        benchmark::DoNotOptimize(runs);
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_NextRunEveryLine)->Unit(benchmark::kMillisecond);

// A full entry of 610 reference lines on the fake surface.
struct FullEntry {
    // With `coloured`, lines full of DOS attributes, reverse and line characters.
    explicit FullEntry(bool coloured = false) : fonts(test::NumberedFontSet()), view(guide, fonts, host) {
        guide.Prepare();
        for (int i = 1; i <= EntryBuffer::MaxLines; ++i) {
            const std::string n = std::to_string(i);
            // The plain literal is split after \x04 because the a of "and" is a hex digit and
            // would join the escape.
            const std::string text =
                coloured ? "^A3F\xB3^A3AO^A3Fpen\xFF\x06^A3EF2^A3F\xB3^A07  ^N ^A1F Line " + n +
                               " ^A1F ^RKey^R \xDA\xC4\xC4\xBF ^A70 table ^A4E cell ^N"
                         : "  ^BLine " + n + "^B of a long entry, with ^Uunderlined^U text\xFF\x04" "and ^C41 few more words";
            guide.Entry().LineText(i).assign(text.substr(0, 98) + '\0');
        }
        guide.LineCount = EntryBuffer::MaxLines;
        guide.SelectedLine = 1;
        surface.recording = false;
        host.client = {640, 480};
    }
    // Members are built in this order, so guide, fonts and host must stay above view, whose
    // constructor takes them.
    GuideFile guide;
    FontSet fonts;
    test::FakeHost host;
    test::FakeSurface surface;
    EntryView view;
};

// Layout and drawing of every line, as after loading a 610-line entry.
void BM_LayOutAndDraw610Lines(benchmark::State& state) {
    FullEntry e;
    for (auto _ : state) {
        // Without this request, later rounds would paint from the kept layout.
        e.view.RequestLayout(EntryView::RelayoutToTop);
        // Tall enough to go far beyond the 480 of the window, yet below 32767, the limit of the
        // surface's 16-bit coordinates.
        e.view.PaintEntry(e.surface, {0, 0, 640, 32000});
        benchmark::DoNotOptimize(e.surface.drawCount);
    }
    state.counters["lines"] = e.view.LaidOutLines();
    // The count grows over the whole loop, so it is divided: 18300 draws in 10 iterations give
    // 1830.
    state.counters["runs_drawn"] = benchmark::Counter(static_cast<double>(e.surface.drawCount) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LayOutAndDraw610Lines)->Unit(benchmark::kMicrosecond);

// The same over lines full of DOS colours: fills and line characters drawn as rectangles.
void BM_LayOutAndDraw610AttributeLines(benchmark::State& state) {
    FullEntry e(true);
    for (auto _ : state) {
        e.view.RequestLayout(EntryView::RelayoutToTop);
        e.view.PaintEntry(e.surface, {0, 0, 640, 32000});
        benchmark::DoNotOptimize(e.surface.drawCount);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["lines"] = e.view.LaidOutLines();
    state.counters["runs_drawn"] = benchmark::Counter(static_cast<double>(e.surface.drawCount) / runs);
    state.counters["rectangles"] = benchmark::Counter(static_cast<double>(e.surface.fillCount) / runs);
}
BENCHMARK(BM_LayOutAndDraw610AttributeLines)->Unit(benchmark::kMicrosecond);

// All 610 lines drawn again from the kept layout, nothing laid out.
void BM_RepaintKeptLayout610AttributeLines(benchmark::State& state) {
    FullEntry e(true);
    // Makes the layout before timing starts, so the loop measures drawing alone.
    e.view.PaintEntry(e.surface, {0, 0, 640, 32000});
    for (auto _ : state) {
        e.view.PaintEntry(e.surface, {0, 0, 640, 32000});
        benchmark::DoNotOptimize(e.surface.drawCount);
    }
    state.counters["lines"] = e.view.LaidOutLines();
}
BENCHMARK(BM_RepaintKeptLayout610AttributeLines)->Unit(benchmark::kMicrosecond);

// An ordinary repaint of one window-full while scrolled to the middle.
void BM_RepaintOneScreen(benchmark::State& state) {
    FullEntry e;
    e.view.PaintEntry(e.surface, {0, 0, 640, 480});
    // Set directly on the host after the untimed first paint; no new layout is requested.
    e.host.position.Y = 5000;
    for (auto _ : state) {
        e.view.PaintEntry(e.surface, {0, 0, 640, 480});
        benchmark::DoNotOptimize(e.surface.drawCount);
    }
}
BENCHMARK(BM_RepaintOneScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
