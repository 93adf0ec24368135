// Searching in the viewer: Find Text in a guide window (the status bar, the
// highlight, scrolling, Search Again, Global across entries, slices and
// Escape) and the Search All Guides window (streaming, stop, opening a result,
// damaged guides, the frame closing under a search).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "SampleGuides.h"
#include "ViewerFixture.h"
#include "resources/DialogResources.h"
#include "ui/GuideWindowView.h"
#include "ui/SearchAllWindow.h"
#include "ui/SearchResultsModel.h"
#include "view/EntryView.h"
#include "text/LineText.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::Target;

// Pumps the event loop until `done` or five seconds have passed.
bool Until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Holds the search's workers before the guides it names, until opened.
class Gate {
public:
    void Close(std::vector<std::string> paths) {
        std::lock_guard lock(mutex_);
        held_ = std::move(paths);
        open_ = false;
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    void Pass(const std::string& path) {
        std::unique_lock lock(mutex_);
        if (std::find(held_.begin(), held_.end(), path) == held_.end()) return;
        opened_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    std::vector<std::string> held_;
    bool open_ = true;
};

class SearchTest : public test::ViewerFixture {
protected:
    void TearDown() override {
        gate->Open();  // no worker may wait for a test that has ended
        ViewerFixture::TearDown();
    }

    // The window's pixels, as its paint draws them.
    QImage Pixels(GuideWindow* w) {
        QWidget* viewport = w->ViewWidget()->viewport();
        QImage image(viewport->size(), QImage::Format_RGB32);
        viewport->render(&image);
        return image;
    }
    // How many pixels of the highlight's yellow the rows from `top` to `bottom` hold.
    static int Yellow(const QImage& image, int top, int bottom) {
        int n = 0;
        for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(0xFF, 0xFF, 0x55)) ++n;
        return n;
    }
    static std::string PlainText(GuideWindow* w, int line) {
        return PlainLineText(w->Guide().Entry().LineText(line).view());
    }
    void FindWith(const std::string& text, std::vector<int> checks = {}) {
        test::DialogScript& s = services.ScriptDialog().Type(FindId::Text, text);
        for (int id : checks) s.Check(id);
        s.Ok();
    }

    // A folder of guides: each one entry whose lines hold `word` on lines 2 and 4.
    std::string WriteFolder(const std::string& name, int guides, const std::string& word) {
        const auto folder = dir / name;
        std::filesystem::create_directories(folder);
        for (int g = 1; g <= guides; ++g) {
            GuideBuilder b;
            b.Title("Guide " + std::to_string(g));
            b.Menu("M", {{"first", Target::To(1)}, {"second", Target::To(2)}});
            b.LongEntry({"Heading " + std::to_string(g), "a " + word + " here", "nothing", word + " again"});
            b.LongEntry({"Second of " + std::to_string(g), "and " + word});
            b.WriteTo(folder / ("g" + std::to_string(g) + ".ng"));
        }
        return folder.string();
    }

    SearchAllWindow& SearchAll() {
        Frame().Dispatch(Command::SearchAllGuides);
        SearchAllWindow* s = Frame().SearchAll();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Searches `folder` for `text`, the workers held by the gate.
    void SearchFolder(SearchAllWindow& s, const std::string& folder, const std::string& text) {
        SearchAllForm form = s.Form();
        form.Text = text;
        form.Folder = folder;
        s.SetForm(form);
        std::shared_ptr<Gate> g = gate;
        s.AdjustRequest = [g](SearchAllRequest& r) {
            r.Threads = 4;
            auto page = r.PageOf;
            r.PageOf = [g, page](const std::string& path) {
                g->Pass(path);
                return page(path);
            };
        };
        s.Search();
    }
    static int Rows(SearchAllWindow& s) { return s.List()->model()->rowCount(); }
    // The first row whose guide and line satisfy `match`.
    static int RowOf(SearchAllWindow& s, const std::function<bool(const SearchAllRow&)>& match) {
        for (std::size_t i = 0; i < s.Results().RowCount(); ++i)
            if (match(s.Results().Row(i))) return static_cast<int>(i);
        return -1;
    }
    static void Activate(SearchAllWindow& s, int row) {
        s.List()->setCurrentIndex(s.List()->model()->index(row, 0));
        QTest::keyClick(s.List(), Qt::Key_Return);
        QApplication::processEvents();
    }

    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
};

TEST_F(SearchTest, AHitIsHighlightedScrolledIntoViewAndNotFoundSaysSo) {
    MainFrame& f = Start();
    std::vector<std::string> lines(300, "filler line");
    lines[249] = "the target line";
    GuideWindow* w = Open(WriteLongGuide("long.ng", lines));
    ASSERT_NE(w, nullptr);
    w->resize(400, 300);
    QApplication::processEvents();
    GuideWindowView* view = w->ViewWidget();
    view->viewport()->repaint();
    view->setFocus();
    FindWith("target");
    Key(Qt::Key_F7);
    EXPECT_EQ(w->Guide().SelectedLine, 250);
    EXPECT_EQ(w->View().Highlight(), (HitHighlight{250, 4, 10}));
    EXPECT_EQ(f.StatusPosition(), "Line 250 of 300");
    EXPECT_EQ(f.statusBar()->currentMessage(), "");
    const EntryLayout& layout = w->View().Layout();
    const int v = view->ScrollPosition().Y;
    const int top = layout.Top(250) - v, bottom = layout.Top(251) - v;
    EXPECT_GE(top, 0);
    EXPECT_LE(bottom, view->viewport()->height());
    // The band is drawn on that line, and nowhere else.
    const QImage shown = Pixels(w);
    EXPECT_GT(Yellow(shown, top, bottom), 0);
    EXPECT_EQ(Yellow(shown, 0, top) + Yellow(shown, bottom, shown.height()), 0);
    // Search Again goes on after the hit: nothing more, and the bar says so.
    Key(Qt::Key_F4);
    EXPECT_EQ(f.statusBar()->currentMessage(), "Not found: target");
    EXPECT_EQ(w->Guide().SelectedLine, 250);
    EXPECT_EQ(services.Dialogs.size(), 1u);  // no box, no dialog
    EXPECT_TRUE(services.MessageTexts().empty());
    // The band goes with the selection.
    Key(Qt::Key_Up);
    EXPECT_FALSE(w->View().Highlight());
    EXPECT_EQ(Yellow(Pixels(w), 0, view->viewport()->height()), 0);
    // Ctrl+L searches again too, from the selected line: back down to the hit.
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(w->Guide().SelectedLine, 250);
    EXPECT_TRUE(w->View().Highlight());
}

TEST_F(SearchTest, ARegularExpressionThatDoesNotCompileKeepsTheDialogOpen) {
    Start();
    GuideWindow* w = Open(guideA);
    w->ViewWidget()->setFocus();
    services.ScriptDialog().Check(FindId::RegularExpression).Type(FindId::Text, "th(ree").Ok().Type(FindId::Text, "th(ree)").Ok();
    Key(Qt::Key_F7);
    ASSERT_EQ(services.Dialogs.size(), 1u);
    EXPECT_EQ(services.Dialogs[0].result, DialogOkId);
    const std::vector<test::ServiceCall> boxes = services.CallsOf(test::ServiceCall::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, services.Dialogs[0].window);
    EXPECT_NE(boxes[0].text.find("character 7"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(services.Dialogs[0].carets, (std::vector<std::pair<int, std::size_t>>{{FindId::Text, 6}}));
    EXPECT_EQ(w->Guide().SelectedLine, 3);  // "three"
}

TEST_F(SearchTest, GlobalOpensTheEntryOfTheHitAndKeypadSlashComesBack) {
    MainFrame& f = Start();
    GuideWindow* w = Open(guideA);
    w->ViewWidget()->setFocus();
    const std::int32_t first = w->View().EntryShown();
    ASSERT_EQ(w->Guide().Entry().LineText(1).view(), std::string_view("one\0", 4));
    FindWith("entry 4", {FindId::Global});
    Key(Qt::Key_F7);
    EXPECT_NE(w->View().EntryShown(), first);
    EXPECT_EQ(PlainText(w, 1), "Entry 4");
    EXPECT_EQ(w->View().Highlight(), (HitHighlight{1, 0, 7}));
    // Recorded as following a line is: keypad / goes back.
    Key(Qt::Key_Slash, Qt::KeypadModifier);
    EXPECT_EQ(w->View().EntryShown(), first);
    // From cursor goes round the guide's end to the entry shown, and says so.
    w->Guide().SelectedLine = 3;
    FindWith("one", {FindId::Global, FindId::FromCursor});
    Key(Qt::Key_F7);
    EXPECT_EQ(w->View().EntryShown(), first);
    EXPECT_EQ(w->Guide().SelectedLine, 1);
    EXPECT_EQ(f.statusBar()->currentMessage(), "Passed the end of the guide: found from its start.");
    // Backward from the first entry goes round its start to the last.
    FindWith("entry", {FindId::Global, FindId::FromCursor, FindId::Backward});
    Key(Qt::Key_F7);
    EXPECT_EQ(PlainText(w, 1), "Entry 5");
}

TEST_F(SearchTest, AGlobalSearchRunsInSlicesWithTheWaitPointerAndEscapeStopsIt) {
    MainFrame& f = Start();
    const auto path = dir / "large.ng";
    test::LargeGuide(300, 40).WriteTo(path);
    GuideWindow* w = Open(path.string());
    ASSERT_NE(w, nullptr);
    w->ViewWidget()->setFocus();
    w->FindSliceBytes = 256;
    FindWith("no such words", {FindId::Global});
    Key(Qt::Key_F7);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_TRUE(w->Finding());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    // The frame answers meanwhile: the window list fills, the search goes on.
    Frame().Dispatch(Command::SearchAllGuides);
    EXPECT_TRUE(w->Finding());
    w->ViewWidget()->activateWindow();
    w->ViewWidget()->setFocus();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(w->Finding());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(f.statusBar()->currentMessage(), "Find Text stopped.");
    EXPECT_EQ(w->Guide().SelectedLine, 1);
    // Left alone, it ends by itself.
    w->FindSliceBytes = 64 * 1024;
    FindWith("no such words", {FindId::Global});
    Key(Qt::Key_F7);
    ASSERT_TRUE(Until([&] { return !w->Finding(); }));
    EXPECT_EQ(f.statusBar()->currentMessage(), "Not found: no such words");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A window closed under a search takes it along, and the pointer comes back.
    w->FindSliceBytes = 256;
    FindWith("no such words", {FindId::Global});
    Key(Qt::Key_F7);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_TRUE(w->Finding());
    delete w;
    Settle();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SearchTest, AGlobalSearchOverLongLinesYieldsBetweenLinesAndEndsAtItsBound) {
    MainFrame& f = Start();
    const auto path = dir / "long.ng";
    test::LongLineGuide(6, 20).WriteTo(path);
    GuideWindow* w = Open(path.string());
    ASSERT_NE(w, nullptr);
    w->ViewWidget()->setFocus();
    // A slice of no time still ends after a line of 12,000 characters, so the
    // events are answered between any two lines and Escape ends the search.
    w->FindSliceTime = std::chrono::milliseconds(0);
    FindWith("\\s{3}q", {FindId::Global, FindId::RegularExpression});
    Key(Qt::Key_F7);
    QApplication::processEvents();
    ASSERT_TRUE(w->Finding());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(w->Finding());
    EXPECT_EQ(f.statusBar()->currentMessage(), "Find Text stopped.");
    // Work that grows as the square of each line ends with the word for it.
    w->FindSliceTime = std::chrono::milliseconds(20);
    FindWith("(?>\\s*)(?>\\s*)[xyz]", {FindId::Global, FindId::RegularExpression});
    Key(Qt::Key_F7);
    ASSERT_TRUE(Until([&] { return !w->Finding(); }));
    EXPECT_EQ(f.statusBar()->currentMessage().toStdString(), TextMatcher::TooComplexMessage);
}

TEST_F(SearchTest, SearchAllGuidesStandsInBothBarsAndIsOneWindow) {
    for (const char* cua : {"0", "1"}) {
        std::filesystem::remove(IniPath());
        {
            std::ofstream ini(IniPath());
            ini << "[Directories]\nFont=" << (dir / "fonts").string() << "\nNG=" << dir.path().string()
                << "\n[General]\nCUAMenus=" << cua << "\n[MinMax]\nUserZoom2=1\n";
        }
        Start();
        Open(guideA);
        QMenu* popup = Popup(cua[0] == '1' ? "&Search" : "&Guides");
        ASSERT_NE(popup, nullptr);
        emit popup->aboutToShow();
        QStringList texts;
        for (QAction* a : popup->actions()) texts << a->text();
        const qsizetype at = texts.indexOf("Search &All Guides...\tCtrl+Shift+F");
        ASSERT_GE(at, 0) << texts.join("|").toStdString();
        if (cua[0] == '0') {
            EXPECT_LT(at, texts.indexOf(QString("&1 a.ng (1)")));  // above the window list
        }
        Frame().ActiveChild()->ViewWidget()->setFocus();
        Key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        SearchAllWindow* s = Frame().SearchAll();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->Form().Folder, dir.path().string());  // Setup's NG directory
        EXPECT_TRUE(s->Form().IncludeSubfolders);
        popup->actions()[at]->trigger();
        EXPECT_EQ(Frame().SearchAll(), s);  // the same window, brought to the front
        app.reset();
    }
}

TEST_F(SearchTest, ResultsStreamInWhileTheSearchRunsAndOpenWhereTheGuideIs) {
    Start();
    const std::string folder = WriteFolder("lib", 4, "needle");
    // An open guide outside the folder is searched too, and opens in its window.
    GuideWindow* open = Open(WriteLongGuide("open.ng", {"Open guide", "a needle in it"}));
    SearchAllWindow& s = SearchAll();
    gate->Close({folder + "/g4.ng"});
    SearchFolder(s, folder, "needle");
    ASSERT_TRUE(Until([&] { return s.Results().Progress().GuidesSearched >= 4; }));
    EXPECT_EQ(s.Results().State(), SearchAllState::Running);
    EXPECT_EQ(Rows(s), 4 * 3 - 3 + 1);  // three guides of the folder and the open one so far
    EXPECT_TRUE(s.StopButton()->isEnabled());
    EXPECT_TRUE(s.SummaryLabel()->text().startsWith("Searching: 10 hits in 4 guides; 4 of 5 guides searched"))
        << s.SummaryLabel()->text().toStdString();
    gate->Open();
    ASSERT_TRUE(Until([&] { return s.Results().State() == SearchAllState::Finished; }));
    EXPECT_EQ(Rows(s), 13);
    EXPECT_FALSE(s.StopButton()->isEnabled());
    EXPECT_EQ(s.SummaryLabel()->text(), "13 hits in 5 guides; 5 guides searched.");
    // What a row shows.
    const int row = RowOf(s, [&](const SearchAllRow& r) { return r.Hit.Path == folder + "/g2.ng" && r.Hit.Line == 4; });
    ASSERT_GE(row, 0);
    QAbstractItemModel* model = s.List()->model();
    EXPECT_EQ(model->index(row, SearchResultsModel::GuideColumn).data().toString(), "Guide 2 (g2.ng)");
    EXPECT_EQ(model->index(row, SearchResultsModel::EntryColumn).data().toString(), "Heading 2");
    EXPECT_EQ(model->index(row, SearchResultsModel::LineColumn).data().toString(), "4");
    EXPECT_EQ(model->index(row, SearchResultsModel::TextColumn).data(SearchResultsModel::ExcerptRole).toStringList(),
              (QStringList{"", "needle", " again"}));

    // Enter on a row opens its guide, shows the entry and selects the line.
    const std::size_t windows = Frame().GuideWindows().size();
    Activate(s, row);
    ASSERT_EQ(Frame().GuideWindows().size(), windows + 1);
    GuideWindow* w = Frame().ActiveChild();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Guide().FileName.text(), folder + "/g2.ng");
    EXPECT_EQ(w->Guide().SelectedLine, 4);
    EXPECT_EQ(w->View().Highlight(), (HitHighlight{4, 0, 6}));
    // Another entry of the same guide: its window again, the entry followed to.
    const int second = RowOf(s, [&](const SearchAllRow& r) { return r.Hit.Path == folder + "/g2.ng" && r.Hit.Line == 2 && r.Hit.EntryName == "Second of 2"; });
    ASSERT_GE(second, 0);
    const std::int32_t before = w->View().EntryShown();
    Activate(s, second);
    EXPECT_EQ(Frame().GuideWindows().size(), windows + 1);
    EXPECT_EQ(Frame().ActiveChild(), w);
    EXPECT_NE(w->View().EntryShown(), before);
    EXPECT_EQ(w->View().Highlight(), (HitHighlight{2, 4, 10}));
    // The open guide's hit activates its window, minimised or not, and the opened guide is a recent one.
    ASSERT_FALSE(Frame().App().Config().Recent.empty());
    EXPECT_EQ(Frame().App().Config().Recent[0], folder + "/g2.ng");
    const int inOpen = RowOf(s, [&](const SearchAllRow& r) { return r.Hit.Path == (dir / "open.ng").string(); });
    ASSERT_GE(inOpen, 0);
    open->showMinimized();
    Activate(s, inOpen);
    EXPECT_FALSE(open->isMinimized());
    EXPECT_EQ(Frame().ActiveChild(), open);
    EXPECT_EQ(open->Guide().SelectedLine, 2);
    EXPECT_EQ(Frame().GuideWindows().size(), windows + 1);
}

TEST_F(SearchTest, TheTextBoxSearchesWhatWasTypedNotTheTextItOffers) {
    Start();
    const std::string folder = WriteFolder("lib", 1, "register");
    SearchAllWindow& s = SearchAll();
    SearchFolder(s, folder, "register");
    ASSERT_TRUE(Until([&] { return s.Results().State() == SearchAllState::Finished; }));
    ASSERT_EQ(Rows(s), 3);
    struct Case {
        const char* typed;
        bool caseSensitive;
        int rows;
    };
    const Case cases[] = {{"REGISTER", true, 0}, {"REGISTER", false, 3}, {"regis", true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SearchAllForm form = s.Form();
        form.Options.CaseSensitive = c.caseSensitive;
        s.SetForm(form);
        s.Present();
        QLineEdit* edit = s.TextBox()->lineEdit();
        EXPECT_EQ(edit->selectedText(), edit->text());  // typing replaces the last text
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(s.Form().Text, c.typed);
        ASSERT_TRUE(Until([&] { return s.Results().State() == SearchAllState::Finished; }));
        EXPECT_EQ(Rows(s), c.rows);
    }
}

TEST_F(SearchTest, StopEndsTheSearchAndANewSearchCancelsTheOld) {
    Start();
    const std::string folder = WriteFolder("lib", 4, "needle");
    SearchAllWindow& s = SearchAll();
    gate->Close({folder + "/g2.ng", folder + "/g3.ng", folder + "/g4.ng"});
    SearchFolder(s, folder, "needle");
    ASSERT_TRUE(Until([&] { return Rows(s) == 3; }));
    s.StopButton()->click();
    EXPECT_EQ(s.Results().State(), SearchAllState::Stopped);
    EXPECT_FALSE(s.StopButton()->isEnabled());
    EXPECT_TRUE(s.SummaryLabel()->text().startsWith("Stopped: 3 hits in 1 guide; 1 of")) << s.SummaryLabel()->text().toStdString();
    gate->Open();
    QTest::qWait(100);
    EXPECT_EQ(Rows(s), 3);  // nothing after the stop
    EXPECT_EQ(s.Results().State(), SearchAllState::Stopped);

    // A search while another runs: only the new one's hits are listed.
    gate->Close({folder + "/g4.ng"});
    SearchFolder(s, folder, "needle");
    ASSERT_TRUE(Until([&] { return Rows(s) >= 3; }));
    s.AdjustRequest = nullptr;
    SearchAllForm form = s.Form();
    form.Text = "heading";
    s.SetForm(form);
    s.SearchButton()->click();
    ASSERT_TRUE(Until([&] { return s.Results().State() == SearchAllState::Finished; }));
    gate->Open();
    QTest::qWait(50);
    ASSERT_EQ(Rows(s), 4);
    for (std::size_t i = 0; i < s.Results().RowCount(); ++i)
        EXPECT_EQ(RowTextOf(s.Results().Row(i)).Match, "Heading");
    // Escape stops as the button does; with nothing running it closes the window.
    gate->Close({folder + "/g1.ng"});
    SearchFolder(s, folder, "needle");
    QTest::keyClick(s.List(), Qt::Key_Escape);
    EXPECT_EQ(s.Results().State(), SearchAllState::Stopped);
    s.show();
    QTest::keyClick(s.TextBox()->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
}

TEST_F(SearchTest, ADamagedGuideIsListedOnceAndATextThatCannotBeSearchedIsExplained) {
    Start();
    const std::string folder = WriteFolder("lib", 2, "needle");
    GuideBuilder b;
    b.Menu("M", {{"x", Target::To(1)}});
    b.LongEntry({"needle"});
    const test::Bytes whole = b.Build();
    test::WriteBytes(std::filesystem::path(folder) / "broken.ng", test::Bytes(whole.begin(), whole.end() - 10));
    SearchAllWindow& s = SearchAll();
    SearchFolder(s, folder, "needle");
    ASSERT_TRUE(Until([&] { return s.Results().State() == SearchAllState::Finished; }));
    int failed = 0;
    for (std::size_t i = 0; i < s.Results().RowCount(); ++i) failed += s.Results().Row(i).Failed() ? 1 : 0;
    EXPECT_EQ(failed, 1);
    const int row = RowOf(s, [](const SearchAllRow& r) { return r.Failed(); });
    EXPECT_EQ(s.List()->model()->index(row, SearchResultsModel::GuideColumn).data().toString().toStdString(),
              folder + "/broken.ng");
    EXPECT_EQ(s.List()->model()->index(row, SearchResultsModel::TextColumn).data().toString().toStdString(),
              ErrorText(Error::FileDamaged));
    EXPECT_EQ(s.SummaryLabel()->text(), "6 hits in 2 guides; 3 guides searched, 1 could not be read.");
    Activate(s, row);  // opens nothing, says nothing
    EXPECT_TRUE(Frame().GuideWindows().empty());
    EXPECT_TRUE(services.MessageTexts().empty());

    SearchAllForm form = s.Form();
    form.Text = "ne(edle";
    form.Options.RegularExpression = true;
    s.SetForm(form);
    s.Search();
    ASSERT_EQ(services.MessageTexts().size(), 1u);
    EXPECT_NE(services.MessageTexts()[0].find("character 8"), std::string::npos) << services.MessageTexts()[0];
    EXPECT_EQ(services.Calls[0].owner, reinterpret_cast<WindowId>(&s));
    EXPECT_EQ(s.TextBox()->lineEdit()->cursorPosition(), 7);
    EXPECT_EQ(s.Results().State(), SearchAllState::Finished);  // the last results stay
}

TEST_F(SearchTest, TheFrameClosesWhileASearchRuns) {
    Start();
    const std::string folder = WriteFolder("lib", 12, "needle");
    SearchAllWindow& s = SearchAll();
    SearchFolder(s, folder, "needle");
    auto page = s.AdjustRequest;
    s.AdjustRequest = [page](SearchAllRequest& r) {
        page(r);
        auto slow = r.PageOf;
        r.PageOf = [slow](const std::string& path) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return slow(path);
        };
    };
    s.Search();
    ASSERT_TRUE(Until([&] { return Rows(s) > 0; }));
    ASSERT_EQ(s.Results().State(), SearchAllState::Running);
    Frame().close();
    app.reset();  // the window, its engine and its threads go with the frame
    QApplication::processEvents();
}

}  // namespace
}  // namespace lorikeet
