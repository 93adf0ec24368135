/*
 * Drives the Find and Search Again commands with scripted dialogs against a guide entry held in
 * memory, and checks the line selected afterwards, the record and what was repainted. A test fills
 * the entry, queues the answers the dialogs will get, then calls Find or Again. The FindRecord
 * carries the text, options and history from one call to the next, so calls within a test build on
 * each other. The last tests call the rules for defaults and searching directly, without a dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../view/ViewFixture.h"
#include "ScriptedServices.h"
#include "resources/DialogResources.h"
#include "dialogs/FindTextCommand.h"
#include "search/TextSearch.h"

namespace lorikeet::test {
namespace {

constexpr WindowId GuideWindowId = 77;

class FindText : public ViewFixture {
protected:
    void Find() { FindCommand(services, GuideWindowId, record, guide, view); }
    void Again() { SearchAgainCommand(services, GuideWindowId, record, guide, view); }
    // OK on the Find dialog with `text` after the given clicks.
    DialogScript& Search(const std::string& text, std::vector<int> clicks = {}) {
        // The script has to be queued before Find, which uses it up. A Find with no script left is
        // cancelled, and several tests use that to look at the dialog without searching.
        DialogScript& s = services.ScriptDialog().Type(FindId::Text, text);
        for (int id : clicks) s.Check(id);
        return s.Ok();
    }

    ScriptedServices services;
    FindRecord record;
};

TEST_F(FindText, ANewWindowsDialogShowsTheDefaultsAndCancelChangesNothing) {
    SetLines({"alpha", "beta"});
    Find();
    // No dialog was scripted here, so this one is answered with Cancel.
    ASSERT_EQ(services.DialogNames(), std::vector<std::string>{"FINDTEXT"});
    const DialogRun& run = services.Dialogs[0];
    EXPECT_EQ(run.owner, GuideWindowId);
    EXPECT_EQ(run.result, DialogCancelId);
    const TransferRecord& shown = run.shown;
    EXPECT_EQ(shown.Text(FindId::Text), "");
    EXPECT_TRUE(shown.Field(FindId::Text)->List.empty());
    // Everything off but the three defaults, in control order.
    std::vector<std::uint16_t> words;
    for (const TransferField& f : shown.Fields())
        if (f.ControlId != FindId::Text) words.push_back(f.Word);
    EXPECT_EQ(words, (std::vector<std::uint16_t>{0, 0, 0, 0, 0, 1, 1, 0, 0, 1}));
    EXPECT_EQ(guide.SelectedLine, 1);
    EXPECT_TRUE(record.Text.empty());
}

TEST_F(FindText, OkWithAnEmptyTextSearchesNothingAndAddsNothing) {
    SetLines({"x", "x"});
    services.ScriptDialog().Check(FindId::CaseSensitive).Ok();
    Find();
    // OK stores the controls before the text is looked at, so the options last even though an
    // empty text searches nothing.
    EXPECT_EQ(record.CaseSensitive, 1);  // the record took the controls
    EXPECT_TRUE(record.History.empty());
    EXPECT_EQ(guide.SelectedLine, 1);
    EXPECT_TRUE(host.invalidated.empty());
}

struct SearchCase {
    const char* name;
    std::vector<std::string> lines;
    int selected;
    std::string text;
    std::vector<int> clicks;
    int expected;  // the selected line afterwards
};

class FindTextCases : public FindText, public ::testing::WithParamInterface<SearchCase> {};

// A search without a hit leaves the selection alone, so cases that expect none give the selected
// line itself as the expected one.
TEST_P(FindTextCases, SelectsTheFirstMatchingLine) {
    const SearchCase& c = GetParam();
    SetLines(c.lines);
    guide.SelectedLine = static_cast<std::uint16_t>(c.selected);
    Search(c.text, c.clicks);
    Find();
    EXPECT_EQ(guide.SelectedLine, c.expected);
}

// Forty characters is both the longest text the dialog keeps and the last position in a line where
// a match may end. After 37 dots "abc" ends at 40 and is found; after 38 it would end at 41 and is
// not.
const std::string Forty(40, '.');
using namespace FindId;

INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextCases,
    ::testing::Values(
        SearchCase{"FoldsAsciiCase", {"nothing", "SEE ALSO here", "See Also"}, 1, "see also", {}, 2},
        SearchCase{"CaseSensitiveKeepsIt", {"SEE ALSO", "See Also", "see also"}, 1, "see also", {CaseSensitive}, 3},
        // 0x82 and 0x90 are small and capital e acute in the DOS set: not folded.
        SearchCase{"FoldsNoOtherLetters", {"caf\x90", "caf\x82"}, 1, "CAF\x82", {}, 2},
        SearchCase{"FoldsNoOtherLettersAtAll", {"caf\x90"}, 1, "caf\x82", {}, 1},
        SearchCase{"MatchEndingAtTheFortiethCharacter", {"x", std::string(37, '.') + "abc"}, 1, "abc", {}, 2},
        SearchCase{"MatchRunningPastIt", {"x", std::string(38, '.') + "abc"}, 1, "abc", {}, 1},
        SearchCase{"MatchAfterIt", {"x", Forty + "abc", "abc"}, 1, "abc", {}, 3},
        SearchCase{"MarkupCodesCount", {"x", "Fo^Bund", "Found"}, 1, "found", {}, 3},
        SearchCase{"EntireScopeStartsAtLineOne", {"hit", "hit", "x"}, 2, "hit", {}, 1},
        SearchCase{"EntireScopeIgnoresBackward", {"x", "hit", "hit"}, 3, "hit", {Backward}, 2},
        SearchCase{"FromCursorSkipsTheSelectedLine", {"hit", "hit", "x", "hit"}, 2, "hit", {FromCursor}, 4},
        SearchCase{"FromCursorBackward", {"x", "hit", "hit", "x", "hit"}, 5, "hit", {FromCursor, Backward}, 3},
        SearchCase{"FromCursorForwardOnTheLastLine", {"hit", "hit"}, 2, "hit", {FromCursor}, 2},
        SearchCase{"FromCursorBackwardOnLineOne", {"hit", "hit"}, 1, "hit", {FromCursor, Backward}, 1},
        SearchCase{"IdleOptionsChangeNothing",
                   {"a.b", "whole", "a.b"}, 2, "a.b", {WholeWords, RegularExpression, Global, FromCursor}, 3},
        SearchCase{"NoMatchKeepsTheSelection", {"one", "two", "three"}, 2, "four", {}, 2},
        SearchCase{"AnEmptyEntry", {}, 0, "x", {}, 0}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(FindText, EntireScopeLeavesForwardInTheRecordForTheNextDialog) {
    SetLines({"a", "hit"});
    Search("hit", {Backward});
    Find();
    // Backward was clicked without FromCursor. The search runs forward over the whole entry and
    // writes that direction back, so the next dialog shows Forward.
    EXPECT_EQ(record.Forward, 1);
    EXPECT_EQ(record.Backward, 0);
    EXPECT_EQ(guide.SearchLine, 2);
    Find();
    EXPECT_EQ(services.Dialogs[1].shown.Word(Forward), 1);
    EXPECT_EQ(services.Dialogs[1].shown.Word(Backward), 0);
    EXPECT_EQ(services.Dialogs[1].shown.Text(FindId::Text), "hit");
}

TEST_F(FindText, TheHistoryKeepsOneCopyOfEachTextInByteOrder) {
    SetLines({"x"});
    // None of these texts occurs in the entry: a search enters the history even when it finds
    // nothing. The second "zebra" adds no entry, while "Zebra" counts as a text of its own.
    for (const char* t : {"zebra", "Zebra", "apple", "zebra"}) {
        Search(t);
        Find();
    }
    Find();
    // Byte order puts capitals first: Z is 0x5A and a is 0x61, so "Zebra" comes before "apple".
    EXPECT_EQ(services.Dialogs.back().shown.Field(FindId::Text)->List,
              (std::vector<std::string>{"Zebra", "apple", "zebra"}));
    EXPECT_EQ(services.Dialogs.back().shown.Text(FindId::Text), "zebra");
}

TEST_F(FindText, AHitOutOfViewIsSelectedWithoutScrolling) {
    SetLines(100, "filler");
    // The line is changed behind the view's back, so LayOut has to follow before the search.
    // Stored lines end in a NUL, which is added by hand here.
    guide.Entry().LineText(90).assign(std::string("target") + '\0');
    LayOut();
    Search("target");
    Find();
    EXPECT_EQ(guide.SelectedLine, 90);
    EXPECT_EQ(host.scrollCalls, 0);
    EXPECT_EQ(host.position.Y, 0);
    EXPECT_EQ(host.invalidated.size(), 2u);  // the old and the new line, in Quick mode
}

TEST_F(FindText, HelpShowsOverTheDialogWhichStaysOpen) {
    SetLines({"a", "b"});
    // Scripts are used in the order the dialogs open: the first serves the Find dialog up to its
    // OK, the second the help dialog opened in between.
    services.ScriptDialog().Type(FindId::Text, "b").Press(DialogHelpId).Ok();
    services.ScriptDialog().Ok();  // the help dialog
    Find();
    ASSERT_EQ(services.DialogNames(), (std::vector<std::string>{"FINDTEXT", "FINDTEXTHELP"}));
    // The help dialog belongs to the Find dialog's window and not to the guide window, and it
    // carries no record.
    EXPECT_EQ(services.Dialogs[1].owner, services.Dialogs[0].window);
    EXPECT_FALSE(services.Dialogs[1].hadRecord);
    EXPECT_EQ(services.Dialogs[0].result, DialogOkId);
    EXPECT_EQ(guide.SelectedLine, 2);
}

TEST_F(FindText, TheTextHoldsFortyCharacters) {
    SetLines({"x", Forty});
    Search(Forty + "more");
    Find();
    EXPECT_EQ(record.Text.view(), Forty);
    EXPECT_EQ(guide.SelectedLine, 2);
}

TEST_F(FindText, SearchAgainRepeatsFromTheSelectedLineInTheRecordsDirection) {
    SetLines({"hit", "x", "hit", "hit", "x"});
    Again();  // nothing searched yet: the dialog
    EXPECT_EQ(services.DialogNames(), std::vector<std::string>{"FINDTEXT"});

    Search("HIT");
    Find();
    EXPECT_EQ(guide.SelectedLine, 1);
    // The record still says entire scope, yet Again goes on from the selected line: 1, 3, 4, and
    // then it stays on 4. The copy shows that repeating does not alter the text or direction.
    const FindRecord before = record;
    Again();
    EXPECT_EQ(guide.SelectedLine, 3);
    Again();
    EXPECT_EQ(guide.SelectedLine, 4);
    Again();  // no further hit
    EXPECT_EQ(guide.SelectedLine, 4);
    // One dialog came from the first Again, which had no text to repeat, and one from Find. The
    // later repeats open none.
    EXPECT_EQ(services.Dialogs.size(), 2u);
    EXPECT_EQ(record.Text, before.Text);
    EXPECT_EQ(record.Forward, before.Forward);

    Search("hit", {FromCursor, Backward, CaseSensitive});
    Find();
    EXPECT_EQ(guide.SelectedLine, 3);
    Again();
    EXPECT_EQ(guide.SelectedLine, 1);
}

TEST(FindTextRules, EmptyGroupsGetTheirDefaultsAndChosenOnesStay) {
    FindRecord r;
    r.Global = 1;
    r.Backward = 2;  // not a selection: consumers test for exactly 1
    r.FromCursor = 1;
    FillFindDefaults(r);
    // A group is filled only when none of its members is exactly 1. Global keeps CurrentSection
    // off and FromCursor keeps EntireScope off, while Backward at 2 does not count, so Forward is
    // set.
    EXPECT_EQ(r.CurrentSection, 0);
    EXPECT_EQ(r.Forward, 1);
    EXPECT_EQ(r.EntireScope, 0);
}

TEST(FindTextRules, ARecordWithBothDirectionsSearchesForwardAndStopsAtTheEnd) {
    GuideFile guide;
    guide.Prepare();
    guide.Entry().LineText(1).assign(std::string("a") + '\0');
    guide.Entry().LineText(2).assign(std::string("stale") + '\0');  // beyond LineCount
    guide.LineCount = 1;
    guide.SelectedLine = 1;
    FindRecord r;
    r.Text.assign("stale");
    r.Forward = r.Backward = r.FromCursor = 1;
    EXPECT_FALSE(SearchEntry(r, guide, {}));
    guide.SelectedLine = 9;  // past the entry
    r.Forward = 0;
    EXPECT_FALSE(SearchEntry(r, guide, {}));
    EXPECT_EQ(guide.SelectedLine, 9);
}

}  // namespace
}  // namespace lorikeet::test
