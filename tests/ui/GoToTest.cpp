#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ViewerFixture.h"
#include "app/GuideArguments.h"
#include "settings/Settings.h"
#include "ui/GoToBox.h"
#include "ui/GoToCommands.h"
#include "ui/GuideWindowView.h"
#include "ui/NameIndexService.h"
#include "ui/StartPage.h"

#include <QMdiArea>
#include <QTreeWidget>

#include "app/CommandState.h"

namespace lorikeet::test {
namespace {

class GoToTest : public ViewerFixture {
protected:
    // Ctrl+K, `text` typed, and the names read.
    GoToBox& ShowGoTo(MainFrame& f, const QString& text) {
        QSignalSpy changed(&f.GoTo().Names(), &NameIndexService::Changed);
        Key(Qt::Key_K, Qt::ControlModifier);
        GoToBox* box = f.GoTo().Box();
        EXPECT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        QTest::keyClicks(box->findChild<QLineEdit*>(), text);
        if (changed.isEmpty()) {
            EXPECT_TRUE(changed.wait(10000));
        }
        return *box;
    }
    void Type(GoToBox& box, int key) {
        QTest::keyClick(box.findChild<QLineEdit*>(), static_cast<Qt::Key>(key));
    }
};

// The folder's guides and the open ones are named; Enter opens the guide at
// the entry as following a line does, so keypad / comes back.
TEST_F(GoToTest, ANameTypedOpensItsEntryAndPreviousComesBack) {
    std::filesystem::create_directories(dir / "ng");
    GuideBuilder b;
    b.Title("Tools");
    b.Menu("Functions", {{"List", Target::To(1)}});
    b.ShortEntry({{"FT_AAVG()   Average of an array", Target::To(2)}, {"FT_ADAPT()  Adapt", Target::To(3)}});
    b.LongEntry({"Averages."});
    b.LongEntry({"Adapts."});
    b.WriteTo(dir / "ng" / "tools.ng");
    std::ofstream(dir / "ng" / "bad.ng") << "not a guide at all";
    WriteIni("NG=" + (dir / "ng").string() + "\n");
    MainFrame& f = Start();
    GuideWindow* a = Open(guideA);
    ASSERT_NE(a, nullptr);
    GoToBox& box = ShowGoTo(f, "ft_aavg");
    ASSERT_GE(box.RowCount(), 1);
    EXPECT_EQ(box.CurrentRow(), 0);
    // The damaged guide is left out, and said to be.
    bool said = false;
    for (const QLabel* label : box.findChildren<QLabel*>())
        said = said || (label->text().contains("left out") && label->toolTip().contains("bad.ng"));
    EXPECT_TRUE(said);
    Type(box, Qt::Key_Return);
    GuideWindow* w = f.ActiveChild();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w, a);
    EXPECT_EQ(w->View().EntryShown(), b.OffsetOf(2));
    Key(Qt::Key_Slash, Qt::KeypadModifier);
    EXPECT_EQ(w->View().EntryShown(), b.OffsetOf(1));

    // The open guide's names too, and the window that shows it comes forward.
    GoToBox& again = ShowGoTo(f, "Item 4");
    EXPECT_EQ(again.Text(), "Item 4");
    ASSERT_GE(again.RowCount(), 1);
    Type(again, Qt::Key_Return);
    EXPECT_EQ(f.ActiveChild(), a);
    EXPECT_EQ(a->Guide().Entry().LineText(1).view(), std::string_view("Entry 4\0", 8));

    // Down moves, Esc closes and chooses nothing.
    GoToBox& third = ShowGoTo(f, "ft_");
    EXPECT_EQ(third.RowCount(), 2);
    Type(third, Qt::Key_Down);
    EXPECT_EQ(third.CurrentRow(), 1);
    Type(third, Qt::Key_Escape);
    EXPECT_FALSE(third.isVisible());
    EXPECT_EQ(f.ActiveChild(), a);
    EXPECT_TRUE(std::filesystem::exists(dir / "cache" / "lorikeet" / "names.cache"));
}

// A later start's `--goto NAME`: the box comes up with NAME typed and, once
// the names are read (after the box is up), its best hit selected.
TEST_F(GoToTest, AHandedOverNameShowsTheBoxWithItsBestHitSelected) {
    std::filesystem::create_directories(dir / "ng");
    GuideBuilder b;
    b.Title("Tools");
    b.Menu("Functions", {{"List", Target::To(1)}});
    b.ShortEntry({{"FT_YIELDS()  Yields", Target::To(2)}, {"YIELD()  Gives way", Target::To(3)}});
    b.LongEntry({"Yields."});
    b.LongEntry({"Gives way."});
    b.WriteTo(dir / "ng" / "tools.ng");
    WriteIni("NG=" + (dir / "ng").string() + "\n");
    MainFrame& f = Start();
    QSignalSpy changed(&f.GoTo().Names(), &NameIndexService::Changed);
    app->HandOver({{}, std::string("yield")});
    GoToBox* box = f.GoTo().Box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->Text(), "yield");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.GoTo().Names().Building() && box->RowCount() == 2; }, 10000));
    EXPECT_EQ(box->CurrentRow(), 0);
    Type(*box, Qt::Key_Return);
    ASSERT_NE(f.ActiveChild(), nullptr);
    EXPECT_EQ(f.ActiveChild()->View().EntryShown(), b.OffsetOf(3));  // the exact name ranks first

    // Handed over again with the user moved down: the best hit once more.
    app->HandOver({{}, std::string("yield")});
    Type(*box, Qt::Key_Down);
    EXPECT_EQ(box->CurrentRow(), 1);
    app->HandOver({{}, std::string("yield")});
    EXPECT_EQ(box->CurrentRow(), 0);
}

// A later start's GUIDE#OFFSET opens the guide at that entry, or where the
// guide opens when no entry starts there, and says so.
TEST_F(GoToTest, AHandedOverGuideAtAnOffsetShowsThatEntry) {
    GuideBuilder b;
    b.Title("Tools");
    b.Menu("Functions", {{"List", Target::To(1)}});
    b.ShortEntry({{"One", Target::To(2)}});
    b.LongEntry({"The entry."});
    const std::string path = (dir / "tools.ng").string();
    b.WriteTo(path);
    MainFrame& f = Start();
    app->HandOver({{{path, b.OffsetOf(2)}}, std::nullopt});
    ASSERT_EQ(f.GuideWindows().size(), 1u);
    GuideWindow* w = f.ActiveChild();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->View().EntryShown(), b.OffsetOf(2));

    const auto closeAll = [&] {
        for (GuideWindow* open : f.GuideWindows()) delete open;
        Settle();
    };
    for (const std::int32_t nowhere : {b.OffsetOf(2) + 1, 0, 0x7FFFFFFF}) {
        closeAll();
        const std::int32_t opens = Open(path)->View().EntryShown();
        closeAll();
        app->HandOver({{{path, nowhere}}, std::nullopt});
        ASSERT_EQ(f.GuideWindows().size(), 1u) << nowhere;
        EXPECT_EQ(f.ActiveChild()->View().EntryShown(), opens) << nowhere;
        EXPECT_EQ(f.statusBar()->currentMessage().toStdString(), NoEntryAtText(nowhere));
    }
}

// An empty frame shows the start page: typing there starts Go To; it steps
// aside while a guide is open and comes back when the last one closes.
TEST_F(GoToTest, TheStartPageStandsInTheEmptyFrame) {
    MainFrame& f = Start();
    f.show();
    Settle();
    ASSERT_NE(f.Start(), nullptr);
    EXPECT_TRUE(f.Start()->isVisible());
    EXPECT_EQ(f.Start()->geometry(), f.Mdi()->viewport()->rect());
    GuideWindow* w = Open(guideA);
    ASSERT_NE(w, nullptr);
    Settle();
    EXPECT_FALSE(f.Start()->isVisible());
    delete w;
    Settle();
    EXPECT_TRUE(f.Start()->isVisible());
    auto* line = f.Start()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "I");
    ASSERT_NE(f.GoTo().Box(), nullptr);
    EXPECT_TRUE(f.GoTo().Box()->isVisible());
    EXPECT_EQ(f.GoTo().Box()->Text(), "I");
    QSignalSpy changed(&f.GoTo().Names(), &NameIndexService::Changed);
    if (changed.isEmpty()) {
        EXPECT_TRUE(changed.wait(10000));
    }
}

// The outline shows the guide's menus beside the text; Ctrl+Shift+O and the
// Options item toggle it, a click chooses the item, the entry shown is marked.
TEST_F(GoToTest, TheOutlineListsTheMenusAndMarksTheEntryShown) {
    MainFrame& f = Start();
    GuideWindow* w = Open(guideA);
    ASSERT_NE(w, nullptr);
    w->ViewWidget()->setFocus();
    EXPECT_FALSE(w->OutlineShown());
    EXPECT_FALSE(StateOf(Command::Outline, f.Context()).Checked);
    Key(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(w->OutlineShown());
    EXPECT_TRUE(StateOf(Command::Outline, f.Context()).Checked);
    QTreeWidget* tree = w->Outline();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "First");
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 5);
    EXPECT_TRUE(tree->topLevelItem(0)->child(0)->font(0).bold());
    QTreeWidgetItem* fourth = tree->topLevelItem(0)->child(3);
    emit tree->itemActivated(fourth, 0);
    EXPECT_EQ(w->Guide().Entry().LineText(1).view(), std::string_view("Entry 4\0", 8));
    EXPECT_TRUE(fourth->font(0).bold());
    EXPECT_FALSE(tree->topLevelItem(0)->child(0)->font(0).bold());
    // Back: the mark follows.
    Key(Qt::Key_Slash, Qt::KeypadModifier);
    EXPECT_TRUE(tree->topLevelItem(0)->child(0)->font(0).bold());
    f.Dispatch(Command::Outline);
    EXPECT_FALSE(w->OutlineShown());
}

}  // namespace
}  // namespace lorikeet::test
