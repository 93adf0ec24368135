/*
 * Tests the bookmark commands from the proposed name to the messages about the bookmark file.
 * ProposeBookmark is run on real guides built in a temporary directory, while the add and edit
 * commands run against ScriptedServices, which plays queued dialog actions and keeps what each
 * dialog showed on opening and held on closing. A command returns true when it changed the list,
 * and the tests check that result along with the list itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "ScriptedServices.h"
#include "dialogs/BookmarkCommands.h"
#include "guide/GuideFile.h"
#include "resources/DialogResources.h"

namespace lorikeet::test {
namespace {

constexpr WindowId FrameId = 7;
namespace B = BookmarkId;

// The names in list order, so that one comparison covers both renaming and moving.
std::vector<std::string> Names(const Bookmarks& b) {
    std::vector<std::string> out;
    for (const Bookmark& m : b) out.push_back(m.Name);
    return out;
}

Bookmarks Marks(const std::vector<std::string>& names) {
    Bookmarks b;
    std::int32_t offset = 400;
    // Offsets rise by ten from 410, so a bookmark can still be recognised by its offset after it
    // has been renamed or moved.
    for (const std::string& n : names) EXPECT_TRUE(b.Add({"/g/a.ng", offset += 10, 1, n}));
    return b;
}

TEST(BookmarkCommands, TheProposalIsTheSelectedLineAsTheWindowShowsIt) {
    TempDir dir;
    GuideBuilder b;
    b.Menu("M", {{"x", Target::To(1)}});
    // A space run, a bold code and a byte of code page 866 (0xE4, "ф"; "Σ" in 437).
    const int entry = b.LongEntry({"first", std::string("  ^Bsize\xFF\x05of\t\xE4^B"), "last"});
    const std::string path = (dir / "p.ng").string();
    b.WriteTo(path);
    GuideFile guide;
    guide.Prepare();
    ErrorCode error = 1;
    guide.Open(path, error);
    ASSERT_EQ(error, 0);
    ASSERT_TRUE(guide.GoToEntry(b.OffsetOf(entry)));
    // The proposal is made from the loaded entry and its selected line, so both are set before the
    // call.
    guide.SelectedLine = 2;
    Bookmark p = ProposeBookmark(guide, CodePage::CP866);
    EXPECT_EQ(p.Guide, path);
    EXPECT_EQ(p.Offset, b.OffsetOf(entry));
    EXPECT_EQ(p.Line, 2);
    // Position 0 means that the two leading spaces and the bold code before the word are gone.
    EXPECT_EQ(p.Name.find("size"), 0u);  // blanks at either end go
    EXPECT_NE(p.Name.find("\xD1\x84"), std::string::npos) << p.Name;  // ф in UTF-8
    EXPECT_EQ(p.Name.find('\t'), std::string::npos);
    // The same byte read through another code page gives another letter, so the code page passed
    // in decides the name.
    EXPECT_EQ(ProposeBookmark(guide, CodePage::CP437).Name.find("\xD1\x84"), std::string::npos);
    // A line of blanks alone proposes the guide's file name.
    GuideBuilder blank;
    blank.Menu("M", {{"x", Target::To(1)}});
    const int blankEntry = blank.LongEntry({"   "});
    blank.WriteTo(dir / "blank.ng");
    guide.Open((dir / "blank.ng").string(), error);
    ASSERT_EQ(error, 0);
    guide.GoToEntry(blank.OffsetOf(blankEntry));
    EXPECT_EQ(ProposeBookmark(guide, CodePage::CP437).Name, "blank.ng");
}

TEST(BookmarkCommands, AddShowsTheProposedNameAndTakesTheOneGiven) {
    ScriptedServices services;
    Bookmarks marks;
    const Bookmark proposal{"/g/guide.ng", 1234, 12, "INT 21h"};
    // The typed name is tidied before it is stored: the blanks at both ends go and the tab inside
    // becomes a space.
    services.ScriptDialog().Type(B::Name, "  DOS\tcalls  ").Ok();
    EXPECT_TRUE(AddBookmarkCommand(services, FrameId, marks, proposal));
    ASSERT_EQ(services.Dialogs.size(), 1u);
    EXPECT_EQ(services.Dialogs[0].name, "ADDBOOKMARK");
    EXPECT_EQ(services.Dialogs[0].owner, FrameId);
    EXPECT_EQ(services.Dialogs[0].shown.Text(B::Name), "INT 21h");
    // The place names the guide without its directory.
    EXPECT_EQ(services.Dialogs[0].shown.Text(B::Place), "guide.ng, line 12");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0], (Bookmark{"/g/guide.ng", 1234, 12, "DOS calls"}));
    // Cancel adds nothing; OK with an emptied name falls back to the file name.
    services.ScriptDialog().Type(B::Name, "x").Cancel();
    EXPECT_FALSE(AddBookmarkCommand(services, FrameId, marks, proposal));
    // Each call of the command uses up one script, so the next one is queued just before it.
    services.ScriptDialog().Type(B::Name, "").Ok();
    EXPECT_TRUE(AddBookmarkCommand(services, FrameId, marks, proposal));
    EXPECT_EQ(Names(marks), (std::vector<std::string>{"DOS calls", "guide.ng"}));
    EXPECT_TRUE(services.MessageTexts().empty());
}

TEST(BookmarkCommands, AddRefusesInABoxWhatCannotBeKept) {
    ScriptedServices services;
    Bookmarks marks;
    // 1 + 300 + 3 = 304 bytes, over the limit of 255 that the message names.
    const std::string longPath = "/" + std::string(300, 'x') + ".ng";
    EXPECT_FALSE(AddBookmarkCommand(services, FrameId, marks, {longPath, 400, 1, "x"}));
    EXPECT_FALSE(AddBookmarkCommand(services, FrameId, marks, {"/g/a\tb.ng", 400, 1, "x"}));
    // Fills the list to its limit with equal bookmarks, which also shows that Add takes
    // duplicates.
    for (std::size_t i = 0; i < Bookmarks::MaxCount; ++i) ASSERT_TRUE(marks.Add({"/g/a.ng", 400, 1, "x"}));
    EXPECT_FALSE(AddBookmarkCommand(services, FrameId, marks, {"/g/a.ng", 400, 1, "x"}));
    EXPECT_TRUE(services.Dialogs.empty());  // no dialog for a bookmark that cannot be added
    const auto texts = services.MessageTexts();
    // One message for each refusal, in the order of the calls: the long path, the tab in the path,
    // the full list.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[0].find("longer than 255 bytes"), std::string::npos);
    EXPECT_NE(texts[2].find("at most 500"), std::string::npos);
    EXPECT_EQ(marks.size(), Bookmarks::MaxCount);
}

TEST(BookmarkCommands, EditRenamesDeletesAndReorders) {
    ScriptedServices services;
    Bookmarks marks = Marks({"one", "two", "three", "four"});
    services.ScriptDialog()
        .Select(B::List, 2)
        .Type(B::NewName, "TWO")
        .Press(B::Rename)
        .Press(B::MoveUp)  // TWO one three four
        .Select(B::List, 4)
        .Press(B::Delete)  // TWO one three: three is chosen
        .Press(B::MoveDown)  // at the end already: stays
        .Select(B::List, 2)
        .Press(B::MoveDown)  // TWO three one
        .Ok();
    // The choice follows a moved bookmark: after Rename and MoveUp the chosen row is 1, and the
    // last MoveDown takes "one" from row 2 to row 3.
    EXPECT_TRUE(EditBookmarksCommand(services, FrameId, marks));
    EXPECT_EQ(Names(marks), (std::vector<std::string>{"TWO", "three", "one"}));
    ASSERT_EQ(services.Dialogs.size(), 1u);
    const DialogRun& run = services.Dialogs[0];
    EXPECT_EQ(run.name, "EDITBOOKMARKS");
    // `shown` holds the fields as the dialog opened, `closed` as they stood at the end, so the
    // list here still has the old names and order.
    EXPECT_EQ(run.shown.Field(B::List)->List, (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(run.shown.Word(B::List), 1);  // the first is chosen, its name in the field
    EXPECT_EQ(run.shown.Text(B::NewName), "one");
    EXPECT_EQ(run.closed.Word(B::List), 3);
    EXPECT_EQ(run.closed.Text(B::NewName), "one");
    // The other fields of a bookmark move with it.
    EXPECT_EQ(marks[0].Offset, 420);
    // Offset 410 was given to "one", the first bookmark made, and it is now the last.
    EXPECT_EQ(marks[2].Offset, 410);
}

TEST(BookmarkCommands, ATypedNameIsKeptAndCancelKeepsTheList) {
    ScriptedServices services;
    Bookmarks marks = Marks({"one", "two"});
    // Typed, then another chosen: the first is renamed. Typed, then OK: renamed too.
    services.ScriptDialog().Type(B::NewName, "first").Select(B::List, 2).Type(B::NewName, "second  ").Ok();
    // Rename was never pressed: choosing another row or pressing OK stores the typed name, without
    // its trailing blanks.
    EXPECT_TRUE(EditBookmarksCommand(services, FrameId, marks));
    EXPECT_EQ(Names(marks), (std::vector<std::string>{"first", "second"}));
    services.ScriptDialog().Press(B::Delete).Press(B::Delete).Cancel();
    // The dialog works on its own list until OK, so the two deletions before Cancel leave `marks`
    // as it was.
    EXPECT_FALSE(EditBookmarksCommand(services, FrameId, marks));
    EXPECT_EQ(marks.size(), 2u);
    // OK without a change changes nothing; deleting every one leaves nothing chosen.
    services.ScriptDialog().Ok();
    // The result tells whether the list changed, not which button closed the dialog.
    EXPECT_FALSE(EditBookmarksCommand(services, FrameId, marks));
    // Two bookmarks and three deletions: the third Delete and the MoveUp meet an empty list and
    // must do nothing.
    services.ScriptDialog().Press(B::Delete).Press(B::Delete).Press(B::Delete).Press(B::MoveUp).Ok();
    EXPECT_TRUE(EditBookmarksCommand(services, FrameId, marks));
    EXPECT_TRUE(marks.empty());
    // Rows count from 1, so 0 stands for no choice.
    EXPECT_EQ(services.Dialogs.back().closed.Word(B::List), 0);
    EXPECT_EQ(services.Dialogs.back().closed.Text(B::NewName), "");
}

TEST(BookmarkCommands, WhatIsSaidOfTheFile) {
    // A file that was read with no damaged lines gives an empty text, meaning there is nothing to
    // say.
    EXPECT_EQ(BookmarksLoadText({true, 0}, "/c/bookmarks.tsv"), "");
    // One damaged line and several are worded differently, so both the number and the verb are
    // checked.
    EXPECT_NE(BookmarksLoadText({true, 1}, "/c/bookmarks.tsv").find("1 line of /c/bookmarks.tsv was damaged"),
              std::string::npos);
    EXPECT_NE(BookmarksLoadText({true, 3}, "/c/b.tsv").find("3 lines of /c/b.tsv were"), std::string::npos);
    EXPECT_NE(BookmarksLoadText({false, 0}, "/c/b.tsv").find("could not be read"), std::string::npos);
    // The flag says that the file could not be read at the start, which gives the failure to save
    // its own explanation.
    EXPECT_NE(BookmarksSaveFailureText("/c/b.tsv", true).find("could not be read when Lorikeet started"),
              std::string::npos);
    // The lone byte E9 is not valid UTF-8, so the message spells it as the four characters \xE9.
    EXPECT_NE(BookmarksSaveFailureText("/c/b\xE9.tsv", false).find("/c/b\\xE9.tsv"), std::string::npos);
}

}  // namespace
}  // namespace lorikeet::test
