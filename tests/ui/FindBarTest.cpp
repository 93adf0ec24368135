// The find bar in a guide window: Ctrl+F, typing, Enter and Shift+Enter on
// through the guide, the text box keeping its own keys, Esc.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "ViewerFixture.h"
#include "ui/FindBarWidget.h"
#include "ui/GuideWindowView.h"
#include "view/EntryView.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::Target;

using FindBarTest = test::ViewerFixture;

TEST_F(FindBarTest, CtrlFFindsAsYouTypeAndEnterGoesOnThroughTheGuide) {
    Start();
    GuideBuilder b;
    b.Menu("M", {{"one", Target::To(1)}, {"two", Target::To(2)}});
    b.LongEntry({"first entry", "a needle here", "and a needle there"});
    b.LongEntry({"second entry", "the last needle"});
    GuideWindow* w = Open(b.WriteTo(dir / "bar.ng").string());
    ASSERT_NE(w, nullptr);
    w->resize(500, 300);
    w->ViewWidget()->setFocus();
    Settle();
    Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(w->FindBarShown());
    QLineEdit* edit = w->FindBarStrip()->Edit();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClicks(edit, "need");
    EXPECT_EQ(w->View().Highlight(), (HitHighlight{2, 2, 6}));
    EXPECT_EQ(w->View().Found().size(), 2u);
    EXPECT_EQ(w->FindBarStrip()->findChild<QLabel*>("FindBarCount")->text(), "1 of 2 in this entry");
    // The box keeps its editing keys: Home and End move its caret, not the entry's selection.
    Key(Qt::Key_Home);
    EXPECT_EQ(edit->cursorPosition(), 0);
    Key(Qt::Key_End);
    EXPECT_EQ(edit->cursorPosition(), 4);
    EXPECT_EQ(w->Guide().SelectedLine, 2);
    Key(Qt::Key_Return);
    EXPECT_EQ(w->View().Highlight(), (HitHighlight{3, 6, 10}));
    Key(Qt::Key_Return);
    Settle();
    EXPECT_EQ(w->View().Highlight(), (HitHighlight{2, 9, 13}));
    EXPECT_EQ(w->View().EntryShown(), b.OffsetOf(2));
    // The marks are the new entry's.
    EXPECT_EQ(w->View().Found(), (std::vector<HitHighlight>{{2, 9, 13}}));
    Key(Qt::Key_Return, Qt::ShiftModifier);
    Settle();
    EXPECT_EQ(w->View().EntryShown(), b.OffsetOf(1));
    EXPECT_EQ(w->View().Highlight(), (HitHighlight{3, 6, 10}));
    // Text the entry lacks: no marks, the box says so.
    QTest::keyClicks(edit, "zz");
    EXPECT_TRUE(w->View().Found().empty());
    EXPECT_EQ(w->FindBarStrip()->findChild<QLabel*>("FindBarCount")->text(), "No hits in this entry");
    // Esc closes the bar and takes the marks away; F7's dialog is still F7's.
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    EXPECT_FALSE(w->View().Found().empty());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(w->FindBarShown());
    EXPECT_TRUE(w->View().Found().empty());
    EXPECT_EQ(QApplication::focusWidget(), w->ViewWidget());
    EXPECT_EQ(w->View().EntryShown(), b.OffsetOf(1));
    // Opened again it finds its text again.
    Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), "need");
    EXPECT_EQ(w->View().Found().size(), 2u);
}

}  // namespace
}  // namespace lorikeet
