/*
 * Builds a small guide in a temporary directory, opens it in a window object and runs text
 * searches over it, checking where each one lands and how it ends. A test puts the window on a
 * record and line, takes a ShownEntry copy of that state, and hands it with a compiled matcher and
 * a request to a FindTextSearch. The search is then driven by Run in one go or by Step in slices,
 * and its hit, error or damage is read afterwards. Expected entries are given as builder offsets,
 * so they follow the records if the guide's text changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GuideBuilder.h"
#include "guide/GuideFile.h"
#include "search/FindTextSearch.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::LongEntryOptions;
using test::Target;
using test::TempDir;

constexpr FindScope Global = FindScope::Global, Section = FindScope::CurrentSection, Selected = FindScope::SelectedText;

// Records: 1 to 4 are entries in file order; 3 is reached by no link.
class FindTextSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        builder.Menu("Menu", {{"One", Target::To(1)}, {"Two", Target::To(2)}, {"Four", Target::To(4)}});
        builder.ShortEntry({{"alpha", Target::At(0)}, {"a ^Btar^Bget one", Target::To(2)}, {"beta", Target::At(0)}});
        LongEntryOptions two;
        two.seeAlso = {{"Target four", Target::To(4)}};
        builder.LongEntry({"gamma", "target two, target again"}, two);
        builder.LongEntry({"target three", "caf\x82"});
        builder.ShortEntry({{"delta", Target::At(0)}});
        path = builder.WriteTo(dir / "g.ng").string();
        window.Prepare();
        ErrorCode error = Error::None;
        window.Open(path, error);
        ASSERT_EQ(error, Error::None);
    }

    // The window showing record `record` with line `selected` selected.
    ShownEntry Show(int record, int selected) {
        // Both the entry and the selection must be in place before ShownEntry::Of reads the
        // window, because a search from the cursor starts at what that copy holds.
        window.GoToEntry(builder.OffsetOf(record));
        window.SelectedLine = static_cast<std::uint16_t>(selected);
        return ShownEntry::Of(window, builder.OffsetOf(record), CodePage::CP437);
    }

    FindTextSearch Search(std::string_view text, const FindTextRequest& request, ShownEntry shown,
                          MatchOptions options = {}) {
        // The text has to compile: the matcher is moved out of the optional just below.
        // MatchOptions left at its default gives a plain search that ignores case.
        MatchError error;
        std::optional<TextMatcher> m = TextMatcher::Compile(text, options, error);
        EXPECT_TRUE(m) << error.Message;
        return FindTextSearch(std::move(*m), request, std::move(shown));
    }

    // Members are destroyed in reverse order, so the window goes before the directory its guide
    // lies in.
    TempDir dir;
    GuideBuilder builder;
    std::string path;
    GuideFile window;
};

// Record 0 is the menu, which leaves 0 free to mean that nothing is found. A hit is a start and an
// end past the last character, counted without markup codes: "a ^Btar^Bget one" reads "a target
// one", so its hit is {2, 8}.
struct Expected {
    int record = 0;  // 0: not found
    int line = 0;
    TextHit hit;
    bool wrapped = false;
};

TEST_F(FindTextSearchTest, ScopesDirectionsAndWrapping) {
    const struct {
        const char* what;
        FindScope scope;
        bool backward, fromCursor;
        int shown, selected;
        // Where on the selected line to go on from. Empty skips that line for a global or section
        // search from the cursor. With a value the line is searched too: in "target two, target
        // again", 6 going forward gives {12, 18}, and 12 going backward gives {0, 6}.
        std::optional<std::size_t> from;
        Expected want;
    } cases[] = {
        {"forward in the entry shown", Global, false, true, 2, 1, {}, {2, 2, {0, 6}}},
        {"forward into the following entries", Global, false, true, 2, 5, {}, {3, 1, {0, 6}}},
        {"See Also lines are searched", Global, false, true, 2, 2, {}, {2, 5, {10, 16}}},
        {"forward round past the end", Global, false, true, 3, 1, {}, {1, 2, {2, 8}, true}},
        {"forward from the selected line's hit", Global, false, true, 2, 2, 6, {2, 2, {12, 18}}},
        {"backward before the selected line", Global, true, true, 2, 2, {}, {1, 2, {2, 8}}},
        {"backward takes the last hit of a line", Global, true, true, 2, 3, {}, {2, 2, {12, 18}}},
        {"backward from a hit's start", Global, true, true, 2, 2, 12, {2, 2, {0, 6}}},
        {"backward round past the start", Global, true, true, 1, 1, {}, {3, 1, {0, 6}, true}},
        {"entire scope from the first entry", Global, false, false, 4, 1, {}, {1, 2, {2, 8}}},
        {"entire scope backward from the last", Global, true, false, 1, 1, {}, {3, 1, {0, 6}}},
        {"current section does not go round", Section, false, true, 2, 5, {}, {}},
        {"current section from its start", Section, false, false, 2, 5, {}, {2, 2, {0, 6}}},
        {"current section backward", Section, true, true, 2, 5, {}, {2, 2, {12, 18}}},
        {"selected text: the line only", Selected, false, true, 2, 2, {}, {2, 2, {0, 6}}},
        {"selected text on from a hit", Selected, false, true, 2, 2, 1, {2, 2, {12, 18}}},
        {"selected text backward", Selected, true, true, 2, 2, {}, {2, 2, {12, 18}}},
        {"selected text elsewhere finds nothing", Selected, false, false, 2, 1, {}, {}},
    };
    for (const auto& c : cases) {
        FindTextRequest request{c.scope, c.backward, c.fromCursor, c.from};
        // Show moves the shared window, so each case sets its own entry and selection and does not
        // depend on the case before it.
        FindTextSearch search = Search("target", request, Show(c.shown, c.selected));
        const FindState state = search.Run();
        if (c.want.record == 0) {
            EXPECT_EQ(state, FindState::NotFound) << c.what;
            continue;
        }
        ASSERT_EQ(state, FindState::Found) << c.what;
        const FindTextHit& hit = search.Hit();
        EXPECT_EQ(hit.Entry, builder.OffsetOf(c.want.record)) << c.what;
        EXPECT_EQ(hit.Line, c.want.line) << c.what;
        EXPECT_EQ(hit.Hit, c.want.hit) << c.what;
        EXPECT_EQ(hit.Wrapped, c.want.wrapped) << c.what;
        // The flag has to agree with the record even after going round, so it is derived from the
        // expected record and not listed per case.
        EXPECT_EQ(hit.InShownEntry, c.want.record == c.shown) << c.what;
    }
}

TEST_F(FindTextSearchTest, GoingRoundComesBackToTheLineItStartedFrom) {
    // The only "delta" is on the selected line: found again after going round.
    FindTextSearch search = Search("delta", {Global, false, true, {}}, Show(4, 1));
    ASSERT_EQ(search.Run(), FindState::Found);
    EXPECT_EQ(search.Hit().Entry, builder.OffsetOf(4));
    EXPECT_TRUE(search.Hit().Wrapped);
    EXPECT_TRUE(search.Hit().InShownEntry);
    // A text found nowhere must end the search after one round. Without that limit this backward
    // search would keep circling the guide.
    FindTextSearch none = Search("epsilon", {Global, true, true, {}}, Show(4, 1));
    EXPECT_EQ(none.Run(), FindState::NotFound);
}

TEST_F(FindTextSearchTest, OptionsReachTheGuideSearch) {
    // é in code page 437 is byte 0x82, É is 0x90.
    FindTextSearch caseless = Search("CAF\u00c9", {Global, false, false, {}}, Show(1, 1));
    ASSERT_EQ(caseless.Run(), FindState::Found);
    // Record 3 holds the small letter as one DOS byte while the text asks for the capital, so the
    // hit needs both the code page conversion and case folding beyond ASCII.
    EXPECT_EQ(caseless.Hit().Entry, builder.OffsetOf(3));
    EXPECT_EQ(caseless.Hit().Line, 2);
    // The three options are, in order, case sensitive, whole words and regular expression. With
    // case kept, the capital no longer matches the small letter.
    FindTextSearch exact = Search("CAF\u00c9", {Global, false, false, {}}, Show(1, 1), {true, false, false});
    EXPECT_EQ(exact.Run(), FindState::NotFound);
    FindTextSearch words = Search("get", {Global, false, false, {}}, Show(1, 1), {false, true, false});
    // The raw line has ^B right before "get", yet this is no whole word: the codes are dropped
    // first and the line reads "target".
    EXPECT_EQ(words.Run(), FindState::NotFound);
    // Codes inside a word do not break it: "tar^Bget" reads "target".
    FindTextSearch regex = Search("a t\\w+ one", {Global, false, false, {}}, Show(4, 1), {false, false, true});
    ASSERT_EQ(regex.Run(), FindState::Found);
    EXPECT_EQ(regex.Hit().Entry, builder.OffsetOf(1));
    // The match covers all of "a target one", 12 characters, although the stored line is longer by
    // its two ^B codes.
    EXPECT_EQ(regex.Hit().Hit, (TextHit{0, 12}));
}

TEST_F(FindTextSearchTest, SlicesGiveWhatOneRunGivesAndStopEndsTheSearch) {
    for (const bool backward : {false, true}) {
        // Starting from record 4, the forward search has to go round to reach record 3, while the
        // backward one meets it as the previous entry. Both paths must give the same hit sliced as
        // whole.
        FindTextSearch whole = Search("target three", {Global, backward, true, {}}, Show(4, 1));
        FindTextSearch sliced = Search("target three", {Global, backward, true, {}}, Show(4, 1));
        ASSERT_EQ(whole.Run(), FindState::Found);
        int steps = 0;
        while (sliced.Step(1) == FindState::Searching) {
            EXPECT_LE(sliced.Progress(), 1.0);
            ++steps;
        }
        // Only calls that returned Searching are counted, so more than 2 means at least four
        // calls. This keeps the comparison from passing on a search that finished in its first
        // slice.
        EXPECT_GT(steps, 2);
        ASSERT_EQ(sliced.State(), FindState::Found);
        EXPECT_EQ(sliced.Hit().Entry, whole.Hit().Entry);
        EXPECT_EQ(sliced.Hit().Line, whole.Hit().Line);
    }
    FindTextSearch stopped = Search("target three", {Global, false, true, {}}, Show(4, 1));
    EXPECT_EQ(stopped.Step(1), FindState::Searching);
    stopped.Stop();
    // Stopped is final: neither another slice nor a full Run takes the search up again.
    EXPECT_EQ(stopped.Step(), FindState::Stopped);
    EXPECT_EQ(stopped.Run(), FindState::Stopped);
}

TEST_F(FindTextSearchTest, TheWindowsGuideIsLeftAsItWas) {
    ShownEntry shown = Show(2, 2);
    // Read after Show, so that the move to record 2 is not mistaken for a change made by the
    // search.
    const std::int32_t historyBefore = window.History().Current();
    FindTextSearch search = Search("three", {Global, false, true, {}}, std::move(shown));
    ASSERT_EQ(search.Run(), FindState::Found);
    EXPECT_EQ(window.SelectedLine, 2);
    EXPECT_EQ(window.LineCount, 5);
    // The stored line ends in a NUL that counts in its length: 24 characters and the NUL make 25.
    // The explicit length is needed because a string_view made from the literal alone would end
    // before the NUL.
    EXPECT_EQ(window.Entry().LineText(2).view(), std::string_view("target two, target again\0", 25));
    EXPECT_EQ(window.History().Current(), historyBefore);
}

TEST_F(FindTextSearchTest, FailuresSayWhy) {
    // A window without its guide open has nothing to search but the copy.
    ShownEntry shown = Show(2, 1);
    shown.File.reset();
    // Section scope needs just the lines copied into the ShownEntry, so it succeeds without the
    // file. The global search below has to leave the entry and fails.
    FindTextSearch section = Search("gamma", {Section, false, false, {}}, shown);
    EXPECT_EQ(section.Run(), FindState::Found);
    FindTextSearch global = Search("delta", {Global, false, true, {}}, shown);
    EXPECT_EQ(global.Run(), FindState::Failed);
    EXPECT_EQ(global.Error(), Error::FileNotFound);
    EXPECT_EQ(global.Message(), ErrorText(Error::FileNotFound));

    // The closing "!" keeps $ from matching after the run of a's, and (a|aa)+ can split that run
    // in a huge number of ways, so the matcher gives up.
    shown.Lines = {std::string(97, 'a') + "!" + '\0'};
    FindTextSearch complex = Search("(a|aa)+$", {Section, false, false, {}}, shown, {true, false, true});
    EXPECT_EQ(complex.Run(), FindState::Failed);
    // A matcher that gives up is no guide error. The state is Failed while Error stays None, so a
    // caller has to show Message to explain it.
    EXPECT_EQ(complex.Error(), Error::None);
    EXPECT_EQ(complex.Message(), TextMatcher::TooComplexMessage);
}

TEST_F(FindTextSearchTest, TheGuideIsReadThroughTheWindowsOwnFile) {
    // A guide rebuilt and renamed over the window's file, its records elsewhere.
    GuideBuilder other;
    other.Menu("Menu", {{"One", Target::To(1)}});
    // The three lines put "delta delta" at another place than in the first guide, so the offset
    // checked below tells which of the two files was read.
    other.ShortEntry({{"epsilon", Target::At(0)}, {"x", Target::At(0)}, {"y", Target::At(0)}});
    other.LongEntry({"delta delta"});
    other.WriteTo(dir / "new.ng");
    const ShownEntry shown = Show(1, 1);
    std::filesystem::rename(dir / "new.ng", path);
    FindTextSearch old = Search("delta", {Global, false, true, {}}, shown);
    ASSERT_EQ(old.Run(), FindState::Found);
    EXPECT_EQ(old.Hit().Entry, builder.OffsetOf(4));
    // "epsilon" exists only in the new file, so finding it would mean the search had opened the
    // path again.
    EXPECT_EQ(Search("epsilon", {Global, false, true, {}}, shown).Run(), FindState::NotFound);
    std::filesystem::remove(path);
    EXPECT_EQ(Search("three", {Global, false, true, {}}, shown).Run(), FindState::Found);
}

TEST_F(FindTextSearchTest, AWalkThatMeetsDamageSaysWhere) {
    const test::Bytes whole = builder.Build();
    // Losing the last 4 bytes damages record 4 alone. The guide still opens and records 1 to 3
    // stay readable.
    test::WriteBytes(dir / "cut.ng", test::Bytes(whole.begin(), whole.end() - 4));
    GuideFile cut;
    cut.Prepare();
    ErrorCode error = Error::None;
    cut.Open((dir / "cut.ng").string(), error);
    ASSERT_EQ(error, Error::None);
    ASSERT_TRUE(cut.GoToEntry(builder.OffsetOf(1)));
    const ShownEntry shown = ShownEntry::Of(cut, builder.OffsetOf(1), CodePage::CP437);
    FindTextSearch none = Search("epsilon", {Global, false, true, {}}, shown);
    // Damage on the way does not turn the result into Failed. The search ends as NotFound, and
    // Damage and DamagedAt tell that part of the guide went unsearched.
    EXPECT_EQ(none.Run(), FindState::NotFound);
    EXPECT_EQ(none.Damage(), Error::FileDamaged);
    EXPECT_EQ(none.DamagedAt(), builder.OffsetOf(4));
    // Entries before the damage are searched as in a whole guide.
    FindTextSearch found = Search("three", {Global, false, true, {}}, shown);
    ASSERT_EQ(found.Run(), FindState::Found);
    EXPECT_EQ(found.Hit().Entry, builder.OffsetOf(3));
    // The same search on the undamaged guide, to show that Damage stays None when the walk meets
    // nothing wrong.
    FindTextSearch whole_ = Search("epsilon", {Global, false, true, {}}, Show(1, 1));
    EXPECT_EQ(whole_.Run(), FindState::NotFound);
    EXPECT_EQ(whole_.Damage(), Error::None);
}

TEST_F(FindTextSearchTest, SlicesEndInsideAnEntryOfLongLinesWithTheSameResult) {
    // Lines of 12,000 spaces (space runs) and a pattern that looks at each
    // position of them: a slice given no time still ends after a line, and the hit is the same.
    GuideBuilder b;
    b.Menu("Menu", {{"One", Target::To(1)}});
    std::vector<std::string> lines(40, std::string(94, '\xFF') + "\xFF\x30");
    lines.push_back("\xFF\xFFzeta");
    b.LongEntry({"first"});
    b.LongEntry(lines);
    const std::string longPath = b.WriteTo(dir / "long.ng").string();
    GuideFile g;
    g.Prepare();
    ErrorCode error = Error::None;
    g.Open(longPath, error);
    ASSERT_EQ(error, Error::None);
    ASSERT_TRUE(g.GoToEntry(b.OffsetOf(1)));
    const ShownEntry shown = ShownEntry::Of(g, b.OffsetOf(1), CodePage::CP437);
    MatchError me;
    FindTextSearch whole(*TextMatcher::Compile("\\s{1,20}z", {true, false, true}, me), {Global, false, true, {}}, shown);
    ASSERT_EQ(whole.Run(), FindState::Found);
    FindTextSearch sliced(*TextMatcher::Compile("\\s{1,20}z", {true, false, true}, me), {Global, false, true, {}}, shown);
    // The deadline passed to Step is the current time, so it is already used up when the slice
    // begins. Each slice must still get through a line, or this loop would never end.
    int steps = 0;
    while (sliced.Step(FindTextSearch::DefaultSlice, FindTextSearch::Clock::now()) == FindState::Searching) ++steps;
    // Forty long lines come before the one with the hit. More than 40 unfinished slices shows that
    // a slice can end between lines of one entry, not just between entries.
    EXPECT_GT(steps, 40);
    ASSERT_EQ(sliced.State(), FindState::Found);
    EXPECT_EQ(sliced.Hit().Entry, whole.Hit().Entry);
    EXPECT_EQ(sliced.Hit().Line, 41);
    EXPECT_EQ(sliced.Hit().Hit, whole.Hit().Hit);
}

}  // namespace
}  // namespace lorikeet
