// The viewer on Qt's offscreen platform: start-up to a painted guide, and
// repaints of a 610-line entry.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <fstream>

#include "GuideBuilder.h"
#include "ScriptedServices.h"
#include "app/MainFrame.h"
#include "app/ViewerApp.h"
#include "fonts/FontFile.h"
#include "view/EntryView.h"
#include "view/GuideWindow.h"
#include "view/GuideWindowView.h"

namespace {

using namespace lorikeet;

struct Fixture {
    Fixture() {
        std::filesystem::create_directories(dir / "config");
        FontSet set;
        MakeDefaultFontSet(set);
        const FontFileBytes bytes = EncodeFontSet(set);
        test::WriteBytes(dir / "default.ngf", test::Bytes(bytes.begin(), bytes.end()));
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
    void WriteIni() const {
        std::ofstream f(ini);
        f << "[General]\nKeepAllOpen=1\n[MinMax]\nAutoZoom3=1\nUserZoom3=1\n[Directories]\nFont=" << dir.path().string()
          << "\n[OpenFiles]\nFile001=" << guide << "\nTotal=1\n";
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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
