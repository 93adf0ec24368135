// A home for guides in the viewer: the Guide Directory, the recent guides,
// bookmarks, guides that open where they were left, Previous landing on the
// line left, and the help guide.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ViewerFixture.h"
#include "app/HelpGuide.h"
#include "dialogs/BookmarkCommands.h"
#include "home/GuideDirectoryText.h"
#include "resources/DialogResources.h"
#include "ui/GuideDirectoryModel.h"
#include "ui/GuideDirectoryWindow.h"
#include "ui/GuideWindowView.h"
#include "ui/HomeCommands.h"
#include "view/EntryView.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::ShortLine;
using test::Target;

// A guide whose menu leads to a list of 40 lines, each leading to a text of
// 50 lines: more than a window shows of either.
struct LongGuide {
    // Full path, in the same string form that FileName, Recent and the saved positions are
    // compared with.
    std::string path;
    // Place of the 40-line entry in the written file, in the unit History().Current() reports. The
    // same number turns up as text in the settings and in the bookmark file.
    std::int32_t list = 0;
    std::int32_t text = 0;
};

// Adds guide writers and menu readers to the viewer fixture. A test that checks what survives a
// restart closes the frame, resets app and calls Start again, then goes on with the frame of that
// second start and not with its old reference.
class HomeTest : public test::ViewerFixture {
protected:
    // Links name entries by the order of building: the menu's To(1) is the list built next, and
    // each list line's To(2) is the text built last. The numbers are set before their targets
    // exist, so an entry added in between would send the links elsewhere.
    LongGuide WriteLong(const std::string& name, const std::string& title = "Long") {
        GuideBuilder b;
        b.Title(title);
        b.Menu("M", {{"list", Target::To(1)}});
        std::vector<ShortLine> lines;
        for (int i = 1; i <= 40; ++i) lines.push_back({"item " + std::to_string(i), Target::To(2)});
        const int list = b.ShortEntry(lines);
        std::vector<std::string> text;
        for (int i = 1; i <= 50; ++i) text.push_back("text line " + std::to_string(i));
        const int long_ = b.LongEntry(text);
        // The two zeros only hold the places until the offsets are read from the builder after the
        // write.
        LongGuide g{(dir / name).string(), 0, 0};
        std::filesystem::create_directories(std::filesystem::path(g.path).parent_path());
        b.WriteTo(g.path);
        g.list = b.OffsetOf(list);
        g.text = b.OffsetOf(long_);
        return g;
    }
    // A guide with one text entry, whose single line is the title itself. The full path comes
    // back, ready to compare with what a window or the recent list reports.
    std::string WriteTitled(const std::string& name, const std::string& title) {
        GuideBuilder b;
        b.Title(title);
        b.Menu("M", {{"entry", Target::To(1)}});
        b.LongEntry({title});
        const auto path = dir / name;
        // A name may carry folders, as "ng/sub/asm.NG" does, and they must exist before the file
        // is written. Folders that are there already are left as they are.
        std::filesystem::create_directories(path.parent_path());
        b.WriteTo(path);
        return path.string();
    }
    // Separators come out as "-", so an expected list can show the grouping as well. A null menu
    // gives an empty list, so a missing popup fails a comparison instead of crashing.
    static QStringList Texts(QMenu* menu) {
        QStringList texts;
        if (menu)
            for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QString("-") : a->text());
        return texts;
    }
    // The match is exact, with the & of the mnemonic and the tab before the shortcut:
    // "&Contents\tF1" is found, "Contents" is not. Null when nothing matches or there is no menu,
    // so check it before use.
    static QAction* Item(QMenu* menu, const QString& text) {
        if (menu)
            for (QAction* a : menu->actions())
                if (a->text() == text) return a;
        return nullptr;
    }
    // The popup fills and greys its items as it opens.
    static void Show(QMenu* menu) { emit menu->aboutToShow(); }
    static QString Q(const std::string& s) { return QString::fromStdString(s); }
    void Keys(int key, int times) {
        for (int i = 0; i < times; ++i) Key(key);
    }
    // repaint() paints before it returns. Events waiting by then run in between, and the second
    // pass paints with their outcome, so a scroll position read next is a settled one.
    void Paint(GuideWindow* w) {
        w->ViewWidget()->viewport()->repaint();
        QApplication::processEvents();
        w->ViewWidget()->viewport()->repaint();
    }
    int ScrollTop(GuideWindow* w) { return w->ViewWidget()->verticalScrollBar()->value(); }
    // One bookmark a line, four fields split by tabs: guide path, entry offset, line, name.
    std::filesystem::path BookmarksFile() const { return dir / "config" / "bookmarks.tsv"; }
};

// Five files lie under the NG directory and three are listed. One listed guide sits in a subfolder
// with its extension in capitals; the text file and the file that only has a guide's name stay
// out.
TEST_F(HomeTest, TheDirectoryListsFiltersAndOpensTheGuidesOfTheNgDirectory) {
    const std::string clip = WriteTitled("ng/clip.ng", "Clipper Functions");
    const std::string assembler = WriteTitled("ng/sub/asm.NG", "Assembler Reference");
    GuideBuilder cut;
    cut.Menu("M", {{"gone", Target::At(1 << 20)}});
    test::Bytes broken = cut.Build();
    // Cut to 200 bytes, the file still gets a row, with the error text standing where a title
    // would. The same file later shows what opening a damaged guide says.
    broken.resize(200);
    test::WriteBytes(dir / "ng" / "broken.ng", broken);
    test::WriteAll(dir / "ng" / "notes.txt", "no guide");
    test::WriteAll(dir / "ng" / "fake.ng", "no guide either");
    const std::string ng = (dir / "ng").string();
    WriteIni("NG=" + ng + "\n[MinMax]\nUserZoom2=1\n");
    MainFrame& f = Start();

    Key(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    GuideDirectoryWindow* d = f.Home().Directory();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    // The window is visible before its scan has ended, so rows may be counted only once Scanning()
    // is false.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d->Scanning(); }, 10000));
    const GuideDirectoryModel& m = d->Model();
    ASSERT_EQ(m.rowCount(), 3);
    const auto cell = [&](int row, int column) { return m.data(m.index(row, column)).toString(); };
    EXPECT_EQ(cell(0, GuideDirectoryModel::Title), "Assembler Reference");
    // The File column holds the path relative to the NG directory, subfolder included.
    EXPECT_EQ(cell(0, GuideDirectoryModel::File), "sub/asm.NG");
    EXPECT_EQ(cell(1, GuideDirectoryModel::Title), Q(std::string(ErrorText(Error::FileCorrupt))));  // no whole header
    EXPECT_EQ(cell(2, GuideDirectoryModel::Title), "Clipper Functions");
    EXPECT_EQ(cell(2, GuideDirectoryModel::Size), Q(DirectorySizeText(std::filesystem::file_size(clip))));
    EXPECT_FALSE(cell(2, GuideDirectoryModel::Date).isEmpty());
    EXPECT_EQ(d->StatusText(), Q("3 guides in " + ng + "."));

    // Typing filters; Enter opens the guide left, and then brings its window back.
    QTest::keyClicks(d->FilterEdit(), "CLIP fun");
    // "CLIP fun" is no unbroken piece of "Clipper Functions": the two words match separately and
    // without regard to case. The model itself shrinks to the one row, while the status text still
    // counts all three guides.
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(d->StatusText(), Q("1 of 3 guides in " + ng + "."));
    QTest::keyClick(d->FilterEdit(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(f.GuideWindows().size(), 1u);
    GuideWindow* opened = f.GuideWindows()[0];
    EXPECT_EQ(opened->Guide().FileName.text(), clip);
    EXPECT_EQ(app->Config().Recent[0], clip);
    // Another guide must be active first, or the next Enter could not show that it brings the
    // earlier window back. The count stays at 2 instead of growing to 3.
    Open(guideA);
    QTest::keyClick(d->FilterEdit(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(f.GuideWindows().size(), 2u);
    EXPECT_EQ(f.ActiveChild(), opened);

    // Every guide again; a double click opens one, a damaged one says why it cannot be opened.
    d->FilterEdit()->clear();
    ASSERT_EQ(m.rowCount(), 3);
    QTableView* table = d->Table();
    // The clicks below need a place inside the viewport, so the table gets a known size before the
    // row's rectangle is asked for.
    table->resize(600, 300);
    const QRect first = table->visualRect(m.index(0, GuideDirectoryModel::Title));
    // The first click of the two, as a user's double click begins.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    Settle();
    ASSERT_EQ(f.GuideWindows().size(), 3u);
    EXPECT_EQ(f.ActiveChild()->Guide().FileName.text(), assembler);
    // Earlier calls are forgotten here, so the list compared below holds nothing but the message
    // about the damaged guide.
    services.Calls.clear();
    QTest::keyClick(d->FilterEdit(), Qt::Key_Down);  // the filter keeps the focus; the table moves
    // Down moves from row 0, the one double-clicked, to row 1, the damaged guide that OpenCurrent
    // then tries. No window is added for it.
    EXPECT_EQ(table->currentIndex().row(), 1);
    d->OpenCurrent();
    EXPECT_EQ(services.MessageTexts(), std::vector<std::string>{"This guide could not be opened:\n\n" + ng +
                                                                "/broken.ng: " + std::string(ErrorText(Error::FileCorrupt))});
    EXPECT_EQ(f.GuideWindows().size(), 3u);

    // Shown again, it looks again.
    WriteTitled("ng/deeper/new.ng", "Brand New");
    // Closing only hides this window: the same pointer and the same model are used again below.
    // The command starts a new scan, which finds the guide just written two folders down, so 3
    // rows become 4.
    d->close();
    EXPECT_FALSE(d->isVisible());
    f.Dispatch(Command::GuideDirectory);
    EXPECT_TRUE(d->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d->Scanning(); }, 10000));
    EXPECT_EQ(m.rowCount(), 4);
}

TEST_F(HomeTest, TheDirectoryGoesWithTheCommandsItOpensGuidesThrough) {
    // Its choice of a guide calls back into them: it may not outlive them.
    MainFrame& f = Start();
    // A second set of commands beside the frame's own, so that it can be destroyed while the frame
    // lives on.
    auto home = std::make_unique<HomeCommands>(f);
    home->Command(Handler::GuideDirectory, Command::GuideDirectory);
    QPointer<GuideDirectoryWindow> d = home->Directory();
    ASSERT_TRUE(d);
    // The pointer is checked with no event loop in between, so the window has to be gone by the
    // time the destructor returns; a deletion left for later would fail here.
    home.reset();
    EXPECT_TRUE(d.isNull());
}

// Covers both menu bars and both directions: the list built while guides open and written at the
// end, then a list read from settings written by hand.
TEST_F(HomeTest, RecentGuidesStandAboveTheWindowListNewestFirst) {
    WriteIni("[General]\nCUAMenus=1\n[MinMax]\nUserZoom2=1\n");
    MainFrame& f = Start();
    QMenu* file = Popup("&File");
    Show(file);
    EXPECT_FALSE(Texts(file).join("|").contains("&1 "));  // none yet
    ASSERT_NE(f.OpenUserGuide(guideA), nullptr);
    ASSERT_NE(f.OpenUserGuide(guideB), nullptr);
    f.OpenUserGuide((dir / "missing.ng").string());  // an open that fails is not recent
    // The items are filled as the popup opens, so each change is followed by Show before the texts
    // are read.
    Show(file);
    const QStringList texts = Texts(file);
    // The places around this one are checked relative to it: a separator before, the second recent
    // guide after, then a separator, then Exit. Items added higher up in the menu do not disturb
    // the test.
    const qsizetype newest = texts.indexOf(Q("&1 " + guideB));
    ASSERT_GE(newest, 0) << texts.join("|").toStdString();
    EXPECT_EQ(texts[newest + 1], Q("&2 " + guideA));
    EXPECT_EQ(texts[newest - 1], "-");
    EXPECT_EQ(texts[newest + 2], "-");
    EXPECT_EQ(texts[newest + 3], "E&xit\tCtrl+Q");  // then the window list
    EXPECT_EQ(texts.back(), "&2 b.ng (2)");
    EXPECT_EQ(texts.count(Q("&1 " + guideB)), 1);  // filled anew each time, never twice

    // A guide that is gone stays listed, greyed.
    std::filesystem::rename(guideA, dir / "moved.ng");
    Show(file);
    EXPECT_FALSE(Item(file, Q("&2 " + guideA))->isEnabled());
    EXPECT_TRUE(Item(file, Q("&1 " + guideB))->isEnabled());
    // Chosen, a recent guide opens as Open opens it: in a window of its own.
    Item(file, Q("&1 " + guideB))->trigger();
    Settle();
    // guideB already has a window, yet the count goes from 2 to 3. The Guide Directory differs
    // here: it brings back the window a guide already has.
    EXPECT_EQ(f.GuideWindows().size(), 3u);
    f.close();
    app.reset();
    // Read only after the frame is closed and the application gone, when the settings have been
    // written.
    const std::string ini = ReadIni();
    EXPECT_NE(ini.find("[Recent]\nFile001=" + guideB + "\nFile002=" + guideA + "\nTotal=2"), std::string::npos)
        << ini;

    // The other bar lists them above its Exit too, and the open windows after.
    std::filesystem::remove(IniPath());
    // Total stands before File001 here, while the viewer writes it last: reading must not depend
    // on the order of the keys.
    WriteIni("[General]\nCUAMenus=0\n[MinMax]\nUserZoom2=1\n[Recent]\nTotal=1\nFile001=" + guideB + "\n");
    Start();
    Open(guideB);
    QMenu* guides = Popup("&Guides");
    Show(guides);
    const QStringList alt = Texts(guides);
    const qsizetype at = alt.indexOf("&Print Entry...\tCtrl+P");
    ASSERT_GE(at, 0);
    // Compares the whole rest of the menu after Print Entry, so an item too many at the end fails
    // as well.
    EXPECT_EQ(alt.mid(at + 1),
              (QStringList{"-", Q("&1 " + guideB), "-", "E&xit\tCtrl+Q", "-", "&1 b.ng (1)"}));
}

// Three dialogs are asked for: one cancelled before any guide was opened, one that chooses a
// guide, and one cancelled after it. The first and the third show where the starting folder comes
// from.
TEST_F(HomeTest, TheOpenDialogStartsInTheFolderOfTheLastGuideOpened) {
    WriteIni("NG=" + (dir / "fonts").string() + "\n[MinMax]\nUserZoom2=1\n");
    MainFrame& f = Start();
    // The answer has to be set before the command runs, as the command asks for the file while it
    // is running.
    services.CancelFile();
    f.OpenCommand();
    std::filesystem::create_directories(dir / "elsewhere");
    const std::string there = WriteTitled("elsewhere/x.ng", "X");
    services.ChooseFile(there);
    ASSERT_NE(f.OpenCommand(), nullptr);
    services.CancelFile();
    f.OpenCommand();
    const auto dialogs = services.CallsOf(test::ServiceCall::Kind::OpenFile);
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[0].file.Directory, (dir / "fonts").string());  // Setup's NG directory at first
    // The folder is that of the guide just opened and no longer the NG directory, which the
    // settings still name.
    EXPECT_EQ(dialogs[2].file.Directory, (dir / "elsewhere").string());
    EXPECT_EQ(app->Config().Recent[0], there);
}

// The place goes three ways: through closing and opening the window, through a whole restart, and
// against a guide that changed in the meantime.
TEST_F(HomeTest, AGuideOpensAgainAtTheEntryAndLineItWasLeftAt) {
    const LongGuide g = WriteLong("long.ng");
    // KeepAllOpen is what makes the next start open the guide by itself; the restarts below count
    // on one window being there.
    WriteIni("[General]\nKeepAllOpen=1\n[MinMax]\nUserZoom2=1\nAutoZoom2=1\n");
    MainFrame& f = Start();
    GuideWindow* w = Open(g.path);
    ASSERT_NE(w, nullptr);
    w->resize(400, 300);
    w->ViewWidget()->setFocus();
    Paint(w);
    Key(Qt::Key_Return);  // item 1 leads to the text
    Paint(w);
    ASSERT_EQ(w->Guide().History().Current(), g.text);
    Keys(Qt::Key_Down, 29);
    ASSERT_EQ(w->Guide().SelectedLine, 30);
    w->close();
    Settle();
    // The position is in the settings in memory as soon as the window closes, before anything is
    // written to the file.
    EXPECT_EQ(app->Config().Positions.Find(g.path), (GuidePosition{g.text, 30}));

    w = Open(g.path);
    ASSERT_NE(w, nullptr);
    w->resize(400, 300);
    Paint(w);
    EXPECT_EQ(w->Guide().History().Current(), g.text);
    EXPECT_EQ(w->Guide().SelectedLine, 30);
    EXPECT_GT(ScrollTop(w), 0);  // line 30 is scrolled into view
    EXPECT_EQ(f.StatusPosition(), "Line 30 of 50");
    // Moved on, zoomed two steps and left open at the end: the next start opens it there.
    Keys(Qt::Key_Up, 4);
    Key(Qt::Key_Equal, Qt::ControlModifier);
    Key(Qt::Key_Equal, Qt::ControlModifier);
    // Two steps up from 100 go by way of 110 to 125.
    EXPECT_EQ(w->View().Zoom(), 125);
    f.close();
    app.reset();
    EXPECT_NE(ReadIni().find(g.path + "=" + std::to_string(g.text) + ",26,125"), std::string::npos) << ReadIni();
    MainFrame& again = Start();
    ASSERT_EQ(again.GuideWindows().size(), 1u);
    EXPECT_EQ(again.GuideWindows()[0]->Guide().History().Current(), g.text);
    EXPECT_EQ(again.GuideWindows()[0]->Guide().SelectedLine, 26);
    EXPECT_EQ(again.GuideWindows()[0]->View().Zoom(), 125);
    // Back to 100 first, so that the single wheel step below has a known start.
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(again.GuideWindows()[0]->View().Zoom(), 100);
    // A notch of the wheel with Ctrl held is a step; without Ctrl the wheel scrolls.
    QWidget* viewport = again.GuideWindows()[0]->ViewWidget()->viewport();
    // An angle of 120 is one notch of an ordinary wheel. Two notches are sent and only the one
    // with Ctrl may zoom: the result is 110, where two steps would give 125.
    for (const auto held : {Qt::ControlModifier, Qt::NoModifier}) {
        QWheelEvent wheel(QPointF(20, 20), viewport->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, 120), Qt::NoButton,
                          held, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
    EXPECT_EQ(again.GuideWindows()[0]->View().Zoom(), 110);
    again.close();
    app.reset();

    // The guide changed: no entry starts there now, so it opens as one never read.
    GuideBuilder other;
    other.Menu("M", {{"only", Target::To(1)}});
    other.LongEntry({"a", "b"});
    other.WriteTo(g.path);
    MainFrame& changed = Start();
    ASSERT_EQ(changed.GuideWindows().size(), 1u);
    EXPECT_EQ(changed.GuideWindows()[0]->Guide().History().Current(), other.OffsetOf(1));
    EXPECT_EQ(changed.GuideWindows()[0]->Guide().SelectedLine, 1);
    EXPECT_TRUE(services.MessageTexts().empty());
}

TEST_F(HomeTest, PreviousLandsOnTheLineThatWasLeft) {
    const LongGuide g = WriteLong("long.ng");
    Start();
    GuideWindow* w = Open(g.path);
    ASSERT_NE(w, nullptr);
    w->resize(400, 300);
    w->ViewWidget()->setFocus();
    Paint(w);
    ASSERT_EQ(w->Guide().History().Current(), g.list);
    Keys(Qt::Key_Down, 33);
    Paint(w);
    const int top = ScrollTop(w);
    ASSERT_GT(top, 0);
    Key(Qt::Key_Return);
    Paint(w);
    ASSERT_EQ(w->Guide().History().Current(), g.text);
    EXPECT_EQ(ScrollTop(w), 0);
    Key(Qt::Key_Slash, Qt::KeypadModifier);
    EXPECT_EQ(w->Guide().History().Current(), g.list);
    EXPECT_EQ(w->Guide().SelectedLine, 34);
    Paint(w);
    EXPECT_EQ(ScrollTop(w), top);
    Key(Qt::Key_Asterisk, Qt::KeypadModifier);  // Next: the text again, at its first line
    Paint(w);
    EXPECT_EQ(w->Guide().SelectedLine, 1);
    EXPECT_EQ(ScrollTop(w), 0);
}

// Follows two bookmarks through one session: added by key and by command, opened with the guide
// open and closed, then renamed and reordered. The steps build on each other, as later checks
// count on lines selected earlier.
TEST_F(HomeTest, BookmarksAreAddedListedOpenedAndEdited) {
    const LongGuide g = WriteLong("long.ng");
    WriteIni("[General]\nCUAMenus=1\n[MinMax]\nUserZoom2=1\n");
    MainFrame& f = Start();
    QMenu* menu = Popup("&Bookmarks");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(BarTitles().indexOf("&Bookmarks") + 1, BarTitles().indexOf("&Window"));
    Show(menu);
    EXPECT_EQ(Texts(menu), (QStringList{"&Add Bookmark...\tCtrl+D", "&Edit Bookmarks..."}));
    EXPECT_FALSE(menu->actions()[0]->isEnabled());  // no guide window
    EXPECT_FALSE(menu->actions()[1]->isEnabled());  // no bookmark

    GuideWindow* w = Open(g.path);
    w->ViewWidget()->setFocus();
    Key(Qt::Key_Return);
    Keys(Qt::Key_Down, 6);
    // The dialog's answer is scripted before the key is pressed, because the dialog is answered
    // while the key is being handled.
    services.ScriptDialog().Ok();
    Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(services.DialogNames(), std::vector<std::string>{"ADDBOOKMARK"});
    EXPECT_EQ(services.Dialogs[0].shown.Text(BookmarkId::Name), "text line 7");
    EXPECT_EQ(services.Dialogs[0].owner, reinterpret_cast<WindowId>(&f));
    ASSERT_EQ(app->Marks().size(), 1u);
    EXPECT_EQ(app->Marks()[0], (Bookmark{g.path, g.text, 7, "text line 7"}));
    EXPECT_EQ(test::ReadAll(BookmarksFile()), g.path + "\t" + std::to_string(g.text) + "\t7\ttext line 7\n");
    // A second one, from the list, named by hand.
    Key(Qt::Key_Slash, Qt::KeypadModifier);
    services.ScriptDialog().Type(BookmarkId::Name, "The & list").Ok();
    f.Dispatch(Command::AddBookmark);
    ASSERT_EQ(app->Marks().size(), 2u);

    Show(menu);
    // A single & in a menu text marks a mnemonic, so the name is shown with it doubled. The
    // bookmark and its file keep the single one.
    EXPECT_EQ(Texts(menu), (QStringList{"text line 7", "The && list", "-", "&Add Bookmark...\tCtrl+D",
                                        "&Edit Bookmarks..."}));
    EXPECT_TRUE(menu->actions()[3]->isEnabled());
    // Chosen with its guide open: that window shows the place, and Previous goes back from it.
    Keys(Qt::Key_Down, 3);
    menu->actions()[0]->trigger();
    Settle();
    ASSERT_EQ(f.GuideWindows().size(), 1u);
    EXPECT_EQ(w->Guide().History().Current(), g.text);
    EXPECT_EQ(w->Guide().SelectedLine, 7);
    EXPECT_EQ(f.StatusPosition(), "Line 7 of 50");
    Key(Qt::Key_Slash, Qt::KeypadModifier);
    EXPECT_EQ(w->Guide().History().Current(), g.list);
    EXPECT_EQ(w->Guide().SelectedLine, 4);
    // Chosen with the guide closed: it opens there.
    w->close();
    Settle();
    Show(menu);
    menu->actions()[0]->trigger();
    Settle();
    ASSERT_EQ(f.GuideWindows().size(), 1u);
    // The window comes from the frame again, as the one in w was closed above.
    EXPECT_EQ(f.ActiveChild()->Guide().History().Current(), g.text);
    EXPECT_EQ(f.ActiveChild()->Guide().SelectedLine, 7);

    // Edit Bookmarks: renamed and reordered, saved at once.
    services.ScriptDialog().Type(BookmarkId::NewName, "Seventh").Press(BookmarkId::MoveDown).Ok();
    Show(menu);
    // With two bookmarks the items are 0 and 1, the separator 2, Add 3 and Edit 4. Another
    // bookmark would shift this index.
    menu->actions()[4]->trigger();
    EXPECT_EQ(services.DialogNames().back(), "EDITBOOKMARKS");
    ASSERT_EQ(app->Marks().size(), 2u);
    EXPECT_EQ(app->Marks()[1].Name, "Seventh");
    EXPECT_EQ(test::ReadAll(BookmarksFile()),
              g.path + "\t" + std::to_string(g.list) + "\t1\tThe & list\n" + g.path + "\t" + std::to_string(g.text) +
                  "\t7\tSeventh\n");
    EXPECT_TRUE(services.MessageTexts().empty());

    // The alternate bar has them after Options.
    services.ScriptDialog().Check(SetupId::AltMenus).Ok();
    f.Dispatch(Command::Setup);
    EXPECT_EQ(BarTitles().indexOf("&Bookmarks"), BarTitles().indexOf("&Options") + 1);
    // The popup is looked up anew, since Setup has switched the frame to its other bar; the
    // pointer taken earlier is not used again.
    Show(Popup("&Bookmarks"));
    EXPECT_EQ(Texts(Popup("&Bookmarks")).front(), "The && list");
}

TEST_F(HomeTest, ABookmarkFileIsReadOnceAndItsDamageSaidOnce) {
    const LongGuide g = WriteLong("long.ng");
    const std::string offset = std::to_string(g.text);
    // Three lines, one damaged: the relative path is refused while reading. The third is well
    // formed, so it is kept as the second bookmark, and only opening it shows that no entry starts
    // at 100.
    test::WriteAll(BookmarksFile(), g.path + "\t" + offset + "\t3\tgood\nrelative.ng\t400\t1\tbad\n" + g.path +
                                        "\t100\t2\tinto the header\n");
    MainFrame& f = Start();
    ASSERT_EQ(app->Marks().size(), 2u);
    ASSERT_EQ(services.MessageTexts().size(), 1u);
    EXPECT_NE(services.MessageTexts()[0].find("1 line of " + BookmarksFile().string() + " was damaged"),
              std::string::npos);
    // A bookmark whose entry no longer starts there: the guide's first entry, and a word why.
    f.Dispatch(static_cast<CommandId>(Command::FirstBookmark + 1));
    Settle();
    ASSERT_EQ(f.GuideWindows().size(), 1u);
    EXPECT_EQ(f.ActiveChild()->Guide().History().Current(), g.list);
    EXPECT_EQ(f.statusBar()->currentMessage(), Q(std::string(BookmarkGoneText)));
    f.Dispatch(Command::FirstBookmark);
    EXPECT_EQ(f.ActiveChild()->Guide().History().Current(), g.text);
    EXPECT_EQ(f.ActiveChild()->Guide().SelectedLine, 3);
    // Once more with the guide already open and showing another entry: it still falls back to the
    // first entry, in the same window.
    f.Dispatch(static_cast<CommandId>(Command::FirstBookmark + 1));
    EXPECT_EQ(f.ActiveChild()->Guide().History().Current(), g.list);
    f.Dispatch(static_cast<CommandId>(Command::FirstBookmark + 7));  // no such bookmark: nothing happens
    EXPECT_EQ(f.GuideWindows().size(), 1u);
    // Still the one message from the start: a bookmark that has lost its place is mentioned in the
    // status bar and not in a box.
    EXPECT_EQ(services.MessageTexts().size(), 1u);
    // The file is not written until the bookmarks change.
    EXPECT_NE(test::ReadAll(BookmarksFile()).find("relative.ng"), std::string::npos);
}

TEST_F(HomeTest, F1OpensTheHelpGuideOnceAndSaysWhenThereIsNone) {
    const std::string help = WriteTitled("share/lorikeet-help.ng", "Lorikeet Help");
    WriteIni("[General]\nCUAMenus=1\n[MinMax]\nUserZoom2=1\n");
    MainFrame& f = Start();
    // Set after the start, since the paths are looked at when help is asked for. They are tried in
    // order: nothing is at the first, so the second is opened.
    app->HelpGuidePaths = {(dir / "nowhere" / "lorikeet-help.ng").string(), help};
    Key(Qt::Key_F1);
    ASSERT_EQ(f.GuideWindows().size(), 1u);
    EXPECT_EQ(f.ActiveChild()->Guide().FileName.text(), help);
    EXPECT_TRUE(app->Config().Recent.empty());  // the program's own guide is none of the user's
    // Makes another window active, so that Contents has something to bring the help window in
    // front of. The count of 2 is this guide and the help.
    Open(guideA);
    // Help > Contents brings the same window back.
    QMenu* helpMenu = Popup("&Help");
    QAction* contents = Item(helpMenu, "&Contents\tF1");
    ASSERT_NE(contents, nullptr) << Texts(helpMenu).join("|").toStdString();
    contents->trigger();
    Settle();
    EXPECT_EQ(f.GuideWindows().size(), 2u);
    EXPECT_EQ(f.ActiveChild()->Guide().FileName.text(), help);
    // From a guide window the key still reaches the frame.
    f.ActiveChild()->ViewWidget()->setFocus();
    Key(Qt::Key_F1);
    EXPECT_EQ(f.GuideWindows().size(), 2u);
    EXPECT_TRUE(services.MessageTexts().empty());

    // Only the path without a file remains, and the open windows go too; with the help guide still
    // open, F1 could simply bring it back.
    app->HelpGuidePaths = {(dir / "nowhere" / "lorikeet-help.ng").string()};
    for (GuideWindow* w : f.GuideWindows()) delete w;
    Settle();
    Key(Qt::Key_F1);
    EXPECT_TRUE(f.GuideWindows().empty());
    ASSERT_EQ(services.MessageTexts().size(), 1u);
    EXPECT_EQ(services.MessageTexts()[0], HelpGuideMissingText(app->HelpGuidePaths));
}

TEST_F(HomeTest, GuidesHandedOverOpenOnceNoModalDialogIsOpen) {
    MainFrame& f = Start();
    app->HandOver(HandOverOf({guideA, guideB}));
    EXPECT_EQ(f.GuideWindows().size(), 2u);
    // Guides handed over open in the order given, so the last one is the newest of the recent
    // guides.
    EXPECT_EQ(app->Config().Recent[0], guideB);
    // Lives on the stack with the frame as its parent, so it is destroyed at the end of the test,
    // before the fixture takes the frame down.
    QDialog modal(&f);
    modal.setModal(true);
    modal.show();
    QApplication::processEvents();
    // Without an active modal dialog the wait below would prove nothing, so the test stops here if
    // there is none.
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    app->HandOver(HandOverOf({guideA}));
    // Gives the event loop time to open the guide too early, if it were going to. The count has to
    // stay at 2 until the dialog closes.
    QTest::qWait(50);
    EXPECT_EQ(f.GuideWindows().size(), 2u);
    modal.close();
    // The opening follows some time after the close, so it is waited for. guideA has a window
    // already and gets another, which makes 3.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.GuideWindows().size() == 3u; }, 3000));
}

}  // namespace
}  // namespace lorikeet
