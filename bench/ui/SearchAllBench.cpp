// Search All Guides in the viewer, offscreen: how soon the first results are
// in the list after Search is pressed, and how long the whole search takes,
// over a folder of 36 generated guides from 20 KB to 800 KB.
#include <QApplication>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "GuideBuilder.h"
#include "SampleGuides.h"
#include "ScriptedServices.h"
#include "ui/MainFrame.h"
#include "ui/SearchAllWindow.h"
#include "ui/ViewerApp.h"

namespace {

using namespace lorikeet;

struct Library {
    Library() {
        std::filesystem::create_directories(dir / "config");
        bytes = test::WriteGuideLibrary(dir / "guides");
        ini = dir / "config" / "LKT.INI";
        std::ofstream f(ini);
        f << "[Directories]\nNG=" << (dir / "guides").string() << "\n";
    }
    test::TempDir dir;
    std::filesystem::path ini;
    double bytes = 0;
};

Library& TheLibrary() {
    static Library l;
    return l;
}

// Searches the folder for state's text; `whole` waits for the end, else for the first row.
void SearchAll(benchmark::State& state, const std::string& text, bool whole) {
    Library& l = TheLibrary();
    test::ScriptedServices services;
    ViewerApp app(l.ini, services);
    app.Start({}, false);
    app.Frame().Dispatch(Command::SearchAllGuides);
    SearchAllWindow* s = app.Frame().SearchAll();
    SearchAllForm form = s->Form();
    form.Text = text;
    s->SetForm(form);
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        s->Search();
        const auto done = [&] {
            return whole ? s->Results().State() != SearchAllState::Running : s->List()->model()->rowCount() > 0;
        };
        while (!done()) QApplication::processEvents(QEventLoop::AllEvents);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        rows = static_cast<std::size_t>(s->List()->model()->rowCount());
        s->Stop();
    }
    state.counters["guides"] = 36;
    state.counters["rows"] = static_cast<double>(rows);
    if (whole) state.SetBytesProcessed(static_cast<std::int64_t>(l.bytes) * state.iterations());
}

// A word of every line, and a name found once in the ninth entry of each guide.
void BM_SearchAllFirstResults(benchmark::State& state) {
    SearchAll(state, state.range(0) == 0 ? "underlined" : "Function_9()", false);
}
BENCHMARK(BM_SearchAllFirstResults)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SearchAllWhole(benchmark::State& state) {
    SearchAll(state, state.range(0) == 0 ? "Function_9()" : "underlined", true);
}
// Arg 1: a hit on every line, up to the list's limit, 36 guides delivering side by side.
BENCHMARK(BM_SearchAllWhole)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
