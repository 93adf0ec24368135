/*
 * Drives the history of visited entries through a real guide file, so each move also loads the
 * entry it names. The tests go to entries by offset, step back and forth, and compare the slots,
 * the cursor and the first line shown after each move. They cover insertion behind the current
 * entry, entries listed twice, the ten slots running full, and the place in an entry that has to
 * be remembered before leaving it. The last test follows the previous and next links stored in
 * long entries instead of the history.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "guide/GuideFile.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::Target;
using test::TempDir;

// A guide of twelve one-line entries, E1 to E12 (records 1 to 12), so that
// history moves really load entries.
class HistoryTest : public ::testing::Test {
protected:
    // The menu is record 0, which makes the entry Ei record i. The error starts at 1 so that a
    // call to Open that leaves it untouched fails the assertion.
    void SetUp() override {
        b.Menu("M", {{"E1", Target::To(1)}});
        for (int i = 1; i <= 12; ++i) b.ShortEntry({{"E" + std::to_string(i), Target::At(0)}});
        const auto path = (dir / "h.ng").string();
        b.WriteTo(path);
        guide.Prepare();
        ErrorCode error = 1;
        guide.Open(path, error);
        ASSERT_EQ(error, 0);
    }
    // The history stores file offsets, not entry numbers, so tests translate through the builder.
    std::int32_t E(int i) const { return b.OffsetOf(i); }
    void Go(int i) { guide.GoToEntry(E(i)); }
    // The list as "E1 [E2] E3", the way the behaviour is described.
    std::string List() const {
        // Slots count from 1 up to InUse. A slot that holds none of the twelve offsets shows as
        // "?", so a stray value appears in the compared text.
        const NavHistory& h = guide.History();
        std::string s;
        for (int p = 1; p <= h.InUse(); ++p) {
            std::string name = "?";
            for (int i = 1; i <= 12; ++i)
                if (h.Slot(p) == E(i)) name = "E" + std::to_string(i);
            if (!s.empty()) s += ' ';
            s += p == h.Cursor() ? "[" + name + "]" : name;
        }
        return s;
    }
    std::string Shown() const { return std::string(guide.Entry().LineText(1).text()); }

    TempDir dir;
    GuideBuilder b;
    GuideFile guide;
};

TEST_F(HistoryTest, WorkedSequence) {
    EXPECT_EQ(guide.History().InUse(), 0);
    // The cursor is 1 even when nothing is in use, so it must not be taken as proof that a slot is
    // filled.
    EXPECT_EQ(guide.History().Cursor(), 1);
    struct Step { char action; int entry; const char* list; const char* shown; bool moved; };
    // Going somewhere new from the middle keeps what lies ahead: from "E1 [E2] E3", E4 is put in
    // behind E2 and E3 stays. Going to a listed entry moves it instead of listing it twice: E1
    // leaves slot 1 of "E1 E2 E4 [E3]" and comes back behind E3.
    const Step steps[] = {
        {'g', 1, "[E1]", "E1", true},          {'g', 2, "E1 [E2]", "E2", true},
        {'g', 3, "E1 E2 [E3]", "E3", true},    {'p', 0, "E1 [E2] E3", "E2", true},
        {'g', 4, "E1 E2 [E4] E3", "E4", true}, {'g', 3, "E1 E2 E4 [E3]", "E3", true},
        {'g', 1, "E2 E4 E3 [E1]", "E1", true}, {'p', 0, "E2 E4 [E3] E1", "E3", true},
        {'n', 0, "E2 E4 E3 [E1]", "E1", true}, {'n', 0, "E2 E4 E3 [E1]", "E1", false},
    };
    for (const Step& s : steps) {
        bool moved = true;
        if (s.action == 'g') Go(s.entry);
        if (s.action == 'p') moved = guide.GoPrevious() == Follow::Loaded;
        if (s.action == 'n') moved = guide.GoNext() == Follow::Loaded;
        EXPECT_EQ(List(), s.list);
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_EQ(moved, s.moved) << s.list;
    }
}

TEST_F(HistoryTest, OneEntryAndTheSameEntryAgain) {
    Go(1);
    EXPECT_EQ(guide.GoPrevious(), Follow::NoLink);
    EXPECT_EQ(guide.GoNext(), Follow::NoLink);
    EXPECT_EQ(List(), "[E1]");
    Go(2);
    Go(3);
    guide.GoPrevious();
    // Without this rule the list would be rebuilt as though E2 had been visited anew.
    Go(2);  // the entry already shown
    EXPECT_EQ(List(), "E1 [E2] E3");
}

TEST_F(HistoryTest, FullHistoryDropsTheFirstSlot) {
    for (int i = 1; i <= 10; ++i) Go(i);
    EXPECT_EQ(List(), "E1 E2 E3 E4 E5 E6 E7 E8 E9 [E10]");
    Go(11);
    EXPECT_EQ(List(), "E2 E3 E4 E5 E6 E7 E8 E9 E10 [E11]");
    // Stepping back from a full list also costs the first slot: E2 goes and nine entries remain.
    EXPECT_EQ(guide.GoPrevious(), Follow::Loaded);
    EXPECT_EQ(List(), "E3 E4 E5 E6 E7 E8 E9 [E10] E11");
}

TEST_F(HistoryTest, StepsKeepThePlaceRememberedWithTheEntry) {
    // Remembering happens before every move, as the view does it.
    const auto go = [&](int i, EntryPlace leaving) {
        guide.History().RememberPlace(leaving);
        Go(i);
    };
    go(1, {});
    go(2, {5, 40});
    go(3, {2, 10});
    guide.History().RememberPlace({3, 0});
    ASSERT_EQ(guide.GoPrevious(), Follow::Loaded);
    EXPECT_EQ(guide.History().CurrentPlace(), (EntryPlace{2, 10}));
    ASSERT_EQ(guide.GoPrevious(), Follow::Loaded);
    EXPECT_EQ(guide.History().CurrentPlace(), (EntryPlace{5, 40}));
    ASSERT_EQ(guide.GoNext(), Follow::Loaded);
    EXPECT_EQ(guide.History().CurrentPlace(), (EntryPlace{2, 10}));
    ASSERT_EQ(guide.GoNext(), Follow::Loaded);
    EXPECT_EQ(guide.History().CurrentPlace(), (EntryPlace{3, 0}));
    // A full history shifts its slots as it steps; the places go with them.
    guide.History().Prepare(NavHistory::GuideCapacity);
    // Each call files its place under the entry before it: go(10, {10, 1000}) leaves {10, 1000}
    // with E9. That is why stepping back to entry i finds the values of i + 1.
    for (int i = 1; i <= 10; ++i) go(i, {static_cast<std::uint16_t>(i), 100 * i});
    for (int i = 9; i >= 2; --i) {
        ASSERT_EQ(guide.GoPrevious(), Follow::Loaded);
        EXPECT_EQ(guide.History().CurrentPlace(), (EntryPlace{static_cast<std::uint16_t>(i + 1), 100 * (i + 1)}));
    }
    // Going to an entry anew starts it at the top.
    Go(12);
    EXPECT_EQ(guide.History().CurrentPlace(), EntryPlace{});
}

TEST_F(HistoryTest, PreviousFromAFullHistoryEightTimes) {
    for (int i = 1; i <= 10; ++i) Go(i);
    // The first step drops E1 and moves to E9, and the list is no longer full. Seven more steps
    // reach E2, now in slot 1, so a ninth finds nothing before it.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(guide.GoPrevious(), Follow::Loaded) << k;
    EXPECT_EQ(List(), "[E2] E3 E4 E5 E6 E7 E8 E9 E10");
    EXPECT_EQ(guide.GoPrevious(), Follow::NoLink);
}

TEST_F(HistoryTest, FullHistoryMoves) {
    const struct { int first; int go; const char* list; } cases[] = {
        // Current entry first, a new entry: the current one goes, Y takes its place.
        {1, 11, "[E11] E2 E3 E4 E5 E6 E7 E8 E9 E10"},
        // An entry already listed: the first slot goes, then the duplicate: nine remain.
        {10, 5, "E2 E3 E4 E6 E7 E8 E9 E10 [E5]"},
        // The entry in the first slot: dropped, then recorded again after the current one.
        {10, 1, "E2 E3 E4 E5 E6 E7 E8 E9 E10 [E1]"},
    };
    for (const auto& c : cases) {
        guide.History().Prepare(NavHistory::GuideCapacity);
        for (int i = 1; i <= 10; ++i) Go(i);
        // Only the cursor is placed here, to choose which slot counts as current when Go meets the
        // full list.
        guide.History().MoveTo(static_cast<std::uint16_t>(c.first));
        Go(c.go);
        EXPECT_EQ(List(), c.list);
        EXPECT_EQ(Shown(), "E" + std::to_string(c.go));
    }
}

TEST_F(HistoryTest, BackwardAndForwardFollowTheLongEntrysLinks) {
    GuideBuilder lb;
    test::LongEntryOptions first, middle;
    // To(n) links to record n, while At(n) writes the number itself. Both 0 and a negative number
    // mean that there is no link.
    middle.previous = Target::To(0);
    middle.next = Target::At(-4);
    first.previous = Target::At(0);
    first.next = Target::To(1);
    lb.LongEntry({"first"}, first);
    lb.LongEntry({"middle"}, middle);
    const auto path = (dir / "l.ng").string();
    lb.WriteTo(path);
    GuideFile g;
    g.Prepare();
    ErrorCode error = 1;
    g.Open(path, error);
    ASSERT_EQ(error, 0);
    g.GoToEntry(lb.OffsetOf(0));
    EXPECT_EQ(g.GoBackward(), Follow::NoLink);  // previous link 0: nothing happens, nothing recorded
    EXPECT_EQ(g.History().InUse(), 1);
    EXPECT_EQ(g.GoForward(), Follow::Loaded);
    EXPECT_EQ(g.Entry().LineText(1).text(), "middle");
    EXPECT_EQ(g.GoForward(), Follow::NoLink);  // negative
    EXPECT_EQ(g.History().InUse(), 2);
    EXPECT_EQ(g.GoBackward(), Follow::Loaded);
    EXPECT_EQ(g.Entry().LineText(1).text(), "first");
}

}  // namespace
}  // namespace lorikeet
