#include <gtest/gtest.h>

#include "GuideBuilder.h"
#include "ViewFixture.h"
#include "base/Commands.h"

namespace lorikeet::test {
namespace {

using Keys = ViewFixture;

struct KeyCase {
    int lines, from, key, to;
};

TEST_F(Keys, MoveTheSelectionWithinTheEntry) {
    const KeyCase cases[] = {
        {10, 1, 8, 1},  {10, 10, 2, 10}, {10, 1, 7, 1},  {10, 10, 1, 10}, {10, 1, 3, 7},   {10, 7, 3, 10},
        {10, 10, 9, 4}, {10, 4, 9, 1},   {10, 5, 1, 10}, {10, 5, 7, 1},   {10, 5, 2, 6},   {10, 5, 8, 4},
        {10, 5, 4, 5},  {10, 5, 6, 5},   {10, 5, 13, 5}, {10, 5, 202, 5}, {10, 5, 203, 5}, {10, 5, 209, 5},
        {0, 1, 1, 1},   {0, 1, 2, 1},    {0, 1, 3, 1},   {0, 1, 7, 1},    {0, 1, 8, 1},    {0, 1, 9, 1},
        {0, 1, 13, 1},
    };
    view.SetSixLinePages(true);  // the classic step
    for (const KeyCase& c : cases) {
        SetLines(c.lines);
        LayOut();
        guide.SelectedLine = static_cast<std::uint16_t>(c.from);
        view.KeyCommand(static_cast<std::uint8_t>(c.key));
        EXPECT_EQ(guide.SelectedLine, c.to) << c.lines << " lines, " << c.from << " key " << c.key;
        if (c.to == c.from) {
            EXPECT_TRUE(host.invalidated.empty()) << c.key;
            EXPECT_EQ(host.invalidatedAll, 0) << c.key;
        }
    }
}

TEST_F(Keys, AMoveInViewRepaintsTwoLines) {
    SetLines(10);
    LayOut();
    view.KeyCommand(2);
    EXPECT_EQ(host.invalidated, (std::vector<Rect>{{0, 0, 42, 22}, {0, 22, 42, 40}}));
    EXPECT_EQ(host.invalidatedAll, 0);
    EXPECT_EQ(host.scrollCalls, 0);
}

TEST_F(Keys, AMoveOutOfViewRepaintsAllAndScrolls) {
    // Line 1 is 22 high, every other 18: line i starts at 22 + 18 * (i - 2), the content ends at 1804.
    host.client = {400, 90};
    view.SetSixLinePages(true);
    SetLines(100);
    LayOut();
    view.KeyCommand(3);  // to line 7 at 112
    EXPECT_EQ(guide.SelectedLine, 7);
    EXPECT_EQ(host.invalidatedAll, 1);
    EXPECT_TRUE(host.invalidated.empty());
    EXPECT_EQ(host.position.Y, Top(6));  // the line above at the top
    EXPECT_EQ(view.PendingLayout(), 0);
    view.KeyCommand(1);
    EXPECT_EQ(host.position.Y, 1804 - 90);  // the content end at the bottom
    view.KeyCommand(7);
    EXPECT_EQ(host.position.Y, 0);
    // Slow mode lays the window out again without moving the view.
    view.SetPaintingMode(EntryView::Slow);
    view.KeyCommand(1);
    EXPECT_EQ(view.PendingLayout(), EntryView::RelayoutInPlace);
    EXPECT_EQ(host.position.Y, 1804 - 90);
}

TEST_F(Keys, ASlowMoveBeforeANewEntrysLayoutKeepsItFromTheTop) {
    // A layout asked for in place must not drop the new entry's scroll ranges.
    host.client = {400, 90};
    SetLines(100);
    LayOut();
    view.SetPaintingMode(EntryView::Slow);
    view.OpenAfterLoad();
    view.KeyCommand(1);
    EXPECT_EQ(view.PendingLayout(), EntryView::RelayoutToTop);
    Paint();
    EXPECT_EQ(host.ranges, (ScrollPoint{42 - 400, 1804 - 90}));
}

TEST_F(Keys, ScrollingLeavesAVisibleSelectionAloneAndReturnsToTheLeft) {
    host.client = {400, 90};
    host.position = {30, 0};
    SetLines(100);
    LayOut();
    host.ranges.X = 100;
    host.position = {30, 0};
    view.ScrollSelectionIntoView();
    EXPECT_EQ(host.scrollCalls, 0);
    guide.SelectedLine = 2;  // s < 3 goes to the top
    host.position = {30, 500};
    view.ScrollSelectionIntoView();
    EXPECT_EQ(host.position, (ScrollPoint{0, 0}));
}

TEST_F(Keys, LinesPastTheLayoutLimitAreNeverSelected) {
    for (FontHandle h = 1; h <= 6; ++h) surface.SetMetrics(h, {8, 98});
    view.SetSixLinePages(true);
    SetLines(610);
    LayOut();
    ASSERT_EQ(view.LaidOutLines(), 300);
    view.KeyCommand(1);
    EXPECT_EQ(guide.SelectedLine, 300);
    EXPECT_EQ(host.position.Y, 30000 - 300);
    view.KeyCommand(2);
    EXPECT_EQ(guide.SelectedLine, 300);
    guide.SelectedLine = 298;
    view.KeyCommand(3);
    EXPECT_EQ(guide.SelectedLine, 300);
    EXPECT_TRUE(view.SelectLineAt(20, 290));  // below the content
    EXPECT_EQ(guide.SelectedLine, 300);

    // While a layout is pending every line counts; afterwards a selection
    // past the limit moves as if it were on the last laid-out line.
    for (const KeyCase& c : {KeyCase{0, 610, 8, 299}, KeyCase{0, 610, 2, 300}, KeyCase{0, 610, 9, 294}}) {
        view.RequestLayout(EntryView::RelayoutInPlace);
        view.KeyCommand(1);
        EXPECT_EQ(guide.SelectedLine, c.from);
        LayOut();
        view.KeyCommand(static_cast<std::uint8_t>(c.key));
        EXPECT_EQ(guide.SelectedLine, c.to) << c.key;
    }
}

TEST_F(Keys, PageKeysMoveByTheLinesTheWindowShowsLessOne) {
    // Line 1 is 22 high, every other 18: a window 90 high shows lines 1 to 4 whole.
    const struct {
        int height, lines, from, key, to;
    } cases[] = {
        {90, 100, 1, Command::PageDown, 4},
        {90, 100, 4, Command::PageUp, 1},
        {400, 100, 1, Command::PageDown, 22},   // 22 whole lines: 400 = 22 + 21 x 18
        {400, 100, 30, Command::PageUp, 9},
        {401, 100, 1, Command::PageDown, 22},   // a part of line 23 does not count
        {400, 10, 1, Command::PageDown, 10},    // at most the last line
        {400, 10, 8, Command::PageUp, 1},
        {30, 100, 1, Command::PageDown, 2},     // one line whole: still a step of one
        {10, 100, 5, Command::PageDown, 6},     // none whole
        {10, 100, 5, Command::PageUp, 4},
    };
    for (const auto& c : cases) {
        host.client = {400, c.height};
        SetLines(c.lines);
        LayOut();
        guide.SelectedLine = static_cast<std::uint16_t>(c.from);
        view.KeyCommand(static_cast<std::uint8_t>(c.key));
        EXPECT_EQ(guide.SelectedLine, c.to) << c.height << " high, from " << c.from << " key " << c.key;
    }
    // The next page counts the lines shown after the scroll: the step follows the view.
    host.client = {400, 90};
    SetLines(100);
    LayOut();
    view.KeyCommand(Command::PageDown);
    view.KeyCommand(Command::PageDown);
    EXPECT_EQ(guide.SelectedLine, 7);
    EXPECT_EQ(host.position.Y, Top(6));  // lines 6 to 10 now whole in view
    view.KeyCommand(Command::PageDown);
    EXPECT_EQ(guide.SelectedLine, 11);
    // The setting brings the classic step back; a pending layout knows no tops and takes it too.
    view.SetSixLinePages(true);
    view.KeyCommand(Command::PageDown);
    EXPECT_EQ(guide.SelectedLine, 17);
    view.SetSixLinePages(false);
    view.RequestLayout(EntryView::RelayoutInPlace);
    EXPECT_EQ(view.PageStep(), 6);
}

using Clicks = ViewFixture;

TEST_F(Clicks, SelectTheLineUnderThePointer) {
    // Tops 0, 22, 40, 58, 76; the content ends at 94 and is 42 wide.
    SetLines(5);
    LayOut();
    struct ClickCase {
        int x, y, line;
        bool taken;
    };
    const ClickCase cases[] = {
        {20, 30, 2, true}, {20, 22, 1, true}, {20, 40, 2, true},  {20, 41, 3, true},  {20, 500, 5, true},
        {42, 10, 1, true}, {43, 10, 1, false}, {0, 10, 1, false}, {1, 93, 5, true},
    };
    for (const ClickCase& c : cases) {
        guide.SelectedLine = 1;
        host.ClearRecords();
        EXPECT_EQ(view.SelectLineAt(c.x, c.y), c.taken) << c.x << ',' << c.y;
        EXPECT_EQ(guide.SelectedLine, c.line) << c.x << ',' << c.y;
        EXPECT_EQ(host.scrollCalls, 0);
    }
    guide.SelectedLine = 1;
    host.ClearRecords();
    host.ranges = {100, 100};
    host.position = {5, 36};
    EXPECT_TRUE(view.SelectLineAt(0, 10));  // content 5, 46
    EXPECT_EQ(guide.SelectedLine, 3);
    EXPECT_EQ(host.invalidated, (std::vector<Rect>{{0, -36, 42, -14}, {0, 4, 42, 22}}));
}

TEST_F(Clicks, GoToTheDefaultHandlingWhileALayoutIsPendingOrWithoutLines) {
    SetLines(5);
    EXPECT_FALSE(view.SelectLineAt(20, 30));
    EXPECT_EQ(guide.SelectedLine, 1);
    SetLines(std::vector<std::string>{});
    LayOut();
    EXPECT_FALSE(view.SelectLineAt(20, 0));
    EXPECT_EQ(guide.SelectedLine, 1);
}

// A real guide: an index whose line 2 leads to a chain of two long entries.
class Opening : public ViewFixture {
protected:
    void SetUp() override {
        index = b.ShortEntry({{"Text", Target::At(0)}, {"Go", Target::To(index + 1)}});
        LongEntryOptions o1;
        o1.next = Target::To(index + 2);
        o1.seeAlso = {{"Index", Target::To(index)}};
        first = b.LongEntry({"a", "b"}, o1);
        LongEntryOptions o2;
        o2.previous = Target::To(first);
        second = b.LongEntry({"c"}, o2);
        const auto path = b.WriteTo(dir / "g.ng");
        ErrorCode error = 1;
        guide.Open(path.string(), error);
        ASSERT_EQ(error, 0);
        view.OpenEntry(b.OffsetOf(index));
        LayOut();
    }
    void ExpectOpened(int record) {
        EXPECT_EQ(guide.History().Current(), b.OffsetOf(record));
        EXPECT_EQ(guide.SelectedLine, 1);
        EXPECT_EQ(view.PendingLayout(), EntryView::RelayoutToTop);
        EXPECT_EQ(host.invalidatedAll, 1);
        LayOut();
    }
    void ExpectNothing() {
        EXPECT_EQ(view.PendingLayout(), 0);
        EXPECT_EQ(host.invalidatedAll, 0);
    }

    TempDir dir;
    GuideBuilder b;
    int index = 0, first = 0, second = 0;
};

TEST_F(Opening, EnterFollowsTheSelectedLinesTarget) {
    view.KeyCommand(13);  // "Text" leads nowhere
    ExpectNothing();
    view.KeyCommand(2);
    host.ClearRecords();
    view.KeyCommand(13);
    ExpectOpened(first);
    EXPECT_EQ(guide.LineCount, 5);
    view.KeyCommand(13);  // a text line of a long entry
    ExpectNothing();
    ASSERT_TRUE(view.SelectLineAt(20, 80));  // the See Also line
    EXPECT_EQ(guide.SelectedLine, 5);
    EXPECT_EQ(view.OpenSelectedLine(), Follow::Loaded);
    ExpectOpened(index);
}

TEST_F(Opening, BackwardForwardAndTheHistory) {
    EXPECT_EQ(view.Backward(), Follow::NoLink);
    EXPECT_EQ(view.Forward(), Follow::NoLink);
    ExpectNothing();
    view.OpenEntry(b.OffsetOf(first));
    LayOut();
    EXPECT_EQ(view.Forward(), Follow::Loaded);
    ExpectOpened(second);
    EXPECT_EQ(view.Forward(), Follow::NoLink);
    EXPECT_EQ(view.Backward(), Follow::Loaded);
    ExpectOpened(first);
    EXPECT_EQ(view.Previous(), Follow::Loaded);
    ExpectOpened(second);
    EXPECT_EQ(view.Next(), Follow::Loaded);
    ExpectOpened(first);
    EXPECT_EQ(view.Next(), Follow::NoLink);
    ExpectNothing();
}

// A list of 40 lines, each leading to a long entry of three lines: more than
// the 300 pixels of the window, so the list scrolls.
class Places : public ViewFixture {
protected:
    void SetUp() override {
        std::vector<ShortLine> lines;
        for (int i = 1; i <= 40; ++i) lines.push_back({"line " + std::to_string(i), Target::To(1)});
        index = b.ShortEntry(lines);
        text = b.LongEntry({"a", "b", "c"});
        const auto path = b.WriteTo(dir / "p.ng");
        ErrorCode error = 1;
        guide.Open(path.string(), error);
        ASSERT_EQ(error, 0);
        view.OpenEntry(b.OffsetOf(index));
        LayOut();
    }
    TempDir dir;
    GuideBuilder b;
    int index = 0, text = 0;
};

TEST_F(Places, PreviousAndNextComeBackToTheLineAndTheTopLeft) {
    for (int i = 1; i < 30; ++i) view.KeyCommand(Command::Down);
    LayOut();
    const int top = host.position.Y;
    ASSERT_GT(top, 0);
    view.KeyCommand(Command::Enter);
    LayOut();
    ASSERT_EQ(guide.History().Current(), b.OffsetOf(text));
    EXPECT_EQ(host.position.Y, 0);
    view.KeyCommand(Command::Down);

    EXPECT_EQ(view.Previous(), Follow::Loaded);
    EXPECT_EQ(guide.SelectedLine, 30);  // at once, for the status bar
    EXPECT_EQ(view.PendingLayout(), EntryView::RelayoutToTop);
    LayOut();
    EXPECT_EQ(host.position.Y, top);
    EXPECT_EQ(view.Next(), Follow::Loaded);
    EXPECT_EQ(guide.SelectedLine, 2);
    LayOut();
    EXPECT_EQ(host.position.Y, 0);
}

TEST_F(Places, AShownPlaceStaysInTheEntryAndGoesWithTheNextLoad) {
    // A line past the end is the last; a top past the end is as far as the entry scrolls.
    view.ShowPlace(99, 5000);
    EXPECT_EQ(guide.SelectedLine, 40);
    LayOut();
    EXPECT_EQ(host.position.Y, host.ranges.Y);
    // Without a top the line is scrolled into view, as a key would.
    view.ShowPlace(20);
    LayOut();
    EXPECT_LE(host.position.Y, Top(20));
    EXPECT_GE(host.position.Y + host.client.Height, Top(21));
    EXPECT_GT(host.position.Y, 0);
    // A load before the layout drops the place: the next entry starts at the top.
    view.ShowPlace(30, 200);
    view.OpenEntry(b.OffsetOf(text));
    LayOut();
    EXPECT_EQ(guide.SelectedLine, 1);
    EXPECT_EQ(host.position.Y, 0);
    // Opened at a line, as a bookmark opens.
    EXPECT_EQ(view.OpenEntryAt(b.OffsetOf(index), 35), Follow::Loaded);
    LayOut();
    EXPECT_EQ(guide.SelectedLine, 35);
    EXPECT_GE(host.position.Y + host.client.Height, Top(36));
    EXPECT_EQ(view.OpenEntryAt(1 << 20, 2), Follow::Nowhere);
    EXPECT_EQ(guide.SelectedLine, 35);
}

TEST(EntryViewWithoutBuffers, DoesNothing) {
    GuideFile guide;
    const FontSet fonts = NumberedFontSet();
    FakeHost host;
    EntryView view(guide, fonts, host);
    guide.SelectedLine = 1;
    for (std::uint8_t k : {1, 2, 3, 7, 8, 9, 13}) view.KeyCommand(k);
    EXPECT_EQ(view.OpenSelectedLine(), Follow::NoLink);
    EXPECT_EQ(view.Previous(), Follow::NoLink);
    EXPECT_FALSE(view.SelectLineAt(5, 5));
    // Nothing was selected, repainted, scrolled or said, and nothing was read.
    EXPECT_EQ(guide.SelectedLine, 1);
    EXPECT_TRUE(host.invalidated.empty());
    EXPECT_EQ(host.invalidatedAll, 0);
    EXPECT_EQ(host.scrollCalls, 0);
    EXPECT_TRUE(host.messages.empty());
    view.RepaintSelectionChange(1, 2);  // repaints what it is told, without reaching for lines
    EXPECT_EQ(guide.LineCount, 0);
}

}  // namespace
}  // namespace lorikeet::test
