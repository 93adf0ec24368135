// The viewer on Qt's offscreen platform: start-up to a painted guide,
// repaints of a 610-line entry, and the memory each open guide takes.
#include <QApplication>
#include <QMdiArea>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <fstream>

#include "GuideBuilder.h"
#include "ScriptedServices.h"
#include "ui/MainFrame.h"
#include "ui/ViewerApp.h"
#include "SampleGuides.h"
#include "view/EntryView.h"
#include "ui/GuideWindow.h"
#include "ui/GuideWindowView.h"

namespace {

using namespace lorikeet;

struct Fixture {
    Fixture() {
        std::filesystem::create_directories(dir / "config");
        test::WriteDefaultFontFile(dir / "default.ngf");
        test::GuideBuilder b;
        b.Menu("Menu", {{"Long", test::Target::To(1)}});
        std::vector<std::string> lines;
        for (int i = 1; i <= 610; ++i)
            lines.push_back("^BLine " + std::to_string(i) + "^B of a long entry with ^Uunderlined^U words \xB3 and more");
        b.LongEntry(lines);
        guide = (dir / "long.ng").string();
        b.WriteTo(guide);
        ini = dir / "config" / "LKT.INI";
    }
    // With `reopen`, the guide is reopened maximised at start-up.
    void WriteIni(bool reopen = true) const {
        std::ofstream f(ini);
        f << "[General]\nKeepAllOpen=" << (reopen ? 1 : 0) << "\n[MinMax]\nAutoZoom3=1\nUserZoom3=1\n[Directories]\nFont="
          << dir.path().string() << "\n[OpenFiles]\nFile001=" << guide << "\nTotal=1\n";
    }
    test::TempDir dir;
    std::string guide;
    std::filesystem::path ini;
};

Fixture& TheFixture() {
    static Fixture f;
    return f;
}

// From constructing the application object to the reopened guide painted.
void BM_StartUpToPaintedGuide(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        f.WriteIni();
        test::ScriptedServices services;
        ViewerApp app(f.ini, services);
        app.Start();
        GuideWindow* w = app.Frame().ActiveChild();
        if (!w) {
            state.SkipWithError("no guide window");
            return;
        }
        w->ViewWidget()->viewport()->repaint();
        state.PauseTiming();
        app.Frame().close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToPaintedGuide)->Unit(benchmark::kMillisecond);

// A repaint of the whole window over a 610-line entry, laid out anew each
// time (the painting mode's slow case), at 1024x768 and with every line visible.
void BM_Repaint610Lines(benchmark::State& state) {
    Fixture& f = TheFixture();
    f.WriteIni();
    test::ScriptedServices services;
    ViewerApp app(f.ini, services);
    app.Start();
    GuideWindow* w = app.Frame().ActiveChild();
    if (!w) {
        state.SkipWithError("no guide window");
        return;
    }
    GuideWindowView* view = w->ViewWidget();
    w->showNormal();
    w->resize(1024, static_cast<int>(state.range(0)));
    QApplication::processEvents();
    for (auto _ : state) {
        view->View().RelayoutRequest = EntryView::RelayoutInPlace;
        view->viewport()->repaint();
    }
    state.counters["lines_laid_out"] = view->View().LaidOutLines;
    state.counters["height"] = view->viewport()->height();
}
BENCHMARK(BM_Repaint610Lines)->Arg(768)->Arg(12000)->Unit(benchmark::kMillisecond);

// Blocks in use on the heap, those glibc maps apart included.
double HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

// The heap with 1 and with N windows of the 610-line guide open, each painted
// once, over the frame without guides. The windows stay at the frame's
// cascade size, as the user opens them.
void BM_MemoryWithGuidesOpen(benchmark::State& state) {
    Fixture& f = TheFixture();
    const int n = static_cast<int>(state.range(0));
    double firstSum = 0;
    double allSum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.WriteIni(false);
        test::ScriptedServices services;
        ViewerApp app(f.ini, services);
        app.Start();
        app.Frame().resize(1024, 768);
        QApplication::processEvents();
        const double empty = HeapInUse();
        state.ResumeTiming();
        for (int i = 1; i <= n; ++i) {
            GuideWindow* w = app.Frame().OpenGuideWindow(f.guide, 0);
            if (!w) {
                state.SkipWithError("no guide window");
                return;
            }
            QApplication::processEvents();
            if (i == 1) firstSum += HeapInUse() - empty;
        }
        state.PauseTiming();
        allSum += HeapInUse() - empty;
        app.Frame().close();
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["bytes_first_window"] = firstSum / runs;
    state.counters["bytes_in_use"] = allSum / runs;
    if (n > 1) state.counters["bytes_per_extra_window"] = (allSum - firstSum) / runs / (n - 1);
}
BENCHMARK(BM_MemoryWithGuidesOpen)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
