// What a screen reader is told of an entry, a menu item and a dialog control,
// as rules without a screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "app/AccessibleEntry.h"
#include "guide/GuideFile.h"
#include "resources/DialogLabels.h"
#include "resources/DialogResources.h"
#include "resources/FontSetupTemplate.h"
#include "resources/MainMenus.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::Target;

// Gives each test a guide file of its own with two entries, a short one of three lines and a long
// one of two, opened at the short one.
class AccessibleEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        GuideBuilder b;
        b.Menu("M", {{"Short", Target::To(1)}});
        short_ = 1;
        // The three lines differ in their targets: none, the long entry, and an offset where no
        // entry starts. Bytes 82 and E9 stand for different letters in code pages 437 and 866,
        // which lets a test see the page change.
        b.ShortEntry({{"Heading", Target::At(0)}, {"To \x82t\xE9", Target::To(2)}, {"nowhere", Target::At(100)}});
        // The ^B codes switch bold on and off; they must not show up in the text or the name.
        b.LongEntry({"^BLong one^B", "text"});
        const auto path = (dir / "a.ng").string();
        b.WriteTo(path);
        offsets_ = {b.OffsetOf(1), b.OffsetOf(2)};
        guide.Prepare();
        ErrorCode error = Error::None;
        guide.Open(path, error);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a guide
        // that did not open.
        ASSERT_EQ(error, Error::None);
        ASSERT_TRUE(guide.GoToEntry(offsets_[0]));
    }
    // Declared before the guide and therefore destroyed after it, so the guide is gone before the
    // directory that holds its file.
    test::TempDir dir;
    GuideFile guide;
    int short_ = 0;
    std::vector<std::int32_t> offsets_;
};

// Update returns true when it made the text again. Moving the selection alone must return false,
// while another code page or another entry must return true.
TEST_F(AccessibleEntryTest, TheTextIsMadeAgainOnlyForAnotherEntryOrCodePage) {
    AccessibleEntry a;
    EXPECT_TRUE(a.Update(guide, CodePage::CP437));
    EXPECT_EQ(a.Shown().Text, "Heading\nTo \u00E9t\u0398\nnowhere\n");
    EXPECT_EQ(a.Name(), "Heading");
    guide.SelectedLine = 2;
    EXPECT_FALSE(a.Update(guide, CodePage::CP437));
    // Another page reads the same bytes as other letters.
    EXPECT_TRUE(a.Update(guide, CodePage::CP866));
    EXPECT_EQ(a.Shown().Text, "Heading\nTo \u0412t\u0449\nnowhere\n");
    ASSERT_TRUE(guide.GoToEntry(offsets_[1]));
    EXPECT_TRUE(a.Update(guide, CodePage::CP866));
    // The name is the entry's first line, here without its bold codes.
    EXPECT_EQ(a.Name(), "Long one");
    EXPECT_EQ(a.Shown().Text, "Long one\ntext\n");
}

TEST_F(AccessibleEntryTest, TheCaretStartsTheSelectedLineAndALinkLineSaysSo) {
    AccessibleEntry a;
    a.Update(guide, CodePage::CP437);
    struct Case {
        int Line, Caret;
        std::string_view Description;
    };
    // A link to where no entry starts is still a link: following it says so.
    for (const Case c : {Case{1, 0, ""}, Case{2, 8, LinkDescription}, Case{3, 15, LinkDescription}}) {
        guide.SelectedLine = static_cast<std::uint16_t>(c.Line);
        EXPECT_EQ(a.Caret(guide), c.Caret) << c.Line;
        EXPECT_EQ(a.Description(guide), c.Description) << c.Line;
    }
    ASSERT_TRUE(guide.GoToEntry(offsets_[1]));
    a.Update(guide, CodePage::CP437);
    EXPECT_EQ(a.Description(guide), "");
}

// The tab separates the name from the keys, and " or " separates one key from the next. A single &
// is dropped, even at the end of the name, and a double one becomes a plain &.
TEST(MenuText, TheNameLosesItsMnemonicAndTheKeysStandApart) {
    struct Case {
        std::string_view Text;
        std::string Name, Keys;
        std::vector<std::string> List;
    };
    const std::vector<Case> cases{
        {"&Open\tF3 or Ctrl+O", "Open", "F3 or Ctrl+O", {"F3", "Ctrl+O"}},
        {"Cop&y Line\tCtrl+C", "Copy Line", "Ctrl+C", {"Ctrl+C"}},
        {"Save && &Quit", "Save & Quit", "", {}},
        {"Odd&", "Odd", "", {}},
        {"A\tAlt+F1 or Ctrl+1 or F11", "A", "Alt+F1 or Ctrl+1 or F11", {"Alt+F1", "Ctrl+1", "F11"}},
    };
    for (const Case& c : cases) {
        const MenuTextParts parts = SplitMenuText(c.Text);
        EXPECT_EQ(parts.Name, c.Name) << c.Text;
        EXPECT_EQ(parts.Keys, c.Keys) << c.Text;
        EXPECT_EQ(parts.KeyList, c.List) << c.Text;
    }
}

// The index of the control with `id` in `dialog`.
std::size_t IndexOf(const DialogTemplate& dialog, int id) {
    for (std::size_t i = 0; i < dialog.Controls.size(); ++i)
        if (dialog.Controls[i].Id == id) return i;
    // An unknown id gives the number of controls, one past the last index, which the caller can
    // test for.
    return dialog.Controls.size();
}

// A control with words of its own is named by them; others take the label on their row or just
// above, and in a grid the row and the column together. A control that nothing labels gets an
// empty name.
TEST(DialogLabels, ControlsWithoutWordsOfTheirOwnAreNamedByTheirLabels) {
    struct Case {
        const DialogTemplate* Dialog;
        int Id;
        std::string Name;
    };
    const std::vector<Case> cases{
        {&FindTextTemplate(), FindId::Text, "Text to find"},          // on its row, to its left
        {&FindTextTemplate(), FindId::CaseSensitive, "Case sensitive"},  // its own words
        {&SetupDirsTemplate(), SetupId::NGDir, "NG File Directory"},  // just above it
        {&SetupDirsTemplate(), SetupId::FontDir, "Font Setup Directory"},  // not the one further up
        {&AddBookmarkTemplate(), BookmarkId::Name, "Name"},
        {&EditBookmarksTemplate(), BookmarkId::NewName, "Name"},
        {&EditBookmarksTemplate(), BookmarkId::List, ""},  // nothing labels it
        {&FontSetupTemplate(), FontSetupId::Source(1), "Normal, Font Source"},  // a grid: row and column
        {&FontSetupTemplate(), FontSetupId::Destination(6), "Bold, Font Destn"},
        {&AboutTemplate(), AboutId::Above, ""},  // a hot spot stays unnamed
    };
    for (const Case& c : cases) {
        const std::size_t i = IndexOf(*c.Dialog, c.Id);
        // Ends the test when the id is not in the dialog, before the index is used.
        ASSERT_LT(i, c.Dialog->Controls.size()) << c.Id;
        EXPECT_EQ(ControlName(*c.Dialog, i), c.Name) << c.Dialog->Name << " " << c.Id;
    }
    // Statics label nothing themselves; a shown text replaces the template's.
    EXPECT_FALSE(LabelOf(FindTextTemplate(), IndexOf(FindTextTemplate(), -1)));
    const std::size_t text = IndexOf(FindTextTemplate(), FindId::Text);
    // The function supplies the text shown for a control in place of the template's. The result
    // loses the &, the colon and the blank before it, so "&Texte :" becomes "Texte".
    EXPECT_EQ(ControlName(FindTextTemplate(), text, [](std::size_t) { return std::string("&Texte :"); }), "Texte");
}

// Blanks are trimmed at the start too, and a text of blanks alone becomes empty. As in menu texts,
// a double & leaves one and a lone & at the end disappears.
TEST(DialogLabels, LabelTextsLoseMnemonicsBlanksAndTheClosingColon) {
    struct Case {
        std::string_view Text;
        std::string Label;
    };
    for (const Case& c : {Case{"&Text to find:", "Text to find"}, Case{" Options:", "Options"},
                          Case{"Save && Quit", "Save & Quit"}, Case{"Forwar&d", "Forward"}, Case{"  ", ""},
                          Case{"a&", "a"}})
        EXPECT_EQ(LabelText(c.Text), c.Label) << c.Text;
}

}  // namespace
}  // namespace lorikeet
