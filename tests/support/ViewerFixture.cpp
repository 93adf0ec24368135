/*
 * Gives each ui test its own folder of settings, fonts and two small guides, and drives the viewer
 * through real Qt events. SetUp only prepares files; the viewer exists from Start on, so Frame and
 * the helpers that use it need Start first. Helpers that act on the viewer process events before
 * returning, so a test sees the outcome at once.
 */
#include "ViewerFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <fstream>
#include <sstream>

#include "SampleGuides.h"

namespace lorikeet::test {

// The folders come first because opening a file for writing does not create them.
void ViewerFixture::SetUp() {
    std::filesystem::create_directories(dir / "config");
    std::filesystem::create_directories(dir / "fonts");
    // Go To keeps its names here, never in the home folder.
    setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    WriteDefaultFontFile(dir / "fonts" / "default.ngf");
    guideA = WriteGuide("a.ng", 3);
    guideB = WriteGuide("b.ng", 1);
}

// The viewer is destroyed before the events are processed, so whatever its closing posted is dealt
// with inside this test.
void ViewerFixture::TearDown() {
    app.reset();
    QApplication::processEvents();
}

// Targets count entries from 0 with the menus first. With 3 menus the short entry is 3 and "Entry
// 2" to "Entry 5" are 4 to 7, so "to two" leads to menus + 1 = 4.
std::string ViewerFixture::WriteGuide(const std::string& name, int menus) {
    GuideBuilder b;
    std::vector<Link> five;
    for (int j = 1; j <= 5; ++j) five.push_back({"Item " + std::to_string(j), Target::To(menus + j - 1)});
    b.Menu("First", five);
    for (int i = 2; i <= menus; ++i) b.Menu("Menu " + std::to_string(i), {{"x", Target::To(menus)}});
    b.ShortEntry({{"one", Target::At(0)}, {"to two", Target::To(menus + 1)}, {"three", Target::At(0)}});
    for (int j = 2; j <= 5; ++j) b.LongEntry({"Entry " + std::to_string(j)});
    const auto path = (dir / name).string();
    b.WriteTo(path);
    return path;
}

std::string ViewerFixture::WriteLongGuide(const std::string& name, const std::vector<std::string>& lines) {
    GuideBuilder b;
    b.Menu("M", {{"long", Target::To(1)}});
    b.LongEntry(lines);
    const auto path = (dir / name).string();
    b.WriteTo(path);
    return path;
}

// Replaces the whole file. `body` follows directly after the Font line, so keys before its first
// section header still belong to [Directories].
void ViewerFixture::WriteIni(const std::string& body) {
    std::ofstream f(IniPath());
    f << "[Directories]\nFont=" << (dir / "fonts").string() << "\n" << body;
}

std::string ViewerFixture::ReadIni() const {
    std::ifstream f(IniPath());
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The default settings are written only if no file exists, so a test's own WriteIni has to come
// before this.
MainFrame& ViewerFixture::Start(std::vector<std::string> guides) {
    if (!std::filesystem::exists(IniPath())) WriteIni("[MinMax]\nUserZoom2=1\nAutoZoom2=1\n");
    app = std::make_unique<ViewerApp>(IniPath(), services);
    app->Start(guides);
    QApplication::processEvents();
    return app->Frame();
}

GuideWindow* ViewerFixture::Open(const std::string& path) {
    GuideWindow* w = Frame().OpenGuideWindow(path, Frame().UserLoadedStyle());
    QApplication::processEvents();
    return w;
}

QStringList ViewerFixture::BarTitles() {
    QStringList t;
    for (QAction* a : Frame().menuBar()->actions()) t << a->text();
    return t;
}

// Compares the action's raw text, so an ampersand marking a mnemonic must be part of `title`.
QMenu* ViewerFixture::Popup(const QString& title) {
    for (QAction* a : Frame().menuBar()->actions())
        if (a->text() == title) return a->menu();
    return nullptr;
}

void ViewerFixture::Key(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Frame();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
}

void ViewerFixture::Settle() {
    QApplication::processEvents();
    // processEvents can leave deferred deletes pending, so they are sent explicitly; the second
    // pass handles what those deletions post.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

}  // namespace lorikeet::test
