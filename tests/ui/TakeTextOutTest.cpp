// Copy Line, Copy Entry, Save Entry As, Export Guide and Print Entry in the
// viewer: keys, menu items and what they leave behind.
#include <QAction>
#include <QApplication>
#include <QProgressDialog>
#include <QTest>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <filesystem>

#include "ViewerFixture.h"
#include "ui/GuideWindowView.h"
#include "view/EntryView.h"
#include "platform/QtServices.h"
#include "dialogs/ExportCommands.h"
#include "resources/DialogResources.h"

namespace lorikeet {
namespace {

namespace fs = std::filesystem;
using test::GuideBuilder;
using test::LongEntryOptions;
using test::ServiceCall;
using test::Target;

// Drives the viewer through a fixture whose scripted services record each clipboard, file, print
// and progress call, so the tests check what the commands ask for without real dialogs or a
// printer.
class TakeTextOutTest : public test::ViewerFixture {
protected:
    // A guide that opens at a long entry with codes, trailing blanks and a See Also reference.
    std::string WriteTextGuide() {
        GuideBuilder b;
        b.Title("Text <Guide>");
        b.Menu("Topics", {{"Long", Target::To(1)}, {"Other", Target::To(2)}});
        LongEntryOptions o;
        o.seeAlso = {{"Other one", Target::To(2)}};
        // The copy tests expect the bytes 0x82 and 0xE9 as é and Θ, the ^B codes gone, and the
        // 0xFF 0x06 at the end of the second line dropped.
        b.LongEntry({"^BHeading^B \x82t\xE9", "second line\xFF\x06", "x < y & z"}, o);
        // This second entry is what makes the export count 2, both in its status text and in its
        // progress steps.
        b.LongEntry({"The other entry"});
        const auto path = (dir / "text.ng").string();
        b.WriteTo(path);
        return path;
    }
    // Matches the whole action text, with the & mnemonic and the tab before the shortcut, so a
    // changed shortcut makes the lookup fail too. Gives nullptr when the popup or the item is not
    // there.
    QAction* Item(const QString& popup, const QString& text) {
        if (QMenu* menu = Popup(popup))
            for (QAction* a : menu->actions())
                if (a->text() == text) return a;
        return nullptr;
    }
    std::size_t ClipboardCalls() const { return services.CallsOf(ServiceCall::Kind::Clipboard).size(); }
};

TEST_F(TakeTextOutTest, TheItemsStandInTheFirstPopupOfBothBarsAndNeedAGuideWindow) {
    const QStringList texts{"Cop&y Line\tCtrl+C", "Copy E&ntry\tCtrl+Shift+C", "&Save Entry As...\tCtrl+S",
                            "Export &Guide...", "&Print Entry...\tCtrl+P"};
    for (const char* cua : {"0", "1"}) {
        // Each pass starts from a settings file of its own. On the first pass there may be nothing
        // to remove, which fs::remove reports as false rather than by throwing.
        fs::remove(IniPath());
        WriteIni(std::string("[General]\nCUAMenus=") + cua + "\n[MinMax]\nUserZoom2=1\n");
        Start();
        const QString first = cua[0] == '1' ? "&File" : "&Guides";
        QMenu* popup = Popup(first);
        ASSERT_NE(popup, nullptr);
        // The popup is never opened here. Emitting the signal by hand runs what Qt would run just
        // before showing it, and the enabled states are read after that.
        emit popup->aboutToShow();
        for (const QString& text : texts) {
            QAction* a = Item(first, text);
            ASSERT_NE(a, nullptr) << text.toStdString();
            EXPECT_FALSE(a->isEnabled()) << text.toStdString();
        }
        // Without a window the keys do nothing at all.
        Key(Qt::Key_C, Qt::ControlModifier);
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(services.Calls.empty());
        ASSERT_NE(Open(WriteTextGuide()), nullptr);
        emit popup->aboutToShow();
        for (const QString& text : texts) EXPECT_TRUE(Item(first, text)->isEnabled()) << text.toStdString();
        // Above the window list, which follows a separator at the end.
        const QList<QAction*> actions = popup->actions();
        // With n actions the separator and the window's own item take indices n-2 and n-1, so the
        // last of the five texts must stand at n-3 or before.
        EXPECT_LT(actions.indexOf(Item(first, texts.back())), actions.size() - 2);
        // The viewer goes before the next pass removes the settings file and starts another one
        // with the other menu bar.
        app.reset();
    }
}

TEST_F(TakeTextOutTest, CopyLineAndCopyEntryPutTheTextAsShownOnTheClipboard) {
    MainFrame& f = Start();
    ASSERT_NE(Open(WriteTextGuide()), nullptr);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(services.Clipboard, "Heading \u00E9t\u0398");
    EXPECT_NE(f.statusBar()->currentMessage().toStdString().find("Line 1 copied"), std::string::npos);
    Key(Qt::Key_Down);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(services.Clipboard, "second line");
    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(services.Clipboard,
              "Heading \u00E9t\u0398\nsecond line\nx < y & z\n\nSee Also:\n          Other one\n");
    // The menu item does what the key does.
    Key(Qt::Key_Up);
    Item("&Guides", "Cop&y Line\tCtrl+C")->trigger();
    EXPECT_EQ(services.Clipboard, "Heading \u00E9t\u0398");
    // Ctrl+C, Ctrl+Insert, Ctrl+Shift+C and the menu item make one clipboard call each, so no
    // command writes twice.
    EXPECT_EQ(ClipboardCalls(), 4u);
}

TEST_F(TakeTextOutTest, TheQtServicesUseTheSystemClipboard) {
    // The real services are used here instead of the scripted ones. The text goes in and is read
    // back as UTF-8, so é and the box-drawing character show whether the conversion holds both
    // ways.
    QtServices qt;
    qt.SetClipboardText("caf\u00E9 \u2500 x < y");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "caf\u00E9 \u2500 x < y");
}

TEST_F(TakeTextOutTest, TheQtProgressBoxShowsAfterAMomentAndCanStopTheTask) {
    QtServices qt;
    std::unique_ptr<ProgressBox> box = qt.StartProgress(NoOwner, "Export Guide", "Exporting...");
    // The box does not hand out its dialog, so it is looked up among the top-level widgets. That
    // list holds hidden windows too, which is why the dialog is found before it shows.
    auto dialog = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w)) return d;
        // The cast gives both returns the same type, which a lambda without a declared return type
        // needs.
        return static_cast<QProgressDialog*>(nullptr);
    };
    ASSERT_NE(dialog(), nullptr);
    // The second argument is the total, and 0 stands for a total not known yet. Further down,
    // Step(3, 10) sets the maximum to 10 and the value to 3.
    EXPECT_TRUE(box->Step(1, 0));
    EXPECT_FALSE(dialog()->isVisible());  // a short task shows nothing
    QTest::qWait(350);
    EXPECT_TRUE(box->Step(2, 0));
    EXPECT_TRUE(dialog()->isVisible());
    // The frame's other windows (Search All, the Guide Directory) wait too.
    EXPECT_EQ(dialog()->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), dialog());
    QTest::qWait(60);
    EXPECT_TRUE(box->Step(3, 10));
    EXPECT_EQ(dialog()->maximum(), 10);
    EXPECT_EQ(dialog()->value(), 3);
    dialog()->cancel();
    // The task learns of the cancel only from the false that Step returns, so a caller has to look
    // at the result of its steps.
    EXPECT_FALSE(box->Step(4, 10));
    box.reset();
    // No events run between the reset and this lookup, so the dialog must be destroyed along with
    // the box and not left to a deferred delete.
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(TakeTextOutTest, SaveEntryAsWritesTheFormTheExtensionChooses) {
    MainFrame& f = Start();
    ASSERT_NE(Open(WriteTextGuide()), nullptr);
    // The capitals in entry.HTML check that the extension is matched without regard to case.
    const fs::path html = dir / "entry.HTML", text = dir / "entry.txt", md = dir / "entry.md";
    // The choices are queued and used in order, one for each of the three Ctrl+S presses: HTML,
    // then text, then Markdown.
    services.ChooseFile(html.string()).ChooseFile(text.string()).ChooseFile(md.string());
    for (int i = 0; i < 3; ++i) Key(Qt::Key_S, Qt::ControlModifier);
    const auto asked = services.CallsOf(ServiceCall::Kind::SaveFile);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].file.Pattern, "HTML (*.html *.htm);;Markdown (*.md *.markdown);;Text (*.txt)");
    EXPECT_EQ(asked[0].file.Directory, dir.path().string());
    const std::string page = test::ReadAll(html);
    EXPECT_NE(page.find("<style>"), std::string::npos);
    EXPECT_NE(page.find("<span class=\"b\">Heading</span>"), std::string::npos);
    EXPECT_NE(page.find("x &lt; y &amp; z"), std::string::npos);
    // The text form is the same string that Copy Entry puts on the clipboard, See Also list
    // included.
    EXPECT_EQ(test::ReadAll(text), "Heading \u00E9t\u0398\nsecond line\nx < y & z\n\nSee Also:\n          Other one\n");
    EXPECT_NE(test::ReadAll(md).find("```text\nHeading"), std::string::npos);
    EXPECT_NE(f.statusBar()->currentMessage().toStdString().find("entry.md"), std::string::npos);

    // An existing file is replaced only when the user says so.
    test::WriteAll(text, "keep");
    // The file choice and the answer to the overwrite question are both scripted before the key is
    // pressed, since the command asks for them while it runs.
    services.ChooseFile(text.string()).Answer(MessageAnswer::No);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(test::ReadAll(text), "keep");
    services.ChooseFile(text.string()).Answer(MessageAnswer::Yes);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(test::ReadAll(text), "keep");
    // A name whose extension chooses no form, and the guide itself under another name, are refused with a word.
    const std::string guide = test::ReadAll(dir / "text.ng");
    // A hard link is the same file under a second name, so comparing paths would not reveal it.
    // The .md extension is a valid one, so the refusal must come from recognising the guide
    // itself.
    fs::create_hard_link(dir / "text.ng", dir / "same.md");
    services.ChooseFile((dir / "entry.doc").string()).ChooseFile((dir / "same.md").string());
    Key(Qt::Key_S, Qt::ControlModifier);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(fs::exists(dir / "entry.doc"));
    const auto said = services.MessageTexts();
    // The two refusals are the last two messages, in the order of the key presses. The overwrite
    // questions answered No and Yes above come before them, hence at least four.
    ASSERT_GE(said.size(), 4u);
    EXPECT_NE(said[said.size() - 2].find("extension chooses the form"), std::string::npos);
    EXPECT_NE(said.back().find("same.md is the guide itself"), std::string::npos);
    EXPECT_EQ(test::ReadAll(dir / "text.ng"), guide);
    // Cancelled: nothing.
    services.CancelFile();
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(services.MessageTexts().size(), said.size());
}

TEST_F(TakeTextOutTest, ExportGuideWritesTheFormChosenIntoTheFolderChosenAndSaysWhere) {
    MainFrame& f = Start();
    GuideWindow* w = Open(WriteTextGuide());
    ASSERT_NE(w, nullptr);
    Key(Qt::Key_Down);
    const fs::path out = dir / "out";
    services.ScriptDialog().Check(ExportChoiceId(ExportFormat::Markdown)).Ok();
    services.ChooseFile(out.string());
    f.Dispatch(Command::ExportGuide);
    EXPECT_EQ(services.DialogNames(), (std::vector<std::string>{"EXPORTGUIDE"}));
    // HTML was the choice already set when the dialog came up. The later runs press Ok without
    // checking anything and so produce index.html.
    EXPECT_EQ(services.Dialogs[0].shown.Word(ExportChoiceId(ExportFormat::Html)), 1);
    ASSERT_TRUE(fs::exists(out / "text.md"));
    EXPECT_NE(test::ReadAll(out / "text.md").find("## <a id=\"e"), std::string::npos);
    EXPECT_EQ(f.statusBar()->currentMessage().toStdString(),
              "Exported 2 entries as Markdown to " + out.string() + ".");
    const auto progress = services.CallsOf(ServiceCall::Kind::Progress);
    ASSERT_EQ(progress.size(), 1u);
    // The export goes over the two entries twice: first counting with no total, (1,0) and (2,0),
    // then against the total of 2, (1,2) and (2,2).
    const std::vector<std::pair<std::size_t, std::size_t>> steps{{1, 0}, {2, 0}, {1, 2}, {2, 2}};
    EXPECT_EQ(progress[0].steps, steps);
    // The window keeps its entry and its selection.
    EXPECT_EQ(w->Guide().SelectedLine, 2);
    EXPECT_EQ(w->Guide().Entry().LineText(1).text(), "^BHeading^B \x82t\xE9");

    // A folder that holds files: only when the user says so; a stop leaves it as it was.
    services.ScriptDialog().Ok();
    services.ChooseFile(out.string()).Answer(MessageAnswer::No);
    f.Dispatch(Command::ExportGuide);
    EXPECT_FALSE(fs::exists(out / "index.html"));
    // The stop comes after both entries have passed the round without a total, so it tests a
    // cancel late in the work and not one before it starts.
    services.StopProgressAtStep = 3;
    services.ScriptDialog().Ok();
    services.ChooseFile(out.string()).Answer(MessageAnswer::Yes);
    f.Dispatch(Command::ExportGuide);
    EXPECT_FALSE(fs::exists(out / "index.html"));
    // The one item left is text.md from the first export, so a stopped run leaves no partial or
    // temporary file in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
    EXPECT_EQ(f.statusBar()->currentMessage().toStdString(), "Export cancelled: nothing was written to " + out.string() + ".");
    services.StopProgressAtStep.reset();
    services.ScriptDialog().Ok();
    services.ChooseFile(out.string()).Answer(MessageAnswer::Yes);
    f.Dispatch(Command::ExportGuide);
    EXPECT_TRUE(fs::exists(out / "index.html"));
    // The form dialog or the folder chooser cancelled: nothing asked after it.
    const std::size_t before = services.Calls.size();
    services.ScriptDialog().Cancel();
    f.Dispatch(Command::ExportGuide);
    EXPECT_EQ(services.Calls.size(), before);
}

TEST_F(TakeTextOutTest, PrintEntryHandsTheEntryAsShownToThePrintService) {
    MainFrame& f = Start();
    GuideWindow* w = Open(WriteTextGuide());
    ASSERT_NE(w, nullptr);
    Key(Qt::Key_P, Qt::ControlModifier);
    auto prints = services.CallsOf(ServiceCall::Kind::Print);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].caption, "Text <Guide>");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with these two lines.
    EXPECT_EQ(prints[0].text.rfind("Heading \u00E9t\u0398\nsecond line\n", 0), 0u);
    EXPECT_TRUE(prints[0].dosColours);
    // A printer that fails says so; a cancelled dialog says nothing.
    services.PrintAnswers = {PrintOutcome::Failed, PrintOutcome::Cancelled};
    f.Dispatch(Command::PrintEntry);
    f.Dispatch(Command::PrintEntry);
    EXPECT_EQ(services.MessageTexts(), (std::vector<std::string>{"The entry could not be printed."}));
    EXPECT_EQ(w->Guide().SelectedLine, 1);
}

}  // namespace
}  // namespace lorikeet

namespace lorikeet {
namespace {

TEST_F(TakeTextOutTest, ShiftDragSelectsTextThatTheCopyKeysTakeAndAPlainClickEndsIt) {
    Start();
    GuideWindow* w = Open(WriteTextGuide());
    ASSERT_NE(w, nullptr);
    // A fixed size keeps the points used below, up to x = 450, inside the window.
    w->resize(500, 300);
    QApplication::processEvents();
    GuideWindowView* view = w->ViewWidget();
    // Paints at once instead of waiting for the event loop, before the line positions are read
    // from the layout.
    view->viewport()->repaint();
    view->setFocus();
    const EntryLayout& layout = w->View().Layout();
    // Lines count from 1, and the 2 pixels added put the point inside the line rather than on its
    // upper edge.
    const int y2 = layout.Top(2) + 2, y3 = layout.Top(3) + 2;
    // From the margin of line 2 to past the end of line 3; the selected line stays.
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(2, y2));
    // The move is built by hand so that it carries the held left button and Shift. Its own button
    // is NoButton, because no button changes state in a move.
    QMouseEvent move(QEvent::MouseMove, QPointF(450, y3), view->viewport()->mapToGlobal(QPointF(450, y3)),
                     Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(450, y3));
    ASSERT_TRUE(w->View().MouseSelection());
    EXPECT_EQ(w->Guide().SelectedLine, 1);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(services.Clipboard, "second line\nx < y & z");
    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // While text is selected, Ctrl+Shift+C takes that selection too and not the whole entry, so
    // heading and See Also stay out.
    EXPECT_EQ(services.Clipboard, "second line\nx < y & z");
    // A plain click does what it did: selects its line, and the selection of text goes.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, y3));
    EXPECT_EQ(w->Guide().SelectedLine, 3);
    EXPECT_FALSE(w->View().MouseSelection());
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(services.Clipboard, "x < y & z");
}

}  // namespace
}  // namespace lorikeet
