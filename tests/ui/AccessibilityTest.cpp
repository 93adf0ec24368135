// What a screen reader is told through Qt's accessibility interfaces: the
// entry view's text and caret, menu items, dialog controls and the guide
// window's name. The events need a screen reader's bus (the offscreen
// platform has none): the end-to-end test hears them.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewerFixture.h"
#include "platform/DialogBuilder.h"
#include "resources/DialogResources.h"
#include "resources/FontSetupTemplate.h"
#include "resources/MainMenus.h"
#include "ui/GuideWindowView.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::ServiceCall;
using test::Target;

class AccessibilityTest : public test::ViewerFixture {
protected:
    // A short entry whose lines 2 and 4 lead to a long entry.
    std::string WriteBirds() {
        // Targets count the entries after the menu from 1, so To(1) is the short entry and To(2)
        // the long one written last. The bytes \xFF\x03 are expected back as three spaces, \x82 as
        // an accented e and \xB3 as a vertical line, so the text read differs from the bytes
        // written here.
        GuideBuilder b;
        b.Title("Birds of Paradise  ");
        b.Menu("Birds", {{"Lorikeets", Target::To(1)}});
        b.ShortEntry({{"Lorikeets", Target::At(0)},
                      {"  Rainbow\xFF\x03lorikeet \x82", Target::To(2)},
                      {"", Target::At(0)},
                      {"Musk \xB3", Target::To(2)}});
        b.LongEntry({"^BMusk lorikeet^B", "green and red"});
        const auto path = (dir / "birds.ng").string();
        b.WriteTo(path);
        return path;
    }
    // Gives null when the guide does not open, because gtest's ASSERT macros work only in
    // functions that return void; the callers check for it. The view takes the focus so that the
    // keys a test sends go to it.
    GuideWindowView* OpenBirds() {
        Start();
        GuideWindow* w = Open(WriteBirds());
        if (!w) return nullptr;
        w->ViewWidget()->setFocus();
        Settle();
        return w->ViewWidget();
    }
};

// Gives null both for an object without an accessible interface and for one whose interface offers
// no text, so a caller needs only one check. Qt owns the interface, so nobody deletes it here.
QAccessibleTextInterface* TextOf(QObject* object) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
    return a ? a->textInterface() : nullptr;
}

TEST_F(AccessibilityTest, TheViewReadsAsTheTextCopyEntryCopiesWithTheCaretAtTheSelectedLine) {
    GuideWindowView* view = OpenBirds();
    ASSERT_NE(view, nullptr);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    EXPECT_TRUE(a->state().readOnly);
    EXPECT_TRUE(a->state().multiLine);
    EXPECT_EQ(a->text(QAccessible::Name), "Lorikeets");
    QAccessibleTextInterface* text = a->textInterface();
    ASSERT_NE(text, nullptr);
    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The accessible text is held against what the copy command really put on the clipboard, so
    // the two cannot drift apart. The clipboard is UTF-8; as a QString its size counts UTF-16
    // units, in which the accented letter is one and not two.
    const QString copied = QString::fromStdString(services.Clipboard);
    EXPECT_EQ(copied, QString::fromUtf8("Lorikeets\n  Rainbow   lorikeet \u00E9\n\nMusk \u2502\n"));
    EXPECT_EQ(text->text(0, text->characterCount()), copied);
    EXPECT_EQ(text->characterCount(), copied.size());
    EXPECT_EQ(text->cursorPosition(), 0);
    EXPECT_EQ(a->text(QAccessible::Description), "");
    Key(Qt::Key_Down);
    EXPECT_EQ(text->cursorPosition(), 10);
    EXPECT_EQ(a->text(QAccessible::Description), "link");
    Key(Qt::Key_End);
    EXPECT_EQ(text->cursorPosition(), copied.indexOf("Musk"));
    EXPECT_EQ(a->text(QAccessible::Description), "link");
}

TEST_F(AccessibilityTest, LinesArePiecesOfTheTextUpToTheirLineFeeds) {
    GuideWindowView* view = OpenBirds();
    ASSERT_NE(view, nullptr);
    QAccessibleTextInterface* text = TextOf(view);
    ASSERT_NE(text, nullptr);
    const int end = text->characterCount();
    struct Case {
        int Offset;
        QString At, Before, After;
        int AtStart, AtEnd;
    };
    const QString l1 = "Lorikeets\n", l2 = QString::fromUtf8("  Rainbow   lorikeet \u00E9\n"), l3 = "\n",
                  l4 = QString::fromUtf8("Musk \u2502\n");
    const std::vector<Case> cases{
        {0, l1, "", l2, 0, 10},
        {9, l1, "", l2, 0, 10},  // the line feed is its line's
        {10, l2, l1, l3, 10, 33},
        {33, l3, l2, l4, 33, 34},
        {end - 1, l4, l3, "", 34, end},
        {end, "", l4, "", end, end},  // past the last line feed: an empty line
    };
    for (const Case& c : cases) {
        // No offset is -1, so a call that leaves either value unset fails the checks. Only the
        // values from the first call are compared, since the later calls write over them.
        int s = -1, e = -1;
        EXPECT_EQ(text->textAtOffset(c.Offset, QAccessible::LineBoundary, &s, &e), c.At) << c.Offset;
        EXPECT_EQ(s, c.AtStart) << c.Offset;
        EXPECT_EQ(e, c.AtEnd) << c.Offset;
        EXPECT_EQ(text->textBeforeOffset(c.Offset, QAccessible::LineBoundary, &s, &e), c.Before) << c.Offset;
        EXPECT_EQ(text->textAfterOffset(c.Offset, QAccessible::LineBoundary, &s, &e), c.After) << c.Offset;
        EXPECT_EQ(text->textAtOffset(c.Offset, QAccessible::ParagraphBoundary, &s, &e), c.At) << c.Offset;
    }
    int s = -1, e = -1;
    EXPECT_EQ(text->textAtOffset(12, QAccessible::WordBoundary, &s, &e), "Rainbow");
    // The accented letter is at 10 + 21 = 31. An end far past the text is cut back to the text's
    // end instead of giving an empty string.
    EXPECT_EQ(text->text(31, 1000), QString::fromUtf8("\u00E9\n\nMusk \u2502\n"));
}

TEST_F(AccessibilityTest, TheGuideWindowIsNamedByTheGuidesTitle) {
    Start();
    GuideWindow* w = Open(WriteBirds());
    ASSERT_NE(w, nullptr);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Window);
    // The title was written with two trailing spaces, which must not reach the name.
    EXPECT_EQ(a->text(QAccessible::Name), "Birds of Paradise");
    // Without a title, the file's name.
    GuideWindow* untitled = Open(guideA);
    ASSERT_NE(untitled, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(untitled)->text(QAccessible::Name), "a.ng");
}

TEST_F(AccessibilityTest, MenuItemsAreNamedWithoutTheirKeysWhichAreTheirShortcut) {
    Start();
    QMenu* popup = Popup("&Guides");
    ASSERT_NE(popup, nullptr);
    QAction* open = nullptr;
    // The tab is part of the match because it ends the item's name: an item whose name merely
    // begins with Open is passed over.
    for (QAction* action : popup->actions())
        if (action->text().startsWith("&Open\t")) open = action;
    ASSERT_NE(open, nullptr);
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(open);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::MenuItem);
    EXPECT_EQ(item->text(QAccessible::Name), "Open");
    // The same keys are told in two shapes: as one text for the accelerator, and below as a list
    // with one string for each key.
    EXPECT_EQ(item->text(QAccessible::Accelerator), "F3 or Ctrl+O");
    EXPECT_FALSE(item->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(item->parent()->object(), popup);
    ASSERT_NE(item->actionInterface(), nullptr);
    EXPECT_EQ(item->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              (QStringList{"F3", "Ctrl+O"}));
    // Its press runs the command, as a click does.
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(services.CallsOf(ServiceCall::Kind::OpenFile).size(), 1u);
    // Through the menu as a screen reader walks it; an item without keys keeps Qt's own interface.
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(popup);
    // Separators count as children too, so one index serves both lists in the loop. A mismatch
    // stops the test before it could read past the end of the actions.
    ASSERT_EQ(menu->childCount(), popup->actions().size());
    for (int i = 0; i < menu->childCount(); ++i) {
        const QAction* action = popup->actions()[i];
        if (action->isSeparator()) continue;
        EXPECT_EQ(menu->child(i)->text(QAccessible::Name),
                  QString::fromStdString(SplitMenuText(action->text().toStdString()).Name));
        EXPECT_FALSE(menu->child(i)->text(QAccessible::Name).contains('\t'));
    }
}

TEST(DialogAccessibility, ControlsAreNamedByTheirLabels) {
    // With no record and no hook, the names have to come from the template alone.
    TemplateDialog find(nullptr, FindTextTemplate(), nullptr, {});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(find.Control(FindId::Text))->text(QAccessible::Name),
              "Text to find");
    TemplateDialog dirs(nullptr, SetupDirsTemplate(), nullptr, {});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dirs.Control(SetupId::NGDir))->text(QAccessible::Name),
              "NG File Directory");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dirs.Control(SetupId::FontDir))->text(QAccessible::Name),
              "Font Setup Directory");
    TemplateDialog fonts(nullptr, FontSetupTemplate(), nullptr, {});
    // The expected name has two parts, so that one destination field can be told from the others.
    // It is read from the widget's own property, not through an interface.
    EXPECT_EQ(fonts.Control(FontSetupId::Destination(4))->accessibleName(), "Normal, Font Destn");
    // A control with words of its own keeps them.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(find.Control(FindId::CaseSensitive))->text(QAccessible::Name),
              "Case sensitive");
}

}  // namespace
}  // namespace lorikeet
