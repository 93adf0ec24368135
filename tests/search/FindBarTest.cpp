// The find bar: hits found as the text is typed, every one marked, Enter and
// Shift+Enter on through the guide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../view/ViewFixture.h"
#include "GuideBuilder.h"
#include "ScriptedServices.h"
#include "dialogs/FindBar.h"

namespace lorikeet::test {
namespace {

TEST(FindBarRules, TypingGoesToTheFirstHitFromTheAnchorAndRoundTheEntry) {
    const std::vector<HitHighlight> hits{{1, 4, 6}, {3, 0, 2}, {3, 5, 7}};
    struct Case {
        TextPoint from;
        std::size_t at;
    } cases[] = {
        {{1, 0}, 0}, {{1, 4}, 0}, {{1, 5}, 1}, {{2, 0}, 1}, {{3, 1}, 2}, {{3, 5}, 2},
        {{3, 6}, 0},  // past the last: the entry's first
        {{9, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(HitFrom(hits, c.from), c.at) << c.from.Line << ":" << c.from.Char;
    EXPECT_FALSE(HitFrom({}, {1, 0}));
    // The hit shown on the selected line anchors the typing; elsewhere the selected line's start.
    EXPECT_EQ(TypingAnchor(3, HitHighlight{3, 5, 7}), (TextPoint{3, 5}));
    EXPECT_EQ(TypingAnchor(2, HitHighlight{3, 5, 7}), (TextPoint{2, 0}));
    EXPECT_EQ(TypingAnchor(2, std::nullopt), (TextPoint{2, 0}));
}

TEST(FindBarRules, EnterGoesOnFromTheHitShownAndFromTheLinesStartWithoutOne) {
    const FindTextRequest on = FindBarStepRequest(3, HitHighlight{3, 5, 7}, false);
    EXPECT_EQ(on.Scope, FindScope::Global);
    EXPECT_TRUE(on.FromCursor);
    EXPECT_EQ(on.FromCharacter, 7u);
    EXPECT_EQ(FindBarStepRequest(3, HitHighlight{3, 5, 7}, true).FromCharacter, 5u);
    // A hit left on another line counts for nothing.
    EXPECT_EQ(FindBarStepRequest(2, HitHighlight{3, 5, 7}, false).FromCharacter, 0u);
    EXPECT_TRUE(FindBarStepRequest(2, std::nullopt, true).Backward);
}

TEST(FindBarRules, TheCountSaysWhichHitIsShown) {
    const std::vector<HitHighlight> hits{{1, 4, 6}, {3, 0, 2}};
    EXPECT_EQ(FindBarCountText(hits, HitHighlight{3, 0, 2}), "2 of 2 in this entry");
    EXPECT_EQ(FindBarCountText(hits, std::nullopt), "2 hits in this entry");
    EXPECT_EQ(FindBarCountText({hits.data(), 1}, HitHighlight{9, 0, 1}), "1 hit in this entry");
    EXPECT_EQ(FindBarCountText({}, std::nullopt), "No hits in this entry");
}

class FindBarTyping : public ViewFixture {
protected:
    ScriptedServices services;
};

TEST_F(FindBarTyping, EachKeyFindsTheNextHitInTheEntryAndMarksThemAll) {
    SetLines({"Alpha beta", "gamma", "ALPHA", "alphabet"});
    LayOut();
    guide.SelectedLine = 2;
    FindBar bar;
    ASSERT_TRUE(bar.Type("al", guide, view, CodePage::CP437));
    // From the selected line on, case ignored; every hit marked.
    EXPECT_EQ(view.Highlight(), (HitHighlight{3, 0, 2}));
    EXPECT_EQ(guide.SelectedLine, 3);
    EXPECT_EQ(view.Found(), (std::vector<HitHighlight>{{1, 0, 2}, {3, 0, 2}, {4, 0, 2}}));
    // A longer text stays on the hit while it still matches there.
    ASSERT_TRUE(bar.Type("alpha", guide, view, CodePage::CP437));
    EXPECT_EQ(view.Highlight(), (HitHighlight{3, 0, 5}));
    // Past the entry's last hit it goes round the entry, not out of it.
    ASSERT_TRUE(bar.Type("alphab", guide, view, CodePage::CP437));
    EXPECT_EQ(view.Highlight(), (HitHighlight{4, 0, 6}));
    ASSERT_TRUE(bar.Type("a b", guide, view, CodePage::CP437));
    EXPECT_EQ(view.Highlight(), (HitHighlight{1, 4, 7}));
    // No hit: no marks, no band, the selection where it was.
    EXPECT_FALSE(bar.Type("zeta", guide, view, CodePage::CP437));
    EXPECT_TRUE(view.Found().empty());
    EXPECT_FALSE(view.Highlight());
    EXPECT_EQ(guide.SelectedLine, 1);
    EXPECT_FALSE(bar.Type("", guide, view, CodePage::CP437));
    EXPECT_FALSE(bar.Step(guide, view, CodePage::CP437, false));
}

TEST_F(FindBarTyping, EnterGoesOnThroughTheGuidesEntriesAndRoundItsEnd) {
    GuideBuilder b;
    b.Menu("Menu", {{"One", Target::To(1)}});
    b.LongEntry({"one hit", "and a hit"});
    b.LongEntry({"nothing"});
    b.LongEntry({"last hit"});
    TempDir dir;
    ErrorCode error = Error::None;
    guide.Open(b.WriteTo(dir.path() / "bar.ng").string(), error);
    ASSERT_EQ(error, Error::None);
    ASSERT_TRUE(guide.GoToEntry(b.OffsetOf(1)));
    view.RequestLayout(EntryView::RelayoutToTop);
    LayOut();
    FindBar bar;
    ASSERT_TRUE(bar.Type("hit", guide, view, CodePage::CP437));
    EXPECT_EQ(view.Highlight(), (HitHighlight{1, 4, 7}));
    struct Step {
        bool backward;
        int entry;
        HitHighlight hit;
    } steps[] = {
        {false, 1, {2, 6, 9}},
        {false, 3, {1, 5, 8}},  // the entry without a hit is passed
        {false, 1, {1, 4, 7}},  // round the guide's end
        {true, 3, {1, 5, 8}},   // and back round its start
        {true, 1, {2, 6, 9}},
    };
    for (const Step& s : steps) {
        std::optional<FindTextJob> job = bar.Step(guide, view, CodePage::CP437, s.backward);
        ASSERT_TRUE(job);
        job->Search->Run();
        ShowFindResult(*job, services, 1, view);
        bar.Mark(guide, view, CodePage::CP437);
        EXPECT_EQ(view.EntryShown(), b.OffsetOf(s.entry));
        EXPECT_EQ(view.Highlight(), s.hit);
        // The marks are the entry's now shown.
        EXPECT_EQ(view.Found().size(), s.entry == 1 ? 2u : 1u);
    }
}

}  // namespace
}  // namespace lorikeet::test
