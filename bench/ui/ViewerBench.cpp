// The viewer on Qt's offscreen platform: start-up to a painted guide,
// repaints of a 610-line entry, and the memory each open guide takes.
#include <QAccessible>
#include <QApplication>
#include <QImage>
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
        // Lines as the guides with DOS colours have them: attributes, reverse
        // and line characters, inside and outside attributes.
        test::GuideBuilder c;
        c.Menu("Menu", {{"Coloured", test::Target::To(1)}});
        std::vector<std::string> coloured;
        for (int i = 1; i <= 610; ++i)
            coloured.push_back("^A3F\xB3^A3AO^A3Fpen file\xFF\x06^A3EF2^A3F\xB3^A07  ^N ^A1F Line " + std::to_string(i) +
                               " ^A1F ^RKey^R \xDA\xC4\xC4\xC4\xBF ^A70 table ^A4E cell ^BBold^B ^N and text");
        c.LongEntry(coloured);
        colourGuide = (dir / "coloured.ng").string();
        c.WriteTo(colourGuide);
        ini = dir / "config" / "LKT.INI";
    }
    // With `reopen`, the guide (or another) is reopened maximised at start-up.
    void WriteIni(bool reopen = true, const std::string& which = {}) const {
        std::ofstream f(ini);
        f << "[General]\nKeepAllOpen=" << (reopen ? 1 : 0) << "\n[MinMax]\nAutoZoom3=1\nUserZoom3=1\n[Directories]\nFont="
          << dir.path().string() << "\n[OpenFiles]\nFile001=" << (which.empty() ? guide : which) << "\nTotal=1\n";
    }
    test::TempDir dir;
    std::string guide;
    std::string colourGuide;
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
// The view is rendered into an image of its size: a repaint() on the screen
// paints only what the frame leaves visible, a few hundred rows offscreen.
// With `relayout` false the kept layout is only drawn, as when the window is uncovered or scrolled.
void Repaint610Lines(benchmark::State& state, const std::string& guide, bool relayout = true, int zoom = 100) {
    Fixture& f = TheFixture();
    f.WriteIni(true, guide);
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
    view->View().SetZoom(zoom);
    QApplication::processEvents();
    QImage screen(view->viewport()->size(), QImage::Format_RGB32);
    view->viewport()->render(&screen);
    for (auto _ : state) {
        if (relayout) view->View().RequestLayout(EntryView::RelayoutInPlace);
        view->viewport()->render(&screen);
    }
    state.counters["lines_laid_out"] = view->View().LaidOutLines();
    state.counters["height"] = screen.height();
}
void BM_Repaint610Lines(benchmark::State& state) { Repaint610Lines(state, TheFixture().guide); }
BENCHMARK(BM_Repaint610Lines)->Arg(768)->Arg(12000)->Unit(benchmark::kMillisecond);

// The same over lines full of DOS colours, reverse and line characters.
void BM_Repaint610AttributeLines(benchmark::State& state) { Repaint610Lines(state, TheFixture().colourGuide); }
BENCHMARK(BM_Repaint610AttributeLines)->Arg(768)->Arg(12000)->Unit(benchmark::kMillisecond);

// Both again from the kept layout: a repaint without a relayout.
void BM_RepaintKeptLayout610Lines(benchmark::State& state) { Repaint610Lines(state, TheFixture().guide, false); }
BENCHMARK(BM_RepaintKeptLayout610Lines)->Arg(768)->Arg(12000)->Unit(benchmark::kMillisecond);
void BM_RepaintKeptLayout610AttributeLines(benchmark::State& state) {
    Repaint610Lines(state, TheFixture().colourGuide, false);
}
BENCHMARK(BM_RepaintKeptLayout610AttributeLines)->Arg(768)->Arg(12000)->Unit(benchmark::kMillisecond);

// The attribute lines at 400 %: fonts, line characters and the selection's frame all four times as large.
void BM_Repaint610AttributeLinesAt400(benchmark::State& state) {
    Repaint610Lines(state, TheFixture().colourGuide, true, 400);
}
BENCHMARK(BM_Repaint610AttributeLinesAt400)->Arg(768)->Arg(12000)->Unit(benchmark::kMillisecond);
void BM_RepaintKeptLayout610AttributeLinesAt400(benchmark::State& state) {
    Repaint610Lines(state, TheFixture().colourGuide, false, 400);
}
BENCHMARK(BM_RepaintKeptLayout610AttributeLinesAt400)->Arg(768)->Arg(12000)->Unit(benchmark::kMillisecond);

// The accessible text of a 610-line entry as a screen reader reads it
// through the view's interface: the whole text and the selected line. With
// `remade` the text is made anew each time, as when another entry is shown
// (the code page is switched to force it); without, the kept text is read.
void AccessibleText610Lines(benchmark::State& state, bool remade) {
    Fixture& f = TheFixture();
    f.WriteIni(true, state.range(0) == 0 ? f.guide : f.colourGuide);
    test::ScriptedServices services;
    ViewerApp app(f.ini, services);
    app.Start();
    GuideWindow* w = app.Frame().ActiveChild();
    if (!w) {
        state.SkipWithError("no guide window");
        return;
    }
    GuideWindowView* view = w->ViewWidget();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(view);
    QAccessibleTextInterface* text = a ? a->textInterface() : nullptr;
    if (!text) {
        state.SkipWithError("no text interface");
        return;
    }
    bool other = false;
    std::int64_t characters = 0;
    for (auto _ : state) {
        if (remade) {
            other = !other;
            view->PageOf = [other] { return other ? CodePage::CP852 : CodePage::CP437; };
        }
        const QString all = text->text(0, text->characterCount());
        int start = 0, end = 0;
        const QString line = text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
        benchmark::DoNotOptimize(line.size());
        characters += all.size();
    }
    state.counters["lines"] = view->Accessible().Shown().LineCount();
    state.counters["characters"] = static_cast<double>(characters) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(characters);
}
void BM_AccessibleText610Lines(benchmark::State& state) { AccessibleText610Lines(state, true); }
BENCHMARK(BM_AccessibleText610Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
void BM_AccessibleTextKept610Lines(benchmark::State& state) { AccessibleText610Lines(state, false); }
BENCHMARK(BM_AccessibleTextKept610Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
