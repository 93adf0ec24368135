// Find Text over a window's entry: the dialog, its record, the search it
// starts and what the window shows of the result.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../view/ViewFixture.h"
#include "GuideBuilder.h"
#include "ScriptedServices.h"
#include "base/Commands.h"
#include "dialogs/FindTextCommand.h"
#include "resources/DialogResources.h"

namespace lorikeet::test {
namespace {

// Passed as the window of the commands under test and compared with the owner recorded for the
// dialog.
constexpr WindowId GuideWindowId = 77;
using namespace FindId;

// Runs the find commands from dialog to shown result without a real window. Find and Again share
// one record, so the text, options and history of one search are still there for the next, as they
// are for a window.
class FindText : public ViewFixture {
protected:
    // An empty job means there is nothing to search for, as after Cancel or an empty text.
    // Otherwise the search runs to its end right here, and only then is its result shown, so a
    // test can check the view as soon as this returns.
    void Run(std::optional<FindTextJob> job) {
        if (!job) return;
        job->Search->Run();
        ShowFindResult(*job, services, GuideWindowId, view);
    }
    void Find() { Run(FindCommand(services, GuideWindowId, record, guide, view, CodePage::CP437)); }
    void Again() { Run(SearchAgainCommand(services, GuideWindowId, record, guide, view, CodePage::CP437)); }
    // OK on the Find dialog with `text` after the given clicks.
    DialogScript& Search(const std::string& text, std::vector<int> clicks = {}) {
        // This only queues the answers for a dialog; nothing is searched until Find or Again opens
        // it.
        DialogScript& s = services.ScriptDialog().Type(FindId::Text, text);
        for (int id : clicks) s.Check(id);
        return s.Ok();
    }
    std::optional<HitHighlight> Highlight() const { return view.Highlight(); }

    ScriptedServices services;
    FindRecord record;
};

TEST_F(FindText, ANewWindowsDialogShowsTheDefaultsAndCancelChangesNothing) {
    SetLines({"alpha", "beta"});
    // No dialog is scripted here, and the run ends with the Cancel id. Other tests use the same
    // way to look at what a dialog shows.
    Find();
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
    // The text field is left out because it holds a string and a list. The three ones belong to
    // Current section, Forward and Entire scope, the defaults that the test of the dialog's words
    // checks by name.
    EXPECT_EQ(words, (std::vector<std::uint16_t>{0, 0, 0, 0, 0, 1, 1, 0, 0, 1}));
    EXPECT_EQ(guide.SelectedLine, 1);
    EXPECT_TRUE(record.Text.empty());
}

TEST_F(FindText, OkWithAnEmptyTextSearchesNothingAndAddsNothing) {
    SetLines({"x", "x"});
    services.ScriptDialog().Check(FindId::CaseSensitive).Ok();
    Find();
    EXPECT_EQ(record.CaseSensitive, 1);  // the record took the controls
    EXPECT_TRUE(record.History.empty());
    EXPECT_EQ(guide.SelectedLine, 1);
    // Not even a "Not found" message appears, since no search took place.
    EXPECT_TRUE(host.messages.empty());
}

// The cases fill this by position, so the order of the fields must stay as it is. Lines count from
// 1, with 0 for an entry without lines; characters count from 0 and the end is one past the last.
struct SearchCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<std::string> lines;
    int selected;
    std::string text;
    std::vector<int> clicks;
    int line;  // the selected line afterwards
    std::size_t start = 0, end = 0;  // the characters highlighted; none when equal
};

class FindTextCases : public FindText, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(FindTextCases, SelectsAndHighlightsTheHit) {
    const SearchCase& c = GetParam();
    SetLines(c.lines);
    guide.SelectedLine = static_cast<std::uint16_t>(c.selected);
    Search(c.text, c.clicks);
    Find();
    EXPECT_EQ(guide.SelectedLine, c.line);
    // A case that leaves out start and end expects no hit. Its line is then the one selected
    // before, since a failed search must not move the selection.
    if (c.start == c.end) {
        EXPECT_FALSE(Highlight());
        EXPECT_EQ(host.messages, std::vector<std::string>{"Not found: " + c.text});
    } else {
        EXPECT_EQ(Highlight(), (HitHighlight{c.line, c.start, c.end}));
        EXPECT_TRUE(host.messages.empty());
    }
}

// Padding that puts the hit far along its line: "end" begins 19 characters into the text that
// follows, so at 40 + 19 = 59.
const std::string Forty(40, '.');

// Positions are those of the decoded text, not of the stored bytes. In the case with codes, ^B
// takes no place and the bytes FF 05 stand for five spaces, so "Found", the spaces and "here" give
// 5 + 5 + 4 = 14. Several cases put a tempting hit where it must be passed over: with FromCursor
// the selected line itself matches but is skipped, and with WholeWords "bookcase" does not count.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextCases,
    ::testing::Values(
        SearchCase{"FoldsCase", {"nothing", "xx SEE ALSO here", "See Also"}, 1, "see also", {}, 2, 3, 11},
        SearchCase{"CaseSensitiveKeepsIt", {"SEE ALSO", "See Also", "see also"}, 1, "see also", {CaseSensitive}, 3, 0, 8},
        // 0x82 and 0x90 are small and capital e acute in the DOS set: folded as letters of the page.
        SearchCase{"FoldsLettersOfThePage", {"x", "caf\x90"}, 1, "CAF\x82", {}, 2, 0, 4},
        SearchCase{"TheWholeLine", {"x", Forty + " and a word at its end"}, 1, "end", {}, 2, 59, 62},
        SearchCase{"CodesDecodedAndSpaceRunsExpanded", {"x", "Fo^Bund\xFF\x05" "here"}, 1, "found     here", {}, 2, 0, 14},
        SearchCase{"WholeWords", {"bookcase", "a case", "case"}, 1, "case", {WholeWords}, 2, 2, 6},
        SearchCase{"RegularExpression", {"a.b", "axb"}, 1, "a.b", {RegularExpression, FromCursor}, 2, 0, 3},
        SearchCase{"ALiteralDotIsADot", {"axb", "a.b"}, 1, "a.b", {}, 2, 0, 3},
        SearchCase{"EntireScopeStartsAtLineOne", {"hit", "hit", "x"}, 2, "hit", {}, 1, 0, 3},
        SearchCase{"EntireScopeBackwardStartsAtTheEnd", {"hit", "x hit", "x"}, 1, "hit", {Backward}, 2, 2, 5},
        SearchCase{"FromCursorSkipsTheSelectedLine", {"hit", "hit", "x", "hit"}, 2, "hit", {FromCursor}, 4, 0, 3},
        SearchCase{"FromCursorBackward", {"x", "hit", "hit", "x", "hit"}, 5, "hit", {FromCursor, Backward}, 3, 0, 3},
        SearchCase{"FromCursorOnTheLastLineFindsNothing", {"hit", "hit"}, 2, "hit", {FromCursor}, 2},
        SearchCase{"SelectedTextSearchesTheSelectedLineAlone", {"hit", "x hit", "hit"}, 2, "hit", {SelectedText}, 2, 2, 5},
        SearchCase{"SelectedTextWithoutAHit", {"hit", "x", "hit"}, 2, "hit", {SelectedText}, 2},
        SearchCase{"NoHitKeepsTheSelection", {"one", "two", "three"}, 2, "four", {}, 2},
        SearchCase{"AnEmptyEntry", {}, 0, "x", {}, 0}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(FindText, AHitOutOfViewIsScrolledIntoViewAndHighlightedUntilTheSelectionMoves) {
    SetLines(100, "filler");
    // The stored line ends in a zero byte, so the replacement must bring its own.
    guide.Entry().LineText(60).assign(std::string("a target") + '\0');
    // The text was changed behind the view, so the lines are laid out before anything is scrolled
    // to.
    LayOut();
    Search("target");
    Find();
    EXPECT_EQ(guide.SelectedLine, 60);
    EXPECT_EQ(host.position.Y, Top(59));  // the line above it at the top
    EXPECT_GE(host.invalidatedAll, 1);
    EXPECT_EQ(Highlight(), (HitHighlight{60, 2, 8}));
    view.KeyCommand(Command::Up);
    EXPECT_FALSE(Highlight());
    view.KeyCommand(Command::Down);  // back on the line: the highlight does not come back
    EXPECT_FALSE(Highlight());
}

TEST_F(FindText, ARegularExpressionThatDoesNotCompileKeepsTheDialogOpen) {
    SetLines({"x", "ab", "abc"});
    services.ScriptDialog()
        .Check(RegularExpression)
        .Type(FindId::Text, "ab(c")
        .Ok()  // refused: the dialog stays
        .Type(FindId::Text, "ab(c)")
        .Ok();
    Find();
    ASSERT_EQ(services.Dialogs.size(), 1u);
    const DialogRun& run = services.Dialogs[0];
    // Both presses belong to one run: the first OK was refused without closing the dialog.
    EXPECT_EQ(run.presses, (std::vector<int>{DialogOkId, DialogOkId}));
    EXPECT_EQ(run.result, DialogOkId);
    const std::vector<ServiceCall> boxes = services.CallsOf(ServiceCall::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, run.window);  // over the dialog
    EXPECT_EQ(boxes[0].caption, "Find Text");
    // The message counts from 1 and the caret from 0. "ab(c" has four characters, so the missing
    // parenthesis is reported at character 5 and the caret goes to offset 4, the end of the text.
    EXPECT_NE(boxes[0].text.find("at character 5"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(run.carets, (std::vector<std::pair<int, std::size_t>>{{FindId::Text, 4}}));
    // Only the text that compiled reached the record and the history, and it was searched for.
    EXPECT_EQ(record.Text.view(), "ab(c)");
    EXPECT_EQ(std::vector<std::string>(record.History.begin(), record.History.end()),
              std::vector<std::string>{"ab(c)"});
    EXPECT_EQ(guide.SelectedLine, 3);
}

TEST_F(FindText, CancelAfterARefusedTextSearchesNothing) {
    SetLines({"x", "["});
    services.ScriptDialog().Check(RegularExpression).Type(FindId::Text, "[").Ok().Cancel();
    Find();
    EXPECT_EQ(services.MessageTexts().size(), 1u);
    EXPECT_EQ(services.Dialogs[0].result, DialogCancelId);
    EXPECT_TRUE(record.History.empty());
    EXPECT_EQ(guide.SelectedLine, 1);
}

TEST_F(FindText, TheHistoryKeepsOneCopyOfEachTextInByteOrder) {
    SetLines({"x"});
    for (const char* t : {"zebra", "Zebra", "apple", "zebra"}) {
        Search(t);
        Find();
    }
    // With no script left this dialog is cancelled; it is opened only to see the list and the text
    // it starts with. The list is in byte order, while the text is the last one searched for.
    Find();
    EXPECT_EQ(services.Dialogs.back().shown.Field(FindId::Text)->List,
              (std::vector<std::string>{"Zebra", "apple", "zebra"}));
    EXPECT_EQ(services.Dialogs.back().shown.Text(FindId::Text), "zebra");
}

TEST_F(FindText, HelpShowsOverTheDialogWhichStaysOpen) {
    SetLines({"a", "b"});
    // Scripts are used in the order in which dialogs open: this one for the Find dialog, the next
    // for the help that opens over it.
    services.ScriptDialog().Type(FindId::Text, "b").Press(DialogHelpId).Ok();
    services.ScriptDialog().Ok();  // the help dialog
    Find();
    ASSERT_EQ(services.DialogNames(), (std::vector<std::string>{"FINDTEXT", "FINDTEXTHELP"}));
    EXPECT_EQ(services.Dialogs[1].owner, services.Dialogs[0].window);
    // The help dialog has no controls to carry over, so it is run without a transfer record.
    EXPECT_FALSE(services.Dialogs[1].hadRecord);
    EXPECT_EQ(services.Dialogs[0].result, DialogOkId);
    // The text typed before Help was pressed is still searched for after it.
    EXPECT_EQ(guide.SelectedLine, 2);
}

TEST_F(FindText, ALongTextIsSearchedWholeAndATooLongOneIsRefusedNotCut) {
    // 255 characters: one fewer would end in a lone backslash.
    std::string pattern = "a";
    // 1 + 126 * 2 + 2 = 255 characters. Each "x?" may match nothing, so the pattern matches an "a"
    // directly followed by a real dot.
    for (int i = 0; i < 126; ++i) pattern += "x?";
    pattern += "\\.";
    ASSERT_EQ(pattern.size(), 255u);
    SetLines({"x", "a", "a."});
    services.ScriptDialog()
        .Check(RegularExpression)
        .Type(FindId::Text, pattern + "x")  // 256: refused, the dialog stays
        .Ok()
        .Type(FindId::Text, pattern)
        .Ok();
    Find();
    ASSERT_EQ(services.Dialogs.size(), 1u);
    EXPECT_EQ(services.Dialogs[0].presses, (std::vector<int>{DialogOkId, DialogOkId}));
    EXPECT_EQ(services.MessageTexts(), std::vector<std::string>{std::string(TooLongFindText)});
    // One caret move, from the refused OK. Offset 255 is where the first character too many
    // stands.
    EXPECT_EQ(services.Dialogs[0].carets, (std::vector<std::pair<int, std::size_t>>{{FindId::Text, 255}}));
    EXPECT_EQ(record.Text.view(), pattern);
    EXPECT_EQ(*record.History.begin(), pattern);
    EXPECT_EQ(guide.SelectedLine, 3);
}

TEST_F(FindText, SearchAgainGoesOnAfterTheHighlightedHit) {
    SetLines({"hit and hit", "x", "HIT", "x"});
    Again();  // nothing searched yet: the dialog
    EXPECT_EQ(services.DialogNames(), std::vector<std::string>{"FINDTEXT"});

    Search("hit");
    Find();
    EXPECT_EQ(Highlight(), (HitHighlight{1, 0, 3}));
    // Kept to show that searching again leaves the record as the dialog made it.
    const FindRecord before = record;
    // The highlight ends at character 3, so the search goes on from there and meets the second
    // "hit" at 8 before it leaves the line.
    Again();
    EXPECT_EQ(Highlight(), (HitHighlight{1, 8, 11}));  // the same line, further on
    Again();
    EXPECT_EQ(Highlight(), (HitHighlight{3, 0, 3}));
    Again();  // no further hit: the selection and its highlight stay
    EXPECT_EQ(Highlight(), (HitHighlight{3, 0, 3}));
    EXPECT_EQ(host.messages.back(), "Not found: hit");
    // One dialog from the first Again and one from Find; the later calls, having a text, opened
    // none.
    EXPECT_EQ(services.Dialogs.size(), 2u);
    EXPECT_EQ(record.Text, before.Text);
    EXPECT_EQ(record.Direction, before.Direction);

    // Without a highlight, from the line after the selected one; backward, before the hit.
    view.KeyCommand(Command::Home);
    Again();
    EXPECT_EQ(Highlight(), (HitHighlight{3, 0, 3}));
    record.Direction = FindDirection::Backward;
    record.CaseSensitive = 1;
    Again();
    EXPECT_EQ(Highlight(), (HitHighlight{1, 8, 11}));
    Again();
    EXPECT_EQ(Highlight(), (HitHighlight{1, 0, 3}));
}

TEST_F(FindText, SearchAgainForwardAndBackwardGoTheirWayWhateverTheDialogSaid) {
    SetLines({"hit and hit", "x", "hit", "x"});
    const auto again = [&](FindDirection way) {
        // The last argument sets the direction for this search alone, over the one in the record.
        Run(SearchAgainCommand(services, GuideWindowId, record, guide, view, CodePage::CP437, way));
    };
    // Only queued here: the call below opens the dialog because the record has no text yet.
    Search("hit", {FindId::Backward});
    again(FindDirection::Forward);  // no text yet: the dialog, whose search goes its own way
    EXPECT_EQ(Highlight(), (HitHighlight{3, 0, 3}));
    again(FindDirection::Backward);
    EXPECT_EQ(Highlight(), (HitHighlight{1, 8, 11}));
    again(FindDirection::Forward);
    EXPECT_EQ(Highlight(), (HitHighlight{3, 0, 3}));
    again(FindDirection::Backward);
    EXPECT_EQ(Highlight(), (HitHighlight{1, 8, 11}));
    again(FindDirection::Backward);
    EXPECT_EQ(Highlight(), (HitHighlight{1, 0, 3}));
    EXPECT_EQ(record.Direction, FindDirection::Backward);  // the dialog's choice stays
}

TEST_F(FindText, AGlobalSearchThatMeetsDamageSaysWhereItStopped) {
    GuideBuilder b;
    b.Menu("Menu", {{"One", Target::To(1)}});
    b.ShortEntry({{"alpha", Target::At(0)}});
    b.LongEntry({"beta"});
    b.LongEntry({"gamma"});
    const Bytes whole = b.Build();
    TempDir dir;
    // Cutting three bytes off the end damages the last entry, "gamma", and leaves the ones before
    // it whole. Opening the guide still succeeds, so the damage is met only when the search reads
    // that far.
    WriteBytes(dir.path() / "cut.ng", Bytes(whole.begin(), whole.end() - 3));
    ErrorCode error = Error::None;
    guide.Open((dir.path() / "cut.ng").string(), error);
    ASSERT_EQ(error, Error::None);
    ASSERT_TRUE(guide.GoToEntry(b.OffsetOf(1)));
    // The entry was changed in the guide directly, so the view needs a new layout before the
    // search starts.
    view.RequestLayout(EntryView::RelayoutToTop);
    LayOut();
    Search("delta", {FindId::Global});
    Find();
    ASSERT_FALSE(host.messages.empty());
    // The search passes "alpha" and "beta" and stops at the third entry, whose offset the message
    // names.
    EXPECT_EQ(host.messages.back(), NotFoundBeforeDamageText("delta", b.OffsetOf(3)));
    EXPECT_NE(host.messages.back().find("stopped at damage"), std::string::npos);
    // A hit that lies before the damage is found as usual, so a damaged end does not spoil the
    // whole search.
    Search("beta", {FindId::Global});
    Find();
    EXPECT_EQ(Highlight(), (HitHighlight{1, 0, 4}));
}

// The dialog's radio groups as its words: a button is chosen by exactly 1.
TEST(FindTextRules, TheDialogsWordsReadBackAsOneChoiceAGroup) {
    struct Case {
        const char* what;
        // Control ids with the words to set. Radio buttons not named here stay 0.
        std::vector<std::pair<int, std::uint16_t>> words;
        FindScope scope;
        FindDirection direction;
        FindStart start;
    };
    using enum FindScope;
    // In this function the plain names Global, SelectedText and CurrentSection are the FindScope
    // values, which hide the control ids of the same names. The ids therefore need their FindId
    // prefix here.
    const Case cases[] = {
        {"nothing chosen: the defaults", {}, CurrentSection, FindDirection::Forward, FindStart::EntireScope},
        {"one each",
         {{FindId::Global, 1}, {FindId::Backward, 1}, {FindId::FromCursor, 1}},
         Global, FindDirection::Backward, FindStart::FromCursor},
        {"2 is no choice", {{FindId::SelectedText, 2}, {FindId::Backward, 2}}, CurrentSection, FindDirection::Forward,
         FindStart::EntireScope},
        {"two chosen: Global, Forward and Entire scope win",
         {{FindId::Global, 1}, {FindId::SelectedText, 1}, {FindId::Forward, 1}, {FindId::Backward, 1},
          {FindId::FromCursor, 1}, {FindId::EntireScope, 1}},
         Global, FindDirection::Forward, FindStart::EntireScope},
        {"Selected text over Current section", {{FindId::SelectedText, 1}, {FindId::CurrentSection, 1}}, SelectedText,
         FindDirection::Forward, FindStart::EntireScope},
    };
    for (const Case& c : cases) {
        // A fresh transfer already has the defaults chosen, so the seven radio words are cleared
        // first. Otherwise a default button would stay at 1 next to those of the case.
        TransferRecord t = FindTransfer(FindRecord{});
        for (int id : {FindId::Global, FindId::SelectedText, FindId::CurrentSection, FindId::Forward, FindId::Backward,
                       FindId::FromCursor, FindId::EntireScope})
            t.SetWord(id, 0);
        for (const auto& [id, word] : c.words) t.SetWord(id, word);
        FindRecord r;
        // Scope and direction start at values other than the defaults, so "nothing chosen" passes
        // only if the transfer writes both.
        r.Scope = FindScope::Global;  // read back whatever the record held
        r.Direction = FindDirection::Backward;
        TakeFindTransfer(t, r);
        EXPECT_EQ(r.Scope, c.scope) << c.what;
        EXPECT_EQ(r.Direction, c.direction) << c.what;
        EXPECT_EQ(r.Start, c.start) << c.what;
    }
    // A record shows exactly its choices: a new window's, the defaults.
    const TransferRecord shown = FindTransfer(FindRecord{});
    for (const auto& [id, word] : {std::pair{FindId::CurrentSection, 1}, std::pair{FindId::Global, 0},
                                   std::pair{FindId::SelectedText, 0}, std::pair{FindId::Forward, 1},
                                   std::pair{FindId::Backward, 0}, std::pair{FindId::EntireScope, 1},
                                   std::pair{FindId::FromCursor, 0}})
        EXPECT_EQ(shown.Word(id), word) << id;
}

TEST(FindTextRules, TheRecordMakesTheRequest) {
    FindRecord r;
    FindTextRequest q = FindRequest(r);
    EXPECT_EQ(q.Scope, FindScope::CurrentSection);
    EXPECT_FALSE(q.Backward);
    EXPECT_FALSE(q.FromCursor);
    r.Scope = FindScope::Global;
    r.Direction = FindDirection::Backward;
    r.Start = FindStart::FromCursor;
    q = FindRequest(r);
    EXPECT_EQ(q.Scope, FindScope::Global);
    EXPECT_TRUE(q.Backward);
    EXPECT_TRUE(q.FromCursor);
    // A search from the dialog starts at whole lines; a starting character is given only when
    // searching again.
    EXPECT_FALSE(q.FromCharacter);
    // Search Again goes on from the selected line; from the highlight only when it is on that line.
    r = {};
    r.Direction = FindDirection::Backward;
    // The record still says Entire scope, yet the request starts from the cursor. Backward it
    // takes the highlight's start, 2, and forward its end, 6, so the hit shown is not found again.
    q = SearchAgainRequest(r, 4, HitHighlight{4, 2, 6});
    EXPECT_TRUE(q.FromCursor);
    EXPECT_EQ(q.FromCharacter, 2u);
    r.Direction = FindDirection::Forward;
    EXPECT_EQ(SearchAgainRequest(r, 4, HitHighlight{4, 2, 6}).FromCharacter, 6u);
    EXPECT_FALSE(SearchAgainRequest(r, 5, HitHighlight{4, 2, 6}).FromCharacter);
    EXPECT_FALSE(SearchAgainRequest(r, 4, std::nullopt).FromCharacter);
    // The text reaches the matcher through the window's page.
    r.Text.assign("\x82\xE4");
    // The record keeps the bytes as typed, and the page decides which letters they are: 82 E4 is e
    // acute and a capital sigma in CP437, but two Cyrillic letters in CP866.
    EXPECT_EQ(FindPattern(r, CodePage::CP437), "\u00e9\u03a3");
    EXPECT_EQ(FindPattern(r, CodePage::CP866), "\u0412\u0444");
}

}  // namespace
}  // namespace lorikeet::test
