// The frame around the guide windows: which window is active, the keys and
// items for one window, the window list, the status bar, placement, and guide
// names from the command line.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ViewerFixture.h"
#include "resources/DialogResources.h"
#include "resources/FontSetupTemplate.h"
#include "ui/GuideWindowView.h"
#include "view/EntryView.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::Target;

// Each test here starts the viewer itself, drives it with keys, commands and popup actions, and
// reads the outcome back from the frame, its windows, the recorded service calls or the settings
// file. Guides are written into the test's own directory and opened afterwards, so their titles
// and credits tell which window is being looked at. Item states in a popup are fresh only after
// Show, so a test calls it before reading whether an item is enabled or checked. Settings have to
// be written before Start, and the frame is closed before the saved file is read.
class FrameTest : public test::ViewerFixture {
protected:
    // A guide whose title and first credit line tell it apart.
    std::string WriteCredited(const std::string& name, const std::string& credit) {
        GuideBuilder b;
        b.Title("Guide " + name).Credit(1, credit);
        // The first item leads to the three-line entry. The second points at offset 1 << 24, that
        // is 16777216, far past the end of so small a file, which gives the status bar test a link
        // that leads nowhere.
        b.Menu("M", {{"entry", Target::To(1)}, {"nowhere", Target::At(1 << 24)}});
        b.LongEntry({"one", "two", "three"});
        const auto path = (dir / name).string();
        b.WriteTo(path);
        return path;
    }
    // A null menu gives an empty list, so a failure message can print the items even when the
    // popup was not found.
    QStringList ItemTexts(QMenu* menu) {
        QStringList texts;
        if (menu)
            for (QAction* a : menu->actions()) texts << a->text();
        return texts;
    }
    // The text must match exactly, with its ampersand and any tab and shortcut. The result is null
    // for a null menu or when no item matches, so callers assert on it before use.
    QAction* Item(QMenu* menu, const QString& text) {
        if (menu)
            for (QAction* a : menu->actions())
                if (a->text() == text) return a;
        return nullptr;
    }
    // The popup shows its items' states as it opens.
    void Show(QMenu* menu) { emit menu->aboutToShow(); }
};

TEST_F(FrameTest, ClosingTheActiveOfTwoWindowsLeavesTheOtherActive) {
    MainFrame& f = Start();
    GuideWindow* a = Open(WriteCredited("a.ng", "Credits of A"));
    GuideWindow* b = Open(WriteCredited("b.ng", "Credits of B"));
    ASSERT_TRUE(a && b);
    // The guide opened last is the active one. Without this the close below would not test losing
    // the active window.
    ASSERT_EQ(f.ActiveGuideWindow(), b);
    b->close();
    Settle();
    EXPECT_EQ(f.ActiveChild(), a);
    EXPECT_EQ(f.ActiveGuideWindow(), a);
    // About shows the remaining guide's credits; its menus stand in the bar; Font Setup opens for it.
    services.ScriptDialog().Ok();
    // The answer is scripted before the command, because the dialog has already come and gone when
    // Dispatch returns.
    f.Dispatch(Command::About);
    ASSERT_EQ(services.Dialogs.size(), 1u);
    EXPECT_EQ(services.Dialogs[0].shown.Text(AboutId::FirstCredit), "Credits of A");
    EXPECT_TRUE(BarTitles().contains("M"));
    // Two scripts are used up in the order the dialogs open: the first presses Fonts in SETUP, the
    // second escapes the SETUPFONTS that this brings up, and then SETUP is cancelled.
    services.ScriptDialog().Press(SetupId::Fonts).Cancel();
    services.ScriptDialog().Escape();
    f.Dispatch(Command::Setup);
    EXPECT_EQ(services.DialogNames(), (std::vector<std::string>{"ABOUT", "SETUP", "SETUPFONTS"}));
    EXPECT_EQ(f.StatusTitle(), "Guide a.ng");
}

TEST_F(FrameTest, CascadeKeepsTheSizeNewWindowsGet) {
    MainFrame& f = Start();
    f.resize(900, 700);
    Settle();
    GuideWindow* a = Open(WriteCredited("a.ng", "A"));
    GuideWindow* b = Open(WriteCredited("b.ng", "B"));
    ASSERT_TRUE(a && b);
    // One window gets an odd place and size and the other is maximised, so cascading has to undo
    // both.
    a->setGeometry(300, 200, 120, 90);
    b->showMaximized();
    Settle();
    f.Dispatch(Command::Cascade);
    Settle();
    const QWidget* client = f.Mdi()->viewport();
    // Multiplying before dividing matters in integers: a client 898 wide gives 1796 / 3 = 598,
    // while 2 / 3 taken first would be 0.
    const int w = client->width() * 2 / 3, h = client->height() * 2 / 3;
    ASSERT_GT(w, 300);
    EXPECT_FALSE(b->isMaximized());
    EXPECT_EQ(a->geometry(), QRect(0, 0, w, h));
    EXPECT_EQ(b->geometry().size(), QSize(w, h));
    EXPECT_GT(b->geometry().x(), 0);
    // The second window is shifted along the diagonal. Comparing x with y checks that without
    // fixing the size of the step.
    EXPECT_EQ(b->geometry().x(), b->geometry().y());
    EXPECT_EQ(f.ActiveChild(), b);
}

TEST_F(FrameTest, TabsFromTheSettingsAreClosableMovableAndCycledByCtrlTab) {
    WriteIni("[General]\nTabbedWindows=1\n");
    MainFrame& f = Start();
    QMdiArea* mdi = f.Mdi();
    EXPECT_EQ(mdi->viewMode(), QMdiArea::TabbedView);
    EXPECT_TRUE(mdi->tabsClosable());
    EXPECT_TRUE(mdi->tabsMovable());
    GuideWindow* a = Open(guideA);
    GuideWindow* b = Open(guideB);
    ASSERT_EQ(f.ActiveChild(), b);
    // With two windows the cycle wraps: from b to a, then from a back to b.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.ActiveChild(), a);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.ActiveChild(), b);
    // A tab's close button closes its guide window.
    auto* tabs = mdi->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    // The button is sought on the tab's right side. A style that places it on the left would give
    // null here, and the assert below stops the test before the click.
    auto* close = qobject_cast<QAbstractButton*>(tabs->tabButton(tabs->currentIndex(), QTabBar::RightSide));
    ASSERT_NE(close, nullptr);
    close->click();
    Settle();
    EXPECT_EQ(f.GuideWindows(), std::vector<GuideWindow*>{a});
    // Setup switches back to windows, and the file keeps the choice.
    f.ShowTabs(false);
    EXPECT_EQ(mdi->viewMode(), QMdiArea::SubWindowView);
    f.close();
    Settle();
    // ShowTabs changed the live view only, so the file still holds the 1 it began with although
    // the frame was closed showing windows.
    EXPECT_NE(ReadIni().find("TabbedWindows=1"), std::string::npos);
}

TEST_F(FrameTest, KeysCloseAndSwitchOneWindow) {
    MainFrame& f = Start();
    GuideWindow* a = Open(guideA);
    GuideWindow* b = Open(guideB);
    GuideWindow* c = Open(guideA);
    ASSERT_EQ(f.ActiveChild(), c);
    const auto active = [&] { return f.ActiveChild(); };
    Key(Qt::Key_F6, Qt::ControlModifier);
    // Which of a and b comes next is left open. The test only needs a window other than c, and the
    // same one again when it steps forward a second time.
    const GuideWindow* next = active();
    EXPECT_NE(next, c);
    // Qt reports Tab with Shift held as Key_Backtab, so that is the key to send.
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);  // Ctrl+Shift+Tab: back again
    EXPECT_EQ(active(), c);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(active(), next);
    Key(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(active(), c);
    Key(Qt::Key_W, Qt::ControlModifier);  // closes c
    Settle();
    EXPECT_EQ(f.GuideWindows().size(), 2u);
    EXPECT_TRUE(active() == a || active() == b);
    Key(Qt::Key_F4, Qt::ControlModifier);
    Settle();
    Key(Qt::Key_F4, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(f.GuideWindows().empty());
    EXPECT_EQ(active(), nullptr);
    Key(Qt::Key_F4, Qt::ControlModifier);  // nothing to close: nothing happens
    EXPECT_TRUE(f.isVisible());
}

TEST_F(FrameTest, CloseWindowStandsInBothBarsAndNeedsAWindow) {
    // The setting decides which popup holds the item: "&Window" for 1 and "&Guides" for 0. Each
    // pass writes its own settings file and starts a new viewer.
    for (const char* cua : {"0", "1"}) {
        std::filesystem::remove(IniPath());
        WriteIni(std::string("[General]\nCUAMenus=") + cua + "\n[MinMax]\nUserZoom2=1\n");
        Start();
        QMenu* popup = Popup(cua[0] == '1' ? "&Window" : "&Guides");
        QAction* close = Item(popup, "Close &Window\tCtrl+F4");
        ASSERT_NE(close, nullptr) << ItemTexts(popup).join("|").toStdString();
        Show(popup);
        EXPECT_FALSE(close->isEnabled());
        GuideWindow* w = Open(guideA);
        ASSERT_NE(w, nullptr);
        // The item's state was last set while no guide was open, so the popup has to be shown
        // again before it can read as enabled.
        Show(popup);
        ASSERT_TRUE(close->isEnabled());
        close->trigger();
        Settle();
        EXPECT_TRUE(Frame().GuideWindows().empty());
        // The popup and its action belong to this pass's frame, so both are looked up anew after
        // the next Start.
        app.reset();
    }
}

TEST_F(FrameTest, TheWindowListNamesEveryWindowAndActivatesTheChosenOne) {
    MainFrame& f = Start();
    GuideWindow* a = Open(guideA);
    GuideWindow* b = Open(guideB);
    QMenu* guides = Popup("&Guides");
    Show(guides);
    const QStringList texts = ItemTexts(guides);
    ASSERT_GE(texts.size(), 3);
    // The window lines stand last in the popup, so with two guides they are found from the end,
    // whatever items come before them.
    EXPECT_EQ(texts[texts.size() - 2], QString("&1 a.ng (1)"));
    EXPECT_EQ(texts.back(), QString("&2 b.ng (2)"));
    EXPECT_FALSE(guides->actions()[texts.size() - 2]->isChecked());
    EXPECT_TRUE(guides->actions().back()->isChecked());
    guides->actions()[texts.size() - 2]->trigger();
    QApplication::processEvents();
    EXPECT_EQ(f.ActiveChild(), a);
    // The window is deleted outright and not closed, so the list must also drop a window that went
    // away without a close.
    delete b;
    Settle();
    Show(guides);
    EXPECT_FALSE(ItemTexts(guides).join("|").contains("b.ng"));
}

TEST_F(FrameTest, TheStatusBarShowsTheGuideItsPlaceAndMessages) {
    MainFrame& f = Start();
    GuideWindow* w = Open(WriteCredited("c.ng", "x"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(f.statusBar()->isVisible());
    EXPECT_GE(f.statusBar()->height(), f.fontMetrics().height());  // room for a line of text
    EXPECT_EQ(f.StatusTitle(), "Guide c.ng");
    EXPECT_EQ(f.StatusEntry(), "one");
    EXPECT_EQ(f.StatusPosition(), "Line 1 of 3");
    EXPECT_EQ(w->windowTitle().toStdString(), "c.ng (1) - Guide c.ng");
    w->ViewWidget()->setFocus();
    Key(Qt::Key_Down);
    EXPECT_EQ(f.StatusPosition(), "Line 2 of 3");
    // Alt+F2 leads past the end of the file: the entry stays, and the bar says so.
    Key(Qt::Key_F2, Qt::AltModifier);
    EXPECT_EQ(w->Guide().SelectedLine, 2);
    EXPECT_EQ(f.statusBar()->currentMessage(), "This link leads nowhere.");
    EXPECT_EQ(w->Guide().CheckedItem, 1);  // the check mark stays with the entry shown
    // A short entry has no place to show.
    GuideWindow* a = Open(guideA);
    EXPECT_EQ(f.StatusPosition(), "");
    EXPECT_EQ(f.StatusEntry(), "one");
    // Following a line names the entry it leads to.
    a->ViewWidget()->setFocus();
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_EQ(f.StatusEntry(), "Entry 2");
    // Hidden from the Options popup, and kept so.
    QAction* item = Item(Popup("&Options"), "S&tatus Bar");
    ASSERT_NE(item, nullptr);
    Show(Popup("&Options"));
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(f.statusBar()->isVisible());
    Show(Popup("&Options"));
    EXPECT_FALSE(item->isChecked());
    f.close();
    app.reset();
    EXPECT_NE(ReadIni().find("StatusBar=0"), std::string::npos);
    MainFrame& again = Start();
    EXPECT_FALSE(again.statusBar()->isVisible());
}

TEST_F(FrameTest, AGuideNamedInLatinOneOpensFromTheCommandLine) {
    // The hex escape ends at the dot, which is no hex digit, so the name gets the single byte E9.
    // Followed by a dot, that byte is not valid UTF-8.
    const std::string latin = (dir / "caf\xE9.ng").string();
    std::filesystem::copy_file(guideA, latin);
    WriteIni("[General]\nKeepAllOpen=1\n[MinMax]\nUserZoom2=1\nAutoZoom2=1\n");
    MainFrame& f = Start({latin});
    ASSERT_EQ(f.GuideWindows().size(), 1u);
    GuideWindow* w = f.GuideWindows()[0];
    EXPECT_EQ(w->Guide().FileName.text(), latin);  // the bytes as they came
    EXPECT_TRUE(services.MessageTexts().empty());
    // Shown with the byte made visible; kept in the settings as it is.
    EXPECT_EQ(w->windowTitle().toStdString(), "caf\\xE9.ng (1)");
    f.close();
    app.reset();
    EXPECT_NE(ReadIni().find("File001=" + latin + "\n"), std::string::npos);
    MainFrame& again = Start();
    // This start has no arguments, so the window can only come from the guide list that
    // KeepAllOpen saved.
    ASSERT_EQ(again.GuideWindows().size(), 1u);
    EXPECT_EQ(again.GuideWindows()[0]->Guide().FileName.text(), latin);
}

TEST_F(FrameTest, GuidesThatFailToOpenAtOneGoAreNamedInOneBox) {
    const std::string bad = (dir / "bad.ng").string(), notaguide = (dir / "notaguide.ng").string();
    const std::string missing = (dir / "missing.ng").string(), pipe = (dir / "x.ng").string();
    // These 12 bytes begin with NG and are reported as corrupt, while the plain text below is
    // reported as not a guide.
    test::WriteAll(bad, std::string("NG") + std::string(10, '\0'));
    test::WriteAll(notaguide, std::string(1000, 't'));  // text, long enough for a header
    // Opening a pipe for reading normally waits for a writer, and none comes here. A viewer that
    // simply opened it would hang instead of reporting an error.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    MainFrame& f = Start({bad, guideA, notaguide, missing, pipe});
    EXPECT_EQ(f.GuideWindows().size(), 1u);
    const auto boxes = services.CallsOf(test::ServiceCall::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "File or Disk Error");
    // The failures are listed in the order of the arguments, with the guide that opened left out.
    EXPECT_EQ(boxes[0].text, "These guides could not be opened:\n"
                             "\n" + bad + ": " + std::string(ErrorText(Error::FileCorrupt)) +
                             "\n" + notaguide + ": " + std::string(ErrorText(Error::NotAGuide)) +
                             "\n" + missing + ": " + std::string(ErrorText(Error::FileNotFound)) +
                             "\n" + pipe + ": " + std::string(ErrorText(Error::NotARegularFile)));
    // Many handed over at once: one box, of a bounded size.
    services.Calls.clear();
    std::vector<std::string> gone;
    for (int i = 0; i < 256; ++i) gone.push_back((dir / ("gone" + std::to_string(i) + ".ng")).string());
    app->HandOver(HandOverOf(gone));
    // The box may come only after HandOver has returned, so the test waits up to three seconds for
    // it. The Settle that follows gives a second, unwanted box time to show up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !services.CallsOf(test::ServiceCall::Kind::MessageBox).empty(); }, 3000));
    Settle();
    const std::vector<std::string> texts = services.MessageTexts();
    ASSERT_EQ(texts.size(), 1u);
    // Ten failures are named, gone0 to gone9, and the rest are counted: 256 - 10 = 246.
    EXPECT_NE(texts[0].find(gone[9] + ": "), std::string::npos);
    EXPECT_TRUE(texts[0].ends_with("\n... and 246 more.")) << texts[0];
    // One guide opened alone is named too.
    services.Calls.clear();
    f.OpenUserGuide(missing);
    EXPECT_EQ(services.MessageTexts(),
              std::vector<std::string>{"This guide could not be opened:\n\n" + missing + ": " +
                                       std::string(ErrorText(Error::FileNotFound))});
}

TEST_F(FrameTest, AMaximisedFrameKeepsBothPlacements) {
    WriteIni("[General]\nKeepAppSize=1\n[MinMax]\nUserZoom2=1\n[AppSize]\nLeft=30\nTop=40\nRight=630\nBottom=540\n");
    MainFrame& f = Start();
    f.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(f.isMaximized());
    f.close();
    app.reset();
    const std::string ini = ReadIni();
    EXPECT_NE(ini.find("AreWeMax=1"), std::string::npos) << ini;
    // The normal rectangle stays the one that was saved.
    EXPECT_NE(ini.find("Left=30\nTop=40\nRight=630\nBottom=540"), std::string::npos) << ini;
    MainFrame& again = Start();
    QApplication::processEvents();  // the maximise is posted
    EXPECT_TRUE(again.isMaximized());
    // The file stores edges while QRect takes a size: 630 - 30 = 600 wide and 540 - 40 = 500 high.
    // The normal geometry is compared because the plain one is that of the maximised frame.
    EXPECT_EQ(again.normalGeometry(), QRect(30, 40, 600, 500));
}

TEST_F(FrameTest, DragScrollingRunsFromThePressToTheRelease) {
    Start();
    // Three hundred lines in a window 200 pixels high leave plenty to scroll.
    GuideWindow* w = Open(WriteLongGuide("long.ng", std::vector<std::string>(300, "short")));
    w->resize(300, 200);
    QApplication::processEvents();
    GuideWindowView* view = w->ViewWidget();
    view->viewport()->repaint();
    const int width = view->viewport()->width();
    const int h = view->viewport()->height();
    // Pressed right of the text: no line is selected, the drag begins.
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(width - 5, 10));
    EXPECT_EQ(w->Guide().SelectedLine, 1);
    // The event is built by hand so that it carries the held left button and a point 99 pixels
    // beyond the viewport's height, which makes the drag scroll down.
    QMouseEvent below(QEvent::MouseMove, QPointF(20, h + 99), view->viewport()->mapToGlobal(QPointF(20, h + 99)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &below);
    const int moved = view->ScrollPosition().Y;
    EXPECT_GT(moved, 0);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, h - 5));
    QMouseEvent after(QEvent::MouseMove, QPointF(20, h + 99), view->viewport()->mapToGlobal(QPointF(20, h + 99)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &after);
    QTest::qWait(120);  // the drag timer would have ticked twice
    // Equality covers both the later move without a button and the wait: if either still scrolled,
    // the position would have passed the recorded one.
    EXPECT_EQ(view->ScrollPosition().Y, moved);
}

}  // namespace
}  // namespace lorikeet
