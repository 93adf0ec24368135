// Soak: 500 guide windows opened, used and closed offscreen. The heap in use
// at the end must be back to what it was after the first round.
#include <QApplication>
#include <QMdiArea>
#include <QPixmapCache>

#include <gtest/gtest.h>
#include <malloc.h>

#include <deque>
#include <fstream>

#include "GuideBuilder.h"
#include "SampleGuides.h"
#include "ScriptedServices.h"
#include "ui/MainFrame.h"
#include "ui/ViewerApp.h"
#include "app/WindowState.h"
#include "ui/GuideWindow.h"
#include "ui/GuideWindowView.h"

#if defined(__SANITIZE_ADDRESS__)
#define LORIKEET_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LORIKEET_ASAN 1
#endif
#endif

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::Target;

// Blocks in use, those glibc maps apart included.
std::size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void Settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "config");
        test::WriteDefaultFontFile(dir / "default.ngf");
        std::ofstream(dir / "config" / "LKT.INI")
            << "[Directories]\nFont=" << dir.path().string() << "\n[MinMax]\nUserZoom2=1\n";

        // Guides that differ in their menus, so the bar changes with each switch.
        test::SampleGuide().WriteTo(dir / "sample.ng");
        test::LargeGuide(40, 30).WriteTo(dir / "large.ng");
        GuideBuilder b;
        b.Menu("Only", {{"long", Target::To(1)}, {"short", Target::To(2)}});
        std::vector<std::string> lines;
        for (int i = 1; i <= 200; ++i) lines.push_back("^BLine " + std::to_string(i) + "^B with ^Uwords^U \xB3 more");
        b.LongEntry(lines);
        b.ShortEntry({{"back", Target::To(1)}, {"again", Target::To(1)}});
        b.WriteTo(dir / "long.ng");
        // Lines of 12,000 characters, as space runs make them.
        test::LongLineGuide(3, 12).WriteTo(dir / "wide.ng");
        guides = {(dir / "sample.ng").string(), (dir / "large.ng").string(), (dir / "long.ng").string(),
                  (dir / "wide.ng").string()};
    }

    // Opens `count` windows, at most `atOnce` open together. Each time an older
    // one is activated and driven; the events then paint whatever changed.
    void Round(int count, int atOnce, std::uint32_t style) {
        MainFrame& f = app->Frame();
        std::deque<GuideWindow*> open;
        for (int i = 0; i < count; ++i) {
            ++opened;
            GuideWindow* w = f.OpenGuideWindow(guides[static_cast<std::size_t>(i) % guides.size()], style);
            ASSERT_NE(w, nullptr);
            open.push_back(w);
            if (open.size() >= 2) {
                GuideWindow* other = open[static_cast<std::size_t>(i) % (open.size() - 1)];
                f.Mdi()->setActiveSubWindow(other);
                ASSERT_EQ(f.ActiveChild(), other);
                for (CommandId c : {Command::Down, Command::Enter, Command::PageDown, Command::Previous,
                                    CommandId(501), Command::End})
                    f.Dispatch(c);
            }
            if (static_cast<int>(open.size()) == atOnce) {
                open.front()->close();
                open.pop_front();
            }
            Settle();
        }
        while (!open.empty()) {
            open.back()->close();
            open.pop_back();
        }
        Settle();
        ASSERT_TRUE(f.GuideWindows().empty());
        ASSERT_TRUE(app->Config().OpenFiles.empty());
    }

    test::TempDir dir;
    std::vector<std::string> guides;
    test::ScriptedServices services;
    std::unique_ptr<ViewerApp> app;
    int opened = 0;
};

// Qt's pixmap cache is off for the run: the style makes a new icon each time
// it paints a maximised child's buttons, and the cache's keys for them stay
// until its 30 s flush, which would hide what the viewer itself holds.
class PixmapCacheOff {
public:
    PixmapCacheOff() : limit_(QPixmapCache::cacheLimit()) {
        QPixmapCache::clear();
        QPixmapCache::setCacheLimit(0);
    }
    ~PixmapCacheOff() { QPixmapCache::setCacheLimit(limit_); }
    PixmapCacheOff(const PixmapCacheOff&) = delete;
    PixmapCacheOff& operator=(const PixmapCacheOff&) = delete;

private:
    int limit_;
};

TEST_F(SoakTest, FiveHundredWindowsLeaveTheHeapAsTheFirstRoundDid) {
    const PixmapCacheOff noPixmapCache;
    app = std::make_unique<ViewerApp>(dir / "config" / "LKT.INI", services);
    app->Start();
    app->Frame().resize(480, 360);
    Settle();
    // A round: ten windows side by side, then ten maximised.
    auto round = [this] {
        Round(10, 3, 0);
        Round(10, 3, WindowStyle::Maximize);
    };
    round();
    const std::size_t first = HeapInUse();
    const qsizetype widgets = QApplication::allWidgets().size();
    while (opened < 500 && !HasFatalFailure()) round();
    ASSERT_EQ(opened, 500);
    EXPECT_TRUE(services.MessageTexts().empty());
    // Every widget of a window goes with it: menus, views, the maximised child's buttons.
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
#ifndef LORIKEET_ASAN
    // The heap in use after 480 more windows. The slack is glibc's, not the
    // viewer's: freed blocks stay counted as in use in each thread's cache,
    // and Qt's raster engine fills large areas on a pool of threads it starts
    // as it needs them, each with such a cache. That came to 90 to 200 KB in
    // all here; with GLIBC_TUNABLES=glibc.malloc.tcache_count=0 the figure is
    // flat but for one pool thread's start (14 KB). A guide window holds far
    // more than the slack, and a leak of 800 bytes a window shows.
    constexpr std::size_t Slack = 384 * 1024;
    const std::size_t last = HeapInUse();
    EXPECT_LE(last, first + Slack) << "heap in use after the first round " << first << ", after 500 windows "
                                   << last;
#else
    (void)first;  // LeakSanitizer checks this build at exit; its allocator counts differently.
#endif
    app.reset();
    Settle();
}

}  // namespace
}  // namespace lorikeet
