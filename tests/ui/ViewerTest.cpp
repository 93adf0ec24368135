/*
 * Drives the viewer's frame and guide windows with keys, mouse events and commands, and checks
 * what a user would see: captions, menu titles, boxes, geometry and the saved settings. A test may
 * first write a settings file, then calls Start() and opens guides in the frame it returns.
 * Dialogs and message boxes end in the recording services object, so a reply is scripted before
 * the key or command that needs it, and the recorded calls are read afterwards. Qt does part of
 * its work in the event loop, which is why processEvents() often stands between an action and its
 * check. Tests that start twice reset app in between.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ViewerFixture.h"
#include "ui/MainFrame.h"
#include "ui/ViewerApp.h"
#include "SampleGuides.h"
#include "guide/GuideFile.h"
#include "view/EntryView.h"
#include "settings/ProfileFile.h"
#include "ui/GuideWindow.h"
#include "ui/GuideWindowView.h"
#include "app/CommandRouting.h"
#include "app/FrameCaption.h"
#include "resources/DialogResources.h"
#include "platform/QtPointerSink.h"
#include "resources/WaitCursorFrames.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::Link;
using test::Target;
using test::TempDir;

class ViewerTest : public test::ViewerFixture {};

TEST_F(ViewerTest, NumbersCaptionsAndOpenFiles) {
    Start();
    GuideWindow* w1 = Open(guideA);
    GuideWindow* w2 = Open(guideA);
    GuideWindow* w3 = Open(guideB);
    ASSERT_TRUE(w1 && w2 && w3);
    // The file name leads (the guide has no title), so that minimised windows tell guides apart.
    EXPECT_EQ(w1->windowTitle().toStdString(), "a.ng (1)");
    EXPECT_EQ(w2->windowTitle().toStdString(), "a.ng (2)");
    EXPECT_EQ(w1->objectName(), "LorikeetChild");
    // The same name once in the open files.
    EXPECT_EQ(app->Config().OpenFiles.size(), 2u);
    // Frees number 2 while 1 and 3 stay in use. The next window opened must take 2 and the one
    // after it 4, so a new window gets the lowest free number and not a running count.
    delete w2;
    QApplication::processEvents();
    GuideWindow* again = Open(guideB);
    GuideWindow* four = Open(guideB);
    EXPECT_EQ(again->WindowNumber(), 2);
    EXPECT_EQ(four->WindowNumber(), 4);
    // Closing removes the name once; a second window of the same guide finds nothing more to remove.
    delete w1;
    EXPECT_FALSE(app->Config().OpenFiles.Contains(guideA));
    EXPECT_TRUE(app->Config().OpenFiles.Contains(guideB));
    EXPECT_TRUE(services.MessageTexts().empty());
}

TEST_F(ViewerTest, OpenErrorsShowTheBoxAndKeepNoName) {
    MainFrame& f = Start();
    // A title without menus or entries must give 70, and 500 bytes of x must give 80, so the two
    // kinds of bad file stay distinguishable.
    test::WriteBytes(dir / "short.ng", GuideBuilder().Title("x").Build());
    test::WriteBytes(dir / "text.ng", test::Bytes(500, 'x'));
    GuideBuilder pastTheEnd;
    // 1 << 20 is offset 1048576, far beyond the end of a file with one menu and one entry.
    pastTheEnd.Menu("M", {{"far", Target::At(1 << 20)}});
    pastTheEnd.LongEntry({"unreachable"});
    pastTheEnd.WriteTo(dir / "far.ng");
    GuideBuilder intoTheHeader;
    // Offset 100 does exist in the file, so a comparison with the file's size alone would let it
    // through. The expected 70 shows that a target before the entries is refused like one past the
    // end.
    intoTheHeader.Menu("M", {{"header", Target::At(100)}});
    intoTheHeader.LongEntry({"unreachable"});
    intoTheHeader.WriteTo(dir / "header.ng");
    const struct { std::string path; ErrorCode code; } cases[] = {
        {(dir / "missing.ng").string(), 60}, {(dir / "short.ng").string(), 70}, {(dir / "text.ng").string(), 80},
        {(dir / "far.ng").string(), 70},     {(dir / "header.ng").string(), 70},
    };
    for (const auto& c : cases) {
        // Each case must count its own box only, so the records of the case before are dropped.
        services.Calls.clear();
        EXPECT_EQ(Open(c.path), nullptr);
        const auto boxes = services.CallsOf(test::ServiceCall::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u) << c.path;
        EXPECT_EQ(boxes[0].text, "This guide could not be opened:\n\n" + c.path + ": " + std::string(ErrorText(c.code)));
        EXPECT_EQ(boxes[0].caption, "File or Disk Error");
        EXPECT_EQ(boxes[0].icon, MessageIcon::Stop);
        // A window's id is its widget's address in these tests, so the owner of a box can be
        // compared with the frame itself.
        EXPECT_EQ(boxes[0].owner, reinterpret_cast<WindowId>(&f));
        // A guide that cannot be opened is not kept to be reopened, and fail, at every start.
        EXPECT_FALSE(app->Config().OpenFiles.Contains(c.path));
    }
    EXPECT_TRUE(f.GuideWindows().empty());
}

TEST_F(ViewerTest, AFirstStartWithoutAnyFontFileShowsNoBox) {
    // The font file has to go before Start(), because the check is about what the very first start
    // finds.
    std::filesystem::remove(dir / "fonts" / "default.ngf");
    MainFrame& f = Start({guideA});
    ASSERT_EQ(f.GuideWindows().size(), 1u);
    EXPECT_TRUE(services.MessageTexts().empty());
    // A damaged one is still reported.
    test::WriteAll(dir / "fonts" / "default.ngf", "short");
    // The damaged file was written after the start, so the error has to come from opening this
    // second window. The list compared holds all messages so far, which also proves that the start
    // added none.
    f.OpenGuideWindow(guideB, f.UserLoadedStyle());
    EXPECT_EQ(services.MessageTexts(), std::vector<std::string>{std::string(ErrorText(110))});
}

TEST_F(ViewerTest, OpenCommandUsesTheFileDialog) {
    MainFrame& f = Start();
    // Replies are set before the command, since OpenCommand() returns only after the dialog has
    // been answered. A cancelled dialog gives a null window and leaves the list of open files
    // empty.
    services.CancelFile();
    EXPECT_EQ(f.OpenCommand(), nullptr);
    EXPECT_TRUE(app->Config().OpenFiles.empty());
    services.ChooseFile(guideA);
    GuideWindow* w = f.OpenCommand();
    ASSERT_NE(w, nullptr);
    const auto dialogs = services.CallsOf(test::ServiceCall::Kind::OpenFile);
    // The cancelled dialog was recorded too, so the one that chose the guide is at index 1.
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].file.Caption, "File Open");
    EXPECT_EQ(dialogs[1].file.Pattern, "Norton Guides (*.ng)");
    EXPECT_EQ(dialogs[1].file.Directory, std::string(app->Config().NGDir.text()));
}

TEST_F(ViewerTest, GuideMenusFollowTheActiveWindowInBothBars) {
    // Both bars run through the same steps. The guide's menus start at index 3 in the first and at
    // index 5 in the CUA bar, which has two more titles before them.
    for (const bool cua : {false, true}) {
        std::filesystem::remove(IniPath());
        WriteIni(std::string("[General]\nCUAMenus=") + (cua ? "1" : "0") + "\n[MinMax]\nUserZoom2=1\n");
        MainFrame& f = Start();
        // Taken before any guide is open, this list is the base for every expected bar and must
        // come back unchanged at the end.
        const QStringList own = BarTitles();
        GuideWindow* a = Open(guideA);
        QApplication::processEvents();
        QStringList withA = own;
        // After the frame's Bookmarks (and Window) popups; before Help.
        withA.insert(cua ? 5 : 3, "First");
        withA.insert(cua ? 6 : 4, "Menu 2");
        withA.insert(cua ? 7 : 5, "Menu 3");
        EXPECT_EQ(BarTitles(), withA);
        EXPECT_EQ(f.ActiveGuideWindow(), a);
        // The second guide brings one menu where the first had three, so the bar is right only if
        // the first guide's titles were taken out and not merely added to.
        GuideWindow* b = Open(guideB);
        QApplication::processEvents();
        QStringList withB = own;
        withB.insert(cua ? 5 : 3, "First");
        EXPECT_EQ(BarTitles(), withB);
        EXPECT_EQ(f.ActiveGuideWindow(), b);
        // Maximised: Qt shows the child's controls in the bar's corners; the guide menus stay between the frame's.
        b->showMaximized();
        QApplication::processEvents();
        // Makes the first guide active again while the windows are maximised: its three menus must
        // return, and the frame's caption must now carry its window's name.
        f.Mdi()->setActiveSubWindow(a);
        QApplication::processEvents();
        EXPECT_EQ(BarTitles(), withA);
        EXPECT_EQ(f.windowTitle().toStdString(), FrameCaption("a.ng (1)", true));
        // The last window closed leaves the frame's own menus.
        delete a;
        delete b;
        QApplication::processEvents();
        EXPECT_EQ(BarTitles(), own);
        EXPECT_EQ(f.ActiveGuideWindow(), nullptr);
        // Ends this pass's application, so that the next Start() reads the settings written for
        // the other bar.
        app.reset();
    }
}

TEST_F(ViewerTest, KeysReachTheirCommands) {
    MainFrame& f = Start();
    GuideWindow* w = Open(guideA);
    ASSERT_NE(w, nullptr);
    w->ViewWidget()->setFocus();
    QApplication::processEvents();
    GuideFile& g = w->Guide();
    // Kept so that Previous can be checked against the exact place in the history it must return
    // to.
    const std::int32_t first = g.History().Current();
    Key(Qt::Key_Down);
    EXPECT_EQ(g.SelectedLine, 2);
    Key(Qt::Key_Return);  // line 2 leads to entry 2
    EXPECT_EQ(g.Entry().LineText(1).text(), "Entry 2");
    Key(Qt::Key_Slash, Qt::KeypadModifier);  // Previous
    EXPECT_EQ(g.History().Current(), first);
    Key(Qt::Key_F3, Qt::AltModifier);  // item 3 of menu 1
    EXPECT_EQ(g.Entry().LineText(1).text(), "Entry 3");
    EXPECT_EQ(g.CheckedItem, 3);
    QMenu* menu1 = f.menuBar()->actions()[3]->menu();  // after Guides, Options and Bookmarks
    // CheckedItem counts from 1 and the menu's actions from 0, so item 3 is actions()[2]. Item 1
    // is looked at as well, to see that the mark is not simply on everything.
    EXPECT_TRUE(menu1->actions()[2]->isChecked());
    EXPECT_FALSE(menu1->actions()[0]->isChecked());
    // Alt+F4 usually closes a window, so it is not enough that item 4 becomes checked: the frame
    // must also still be visible afterwards.
    Key(Qt::Key_F4, Qt::AltModifier);  // 504: item 4, not the frame's close
    EXPECT_EQ(g.CheckedItem, 4);
    EXPECT_TRUE(f.isVisible());
    Key(Qt::Key_F12, Qt::AltModifier);  // no item 12: nothing moves
    EXPECT_EQ(g.CheckedItem, 4);
    services.CancelFile();
    Key(Qt::Key_F3);  // Open
    EXPECT_EQ(services.CallsOf(test::ServiceCall::Kind::OpenFile).size(), 1u);
    // 208 is the frame's: a guide window hands it on, and Setup opens over the frame.
    services.ScriptDialog().Escape();
    Key(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
    // An ASSERT, because the next line reads the first recorded dialog and needs it to exist.
    ASSERT_EQ(services.DialogNames(), std::vector<std::string>{"SETUP"});
    EXPECT_EQ(services.Dialogs[0].owner, reinterpret_cast<WindowId>(&f));
    EXPECT_EQ(g.CheckedItem, 4);  // and the window took it for no key of its own
}

TEST_F(ViewerTest, TheDesktopsKeysAndTheMouseButtonsReachTheirCommands) {
    MainFrame& f = Start();
    GuideWindow* w = Open(guideA);
    ASSERT_NE(w, nullptr);
    w->ViewWidget()->setFocus();
    QApplication::processEvents();
    GuideFile& g = w->Guide();
    const std::int32_t first = g.History().Current();
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);  // to entry 2
    const std::int32_t second = g.History().Current();
    // Each later check tells a step back from a step forward by comparing with these two values,
    // so they must differ or the checks would prove nothing.
    ASSERT_NE(second, first);
    Key(Qt::Key_Slash);  // the main block's slash
    EXPECT_EQ(g.History().Current(), first);
    // The asterisk is the counterpart of the slash: it steps forward again, from the first entry
    // to the second.
    Key(Qt::Key_Asterisk, Qt::ShiftModifier);
    EXPECT_EQ(g.History().Current(), second);
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(g.History().Current(), first);
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(g.History().Current(), second);
    QWidget* viewport = w->ViewWidget()->viewport();
    // The events go to the viewport and not to the view itself, because a Qt scroll area receives
    // its mouse input there.
    QTest::mouseClick(viewport, Qt::BackButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(g.History().Current(), first);
    QTest::mouseClick(viewport, Qt::ForwardButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(g.History().Current(), second);
    QTest::mouseDClick(viewport, Qt::BackButton, Qt::NoModifier, QPoint(5, 5));  // its second press steps too
    EXPECT_EQ(g.History().Current(), first);
    // Steps forward from the first entry to the second again, the state that the typing check
    // below expects to find unchanged.
    QTest::mouseClick(viewport, Qt::ForwardButton, Qt::NoModifier, QPoint(5, 5));
    // Typed into a text box, / is text and nothing moves.
    auto* edit = new QLineEdit(&f);
    edit->show();
    // With the focus in the text box, a slash or an asterisk that still moved the history would
    // show up as a changed Current() below.
    edit->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(edit, "a/b-c");
    EXPECT_EQ(edit->text(), "a/b-c");
    EXPECT_EQ(g.History().Current(), second);
    delete edit;
    w->ViewWidget()->setFocus();
    // Alt+4 chooses what Alt+F4 does where the desktop keeps Alt+F4.
    Key(Qt::Key_4, Qt::AltModifier);
    EXPECT_EQ(g.CheckedItem, 4);
    Key(Qt::Key_W, Qt::ControlModifier);  // File > Close: the guide window goes, the frame stays
    // Closing is not finished when the key press returns, so the events are settled before the
    // windows are counted.
    Settle();
    EXPECT_TRUE(f.GuideWindows().empty());
    EXPECT_TRUE(f.isVisible());
    Key(Qt::Key_Q, Qt::ControlModifier);
    Settle();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ViewerTest, ClickSelectsAndDoubleClickOpens) {
    Start();
    GuideWindow* w = Open(guideA);
    w->resize(400, 300);
    QApplication::processEvents();
    GuideWindowView* view = w->ViewWidget();
    view->viewport()->repaint();  // lays the entry out
    GuideFile& g = w->Guide();
    const int y2 = w->View().Layout().Top(2) + 2;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, y2));
    EXPECT_EQ(g.SelectedLine, 2);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, y2));
    EXPECT_EQ(g.Entry().LineText(1).text(), "Entry 2");
}

TEST_F(ViewerTest, DragScrollingMovesATenthOfTheDistance) {
    Start();
    // 300 lines of 150 characters are larger than the small window in both directions, so the end
    // of the scroll range does not cut short the steps measured below.
    GuideWindow* w = Open(WriteLongGuide("long.ng", std::vector<std::string>(300, std::string(150, 'w'))));
    w->resize(300, 200);
    QApplication::processEvents();
    GuideWindowView* view = w->ViewWidget();
    view->viewport()->repaint();
    const int h = view->viewport()->height();
    const int width = view->viewport()->width();
    // h - 1 is the last row inside the viewport, so this point is 100 pixels outside it and a
    // tenth of that is 10. ScrollPoint holds the horizontal position first, then the vertical one.
    view->DragScrollStep(QPoint(10, h - 1 + 100));  // 100 below: 10 down
    EXPECT_EQ(view->ScrollPosition(), (ScrollPoint{0, 10}));
    // A tenth of 5 is 0 in whole numbers, and the drag would stand still. The step is raised to 1,
    // so the position goes from 10 to 11.
    view->DragScrollStep(QPoint(10, h - 1 + 5));  // close by: at least 1
    EXPECT_EQ(view->ScrollPosition(), (ScrollPoint{0, 11}));
    // A tenth of 50000 would be 5000, but the step is held to one viewport width. The row is
    // inside the viewport, so the vertical position stays at 11.
    view->DragScrollStep(QPoint(width - 1 + 50000, 10));  // far right: at most a page
    EXPECT_EQ(view->ScrollPosition(), (ScrollPoint{width, 11}));
    view->DragScrollStep(QPoint(10, 10));  // inside: nothing
    EXPECT_EQ(view->ScrollPosition(), (ScrollPoint{width, 11}));
}

TEST_F(ViewerTest, SettingsWrittenAtCloseReopenTheGuides) {
    WriteIni("[General]\nKeepAllOpen=1\nKeepAppSize=1\n[MinMax]\nUserZoom2=1\nAutoZoom2=1\n"
             "[AppSize]\nLeft=30\nTop=40\nRight=630\nBottom=540\n");
    MainFrame& f = Start();
    // Right and Bottom are the edges just past the window: 630 - 30 gives the width 600, and 540 -
    // 40 the height 500.
    EXPECT_EQ(f.geometry(), QRect(30, 40, 600, 500));
    // Opened in the reverse of the sorted order, so that File001 below shows the list is sorted by
    // name and not by time of opening.
    Open(guideB);
    Open(guideA);
    // The new place must be what is saved: Left is 50, and Bottom is 60 + 400 = 460.
    f.setGeometry(50, 60, 700, 400);
    f.close();
    QApplication::processEvents();
    // The application is gone before the file is read, so the text compared is what the next start
    // will find.
    app.reset();
    const std::string ini = ReadIni();
    EXPECT_NE(ini.find("File001=" + guideA), std::string::npos) << ini;
    EXPECT_NE(ini.find("File002=" + guideB), std::string::npos);
    EXPECT_NE(ini.find("Left=50"), std::string::npos);
    EXPECT_NE(ini.find("Bottom=460"), std::string::npos);

    // Starts again from the file just written, without another WriteIni(), so the values make the
    // whole round trip.
    MainFrame& again = Start();
    const auto windows = again.GuideWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->Guide().FileName.text(), guideA);  // sorted order
    EXPECT_EQ(windows[1]->Guide().FileName.text(), guideB);
    EXPECT_EQ(again.geometry(), QRect(50, 60, 700, 400));
}

// A settings file that exists but cannot be read is named once at the start,
// and the close neither saves over it nor shows a box that would hold an ending session open.
TEST_F(ViewerTest, UnreadableSettingsAreSaidAtTheStartAndLeftAlone) {
    // One way for the settings to be unreadable: make puts the obstacle at the given path, and why
    // is the reason the box must mention.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* why;
    };
    // The fifo has no writer, so a plain blocking open for reading would wait for ever. The kind
    // of file has to be found out before it is opened.
    const std::vector<Case> cases{
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p); }, "it is a folder"},
        {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
        {"huge",
         [](const std::filesystem::path& p) {
             // The file starts with valid settings, and their 24 bytes come on top of MaxFileSize
             // characters, so it is just over the limit. Only its size can be the reason to refuse
             // it.
             std::ofstream(p) << "[General]\nKeepAllOpen=1\n" << std::string(ProfileFile::MaxFileSize, ';');
         },
         "larger than 16 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left a folder or a fifo at this path. remove_all() takes away either,
        // including a folder with contents.
        std::filesystem::remove_all(IniPath());
        std::filesystem::create_directories(IniPath().parent_path());
        c.make(IniPath());
        const auto before = std::filesystem::status(IniPath()).type();
        // file_size() is meant for regular files, so 0 stands for the folder and the fifo and
        // later means that there is no size to compare.
        const auto size = std::filesystem::is_regular_file(IniPath()) ? std::filesystem::file_size(IniPath()) : 0;
        services.Calls.clear();
        MainFrame& f = Start();
        // Counts calls of every kind, so a second box or an unexpected dialog at the start would
        // fail here too.
        ASSERT_EQ(services.Calls.size(), 1u);
        const std::string& text = services.Calls[0].text;
        EXPECT_NE(text.find(IniPath().string()), std::string::npos) << text;
        EXPECT_NE(text.find(c.why), std::string::npos) << text;
        EXPECT_NE(text.find("will not save over"), std::string::npos) << text;
        Open(guideA);
        f.close();
        QApplication::processEvents();
        app.reset();
        // Still the one call from the start: neither opening a guide nor closing the frame has
        // added another.
        EXPECT_EQ(services.Calls.size(), 1u) << services.Calls.back().text;
        // Had the close saved its settings here, a regular file would now stand where the folder
        // or the fifo was.
        EXPECT_EQ(std::filesystem::status(IniPath()).type(), before);
        if (size) {
            EXPECT_EQ(std::filesystem::file_size(IniPath()), size);
        }
    }
    std::filesystem::remove_all(IniPath());
}

TEST_F(ViewerTest, StartOpensTheSavedThenTheGivenGuides) {
    const std::string gone = (dir / "gone.ng").string();
    const std::string damaged = (dir / "damaged.ng").string();
    test::WriteBytes(damaged, test::Bytes(500, 'x'));
    // Guides from this list open in the AutoZoom state and the one passed to Start() in the
    // UserZoom state. The two differ here, so each window shows which setting it followed.
    WriteIni("[General]\nKeepAllOpen=1\n[MinMax]\nUserZoom2=1\nAutoZoom1=1\n[OpenFiles]\nFile001=" + guideB +
             "\nFile002=" + gone + "\nFile003=" + damaged + "\nTotal=3\n");
    MainFrame& f = Start({guideA});
    const auto windows = f.GuideWindows();
    ASSERT_EQ(windows.size(), 2u);
    // By name guideA would come first, so guideB at index 0 shows that the saved guides open
    // before the given one.
    EXPECT_EQ(windows[0]->Guide().FileName.text(), guideB);
    EXPECT_TRUE(windows[0]->isMinimized());  // the start-up state
    EXPECT_EQ(windows[1]->Guide().FileName.text(), guideA);
    EXPECT_FALSE(windows[1]->isMinimized());  // the user's state
    // The saved guides that are gone or damaged: one box for both, and they are not kept.
    ASSERT_EQ(services.MessageTexts().size(), 1u);
    const std::string text = services.MessageTexts()[0];
    EXPECT_NE(text.find(gone + ": " + std::string(ErrorText(60))), std::string::npos) << text;
    EXPECT_NE(text.find(damaged + ": " + std::string(ErrorText(80))), std::string::npos) << text;
    EXPECT_FALSE(app->Config().OpenFiles.Contains(gone));
    EXPECT_FALSE(app->Config().OpenFiles.Contains(damaged));
    f.close();
    app.reset();
    // The missing guide must also be absent from the saved file, or the next start would report it
    // again.
    EXPECT_EQ(ReadIni().find(gone), std::string::npos);
}

TEST_F(ViewerTest, NewGuidesOpenCascadedAtTwoThirdsOfTheClientArea) {
    MainFrame& f = Start();
    f.resize(900, 700);
    QApplication::processEvents();
    // The viewport is the area in which the MDI windows are placed, and so the base for the two
    // thirds.
    const QSize client = f.Mdi()->viewport()->size();
    GuideWindow* a = f.OpenGuideWindow(guideA, f.UserLoadedStyle());
    GuideWindow* b = f.OpenGuideWindow(guideB, f.UserLoadedStyle());
    QApplication::processEvents();
    const int title = a->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, a);
    // With a title height of 0 both windows would be expected at the same corner, and the check of
    // the cascade would be empty.
    ASSERT_GT(title, 0);
    // Two thirds are taken in whole numbers, multiplying before dividing, so the expected size
    // rounds down as the window's must.
    EXPECT_EQ(a->geometry(), QRect(0, 0, client.width() * 2 / 3, client.height() * 2 / 3));
    EXPECT_EQ(b->geometry(), QRect(title, title, client.width() * 2 / 3, client.height() * 2 / 3));
    // With every window closed the next starts at the corner again.
    delete a;
    delete b;
    EXPECT_EQ(f.OpenGuideWindow(guideA, f.UserLoadedStyle())->geometry().topLeft(), QPoint(0, 0));
}

TEST_F(ViewerTest, ANewGuideIsMaximisedWhenTheActiveOneIs) {
    WriteIni("[MinMax]\nUserZoom1=1\n");  // the user's guides open minimised
    Start();
    GuideWindow* a = Open(guideA);
    // Shows that the setting is in force. Without this, the maximised second window would not
    // prove that the active window's state wins over it.
    EXPECT_TRUE(a->isMinimized());
    a->showMaximized();
    QApplication::processEvents();
    GuideWindow* b = Open(guideB);
    QApplication::processEvents();
    EXPECT_TRUE(b->isMaximized());
}

TEST_F(ViewerTest, FrameCommandsArrangeAndCloseTheWindows) {
    MainFrame& f = Start();
    GuideWindow* a = Open(guideA);
    Open(guideB);
    f.Mdi()->resize(800, 600);
    // ArrangeIcons works on minimised windows, so one is needed before the command can be checked.
    a->showMinimized();
    QApplication::processEvents();
    f.Dispatch(Command::ArrangeIcons);
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so one is added to
    // compare it with the viewport's height.
    EXPECT_EQ(a->geometry().bottom() + 1, f.Mdi()->viewport()->height());
    EXPECT_EQ(a->geometry().left(), 0);
    f.Dispatch(Command::Tile);
    f.Dispatch(Command::Cascade);
    f.Dispatch(Command::CloseAll);
    QApplication::processEvents();
    // processEvents() does not by itself deliver these events here, so a window released through
    // deleteLater() would still exist and be counted below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.GuideWindows().empty());
    EXPECT_TRUE(app->Config().OpenFiles.empty());
    f.Dispatch(Command::End);  // no guide window: a guide's command does nothing
    f.Dispatch(Command::Exit);
    QApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ViewerTest, DamagedGuidesOpenOrFailButNeverBreak) {
    MainFrame& f = Start();
    std::vector<test::Bytes> files;
    GuideBuilder b;
    // One good target and three bad ones: far past the end, an offset where the file's data
    // begins, and a negative one.
    b.Menu("M", {{"entry", Target::To(1)}, {"far", Target::At(1 << 30)}, {"self", Target::At(378)},
                 {"neg", Target::At(-9)}});
    b.ShortEntry({{"loop", Target::At(378 + 40)}, {"x", Target::At(-1)}});
    const test::Bytes built = b.Build();
    // Four lengths of the same guide: whole, one byte short, half, and cut after 380 bytes.
    for (std::size_t cut : {built.size(), built.size() - 1, built.size() / 2, std::size_t{380}}) files.emplace_back(built.begin(), built.begin() + static_cast<long>(cut));
    // The seed is fixed, so each run makes the same five noisy files and a failure can be
    // repeated.
    std::uint32_t seed = 7;
    for (int k = 0; k < 5; ++k) {
        test::Bytes noise = built;
        // The noise starts at byte 378. Everything before it stays as built, so that the damage
        // falls on menus and entries.
        for (std::size_t i = 378; i < noise.size(); ++i) {
            seed = seed * 1103515245u + 12345u;
            // About one byte in seven is replaced. Both the choice and the new value come from the
            // higher bits, because the lowest bits of such a generator repeat after a few steps.
            if ((seed >> 16) % 7 == 0) noise[i] = static_cast<std::uint8_t>(seed >> 8);
        }
        files.push_back(noise);
    }
    int n = 0;
    int opened = 0;
    for (const test::Bytes& bytes : files) {
        const auto path = (dir / ("d" + std::to_string(n++) + ".ng")).string();
        test::WriteBytes(path, bytes);
        services.Calls.clear();
        GuideWindow* w = Open(path);
        // Refusing a damaged guide is a valid result, provided that exactly one box explains it.
        if (!w) {
            EXPECT_EQ(services.MessageTexts().size(), 1u) << path;  // a failure says why, once
            continue;
        }
        ++opened;
        w->ViewWidget()->viewport()->repaint();
        // Moves through the entry, its links and the history in turn. 501 to 504 choose the menu's
        // four items, so the bad targets are followed as well as the good one.
        for (CommandId c : {Command::Down, Command::Enter, Command::End, Command::Enter, Command::Previous,
                            Command::Backward, Command::Forward, CommandId(501), CommandId(502), CommandId(503),
                            CommandId(504)})
            f.Dispatch(c);
        w->ViewWidget()->viewport()->repaint();
        // Whatever the bytes, the window holds a sound entry.
        const GuideFile& g = w->Guide();
        EXPECT_LE(g.LineCount, EntryBuffer::MaxLines) << path;
        EXPECT_GE(g.SelectedLine, 1) << path;
        // SelectedLine is at least 1 even when an entry has no lines, hence the maximum with 1.
        EXPECT_LE(g.SelectedLine, std::max<int>(1, g.LineCount)) << path;
        // A line's stored text has its terminating zero as its last character, and this must hold
        // for damaged entries too.
        for (int i = 1; i <= g.LineCount; ++i) EXPECT_EQ(g.Entry().LineText(i).view().back(), '\0') << path;
        delete w;
    }
    EXPECT_GE(opened, 2);  // the whole guide and the one cut by a byte at least
}

TEST_F(ViewerTest, KeysOpenTheDialogs) {
    Start();
    GuideWindow* w = Open(guideA);
    w->ViewWidget()->setFocus();
    // F7: Find Text over the window; "three" is on line 3.
    services.ScriptDialog().Type(FindId::Text, "three").Ok();
    Key(Qt::Key_F7);
    EXPECT_EQ(w->Guide().SelectedLine, 3);
    Key(Qt::Key_Home);
    Key(Qt::Key_F4);  // Search Again
    EXPECT_EQ(w->Guide().SelectedLine, 3);
    // Shift+F10: About; Shift+Alt+F10: Setup, switching to the CUA bar with the guide's menus kept,
    // its Fonts button opening Font Setup owned by the Setup dialog.
    services.ScriptDialog().Escape();
    Key(Qt::Key_F10, Qt::ShiftModifier);
    // Replies are used in the order the dialogs open. This one is for Setup: pressing Fonts opens
    // Font Setup, which takes the Escape queued next, and then Setup goes on with its check box
    // and Ok.
    services.ScriptDialog().Press(SetupId::Fonts).Check(1045).Ok();
    services.ScriptDialog().Escape();
    Key(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(services.DialogNames(), (std::vector<std::string>{"FINDTEXT", "ABOUT", "SETUP", "SETUPFONTS"}));
    ASSERT_EQ(services.Dialogs.size(), 4u);
    EXPECT_EQ(services.Dialogs[0].owner, reinterpret_cast<WindowId>(w));
    EXPECT_EQ(services.Dialogs[3].owner, services.Dialogs[2].window);
    EXPECT_EQ(app->Config().CUAMenus, 1);
    const QStringList titles = BarTitles();
    // Index 5 is read below, so at least six titles must exist. It is the first place after the
    // five titles that precede a guide's menus in the CUA bar.
    ASSERT_GE(titles.size(), 6);
    EXPECT_EQ(titles[0], "&File");
    EXPECT_EQ(titles[5], "First");
    EXPECT_EQ(titles.back(), "&Help");
}

TEST(PointerSinkTest, FramesBecomeTheOverrideCursorAndTheArrowEndsIt) {
    QtPointerSink sink;
    WaitCursor cursor(&sink);
    cursor.LoadWaitCursor();
    ASSERT_NE(sink.Frame(1), nullptr);
    // Each frame's pointer draws its frame's disc: black and opaque where the rows say, clear elsewhere.
    for (int k = 1; k <= WaitCursor::FrameCount; ++k) {
        const QImage bits = sink.Frame(k)->bitmap().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage mask = sink.Frame(k)->mask().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(bits.size(), QSize(32, 32));
        EXPECT_EQ(sink.Frame(k)->hotSpot(), QPoint(0, 0));
        const CursorRows rows = WaitCursorFrame(k);
        // Differences are counted, so a wrong frame gives one failure with its number and not one
        // for each of its 1024 pixels.
        int differ = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool disc = CursorPixel(rows, y, x);
                // A QCursor draws black where bitmap and mask are both set, and nothing where both
                // are clear. Set bits come out dark in the converted images, so a grey below 128
                // means set.
                if ((qGray(bits.pixel(x, y)) < 128) != disc || (qGray(mask.pixel(x, y)) < 128) != disc) ++differ;
            }
        EXPECT_EQ(differ, 0) << k;
    }
    cursor.TickWaitCursor(true);  // the first active call shows frame 1
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    // The override cursor is compared by its picture, since Qt hands back a cursor and not the
    // frame's number.
    EXPECT_EQ(QApplication::overrideCursor()->bitmap().toImage(), sink.Frame(1)->bitmap().toImage());
    cursor.TickWaitCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // After freeing, the sink must no longer hold the frames, so Frame(1) is null again.
    cursor.FreeWaitCursor();
    EXPECT_EQ(sink.Frame(1), nullptr);
}

}  // namespace
}  // namespace lorikeet
