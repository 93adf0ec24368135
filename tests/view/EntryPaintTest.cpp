#include <gtest/gtest.h>

#include "ViewFixture.h"

namespace lorikeet::test {
namespace {

using EntryPaint = ViewFixture;

TEST_F(EntryPaint, LineTopsAndContentSize) {
    // Selected line 1 uses the 20-pixel fonts; the empty line keeps the height above it.
    SetLines({"abc", "", "hello", "^Bbold^B"});
    Paint();
    EXPECT_EQ(Top(1), 0);
    EXPECT_EQ(Top(2), 22);
    EXPECT_EQ(Top(3), 44);
    EXPECT_EQ(Top(4), 62);
    EXPECT_EQ(Top(5), 80);
    EXPECT_EQ(view.ContentHeight(), 80);
    EXPECT_EQ(view.ContentWidth(), 10 + 5 * 8);
    EXPECT_EQ(view.LaidOutLines(), 4);
    EXPECT_EQ(view.PendingLayout(), 0);
}

TEST_F(EntryPaint, EmptyFirstLineAndEmptyEntry) {
    // An empty first line is a line of the standard font, though selected.
    SetLines({"", "x"});
    Paint();
    EXPECT_EQ(Top(2), 16 + 2);
    surface.draws.clear();
    SetLines(std::vector<std::string>{});
    Paint();
    EXPECT_EQ(Top(1), 0);
    EXPECT_EQ(view.ContentWidth(), 0);
    EXPECT_EQ(view.ContentHeight(), 0);
    EXPECT_EQ(view.LaidOutLines(), 0);
    EXPECT_TRUE(surface.draws.empty());
}

TEST_F(EntryPaint, ALineTakesTheHeightOfItsOwnTextWhateverCodesComeFirst) {
    // The surface's own font is 40 high and the current-text fonts 20: a code
    // before a line's first run must count neither.
    surface.SetMetrics(0, {8, 40});
    const struct {
        std::vector<std::string> lines;
        int selected;
        std::vector<int> tops;
    } cases[] = {
        {{"^Bx", "y"}, 2, {0, 18, 40}},                  // the first line starts with a code
        {{"^A1Fcolour", "y"}, 2, {0, 18, 40}},           // an attribute first, as a colour table
        {{"big", "^Bx", "y"}, 1, {0, 22, 40, 58}},       // after a line in taller fonts
        {{"big", "^B", "y"}, 1, {0, 22, 44, 62}},        // codes alone: the height of the line above
        {{"^U^U", "y"}, 2, {0, 18, 40}},                 // ... and the standard text's on line 1
    };
    for (const auto& c : cases) {
        SetLines(c.lines);
        guide.SelectedLine = static_cast<std::uint16_t>(c.selected);
        Paint();
        std::vector<int> tops;
        for (int i = 1; i <= static_cast<int>(c.lines.size()) + 1; ++i) tops.push_back(Top(i));
        EXPECT_EQ(tops, c.tops) << c.lines[0] << " / " << c.lines[1];
    }
}

TEST_F(EntryPaint, RunsAreDrawnWithTheirFontColourAndPosition) {
    SetLines({"a^Bbb^B^^", "^Uu\xFF\x02" "v"});
    Paint();
    const std::vector<DrawCall> expected = {
        {"a", 10, 0, 4, 0x40}, {"bb", 18, 0, 6, 0x60}, {"^", 34, 0, 4, 0x40},
        {"u", 10, 22, 2, 0x20}, {"  ", 18, 22, 2, 0x20}, {"v", 34, 22, 2, 0x20},
    };
    EXPECT_EQ(surface.draws, expected);
    EXPECT_FALSE(surface.drewOpaque);
    EXPECT_EQ(surface.GetBkMode(), BackgroundMode::Opaque);  // restored
}

TEST_F(EntryPaint, EveryLineStartsPlainWhicheverPartIsRepainted) {
    SetLines({"^Bopen bold", "next", "^Uopen", "last"});
    Paint();
    ASSERT_EQ(surface.draws.size(), 4u);
    EXPECT_EQ(surface.draws[1].font, 1);
    EXPECT_EQ(surface.draws[3].font, 1);
    // Repainting line 2 alone draws it the same way.
    surface.draws.clear();
    view.PaintEntry(surface, {0, 30, 100, 34});
    ASSERT_EQ(surface.draws.size(), 1u);
    EXPECT_EQ(surface.draws[0], (DrawCall{"next", 10, 22, 1, 0x10}));
}

TEST_F(EntryPaint, DrawingSkipsLinesOutsideThePaintArea) {
    SetLines(20);
    guide.SelectedLine = 20;  // every drawn line is 18 pixels high
    LayOut();
    host.position.Y = 100;
    // Client 0..50 is content 100..150: lines 6 (90..108) to 9 (144..162).
    view.PaintEntry(surface, {0, 0, 400, 50});
    std::vector<int> tops;
    for (const DrawCall& d : surface.draws) tops.push_back(d.y);
    EXPECT_EQ(tops, (std::vector<int>{90, 108, 126, 144}));
}

TEST_F(EntryPaint, ALayoutWithAPaintWaitingDrawsNothing) {
    SetLines(3);
    host.paintWaiting = true;
    Paint();
    EXPECT_EQ(view.LaidOutLines(), 3);
    EXPECT_TRUE(surface.draws.empty());
    // The waiting paint only draws.
    const int selects = surface.selectCount;
    Paint();
    EXPECT_EQ(surface.draws.size(), 3u);
    EXPECT_EQ(surface.selectCount - selects, 3);
    GuideFile unprepared;
    EntryView none(unprepared, fonts, host);
    none.PaintEntry(surface, {0, 0, 10, 10});
    EXPECT_EQ(surface.draws.size(), 3u);
}

TEST_F(EntryPaint, TheLayoutStopsAt30000Pixels) {
    for (FontHandle h = 1; h <= 6; ++h) surface.SetMetrics(h, {8, 98});
    SetLines(610);
    Paint();
    EXPECT_EQ(view.LaidOutLines(), 300);
    EXPECT_EQ(Top(300), 29900);
    EXPECT_EQ(view.ContentHeight(), 30000);
    // The lines left out sit at the content end, taking no room.
    EXPECT_EQ(Top(301), 30000);
    EXPECT_EQ(Top(610), 30000);
    EXPECT_EQ(Top(611), 30000);
    surface.draws.clear();
    host.position.Y = 29950;
    view.PaintEntry(surface, {0, 0, 400, 32000});
    ASSERT_EQ(surface.draws.size(), 1u);
    EXPECT_EQ(surface.draws[0].y, 29900);
}

TEST_F(EntryPaint, CoordinatesStopAtTheLargest16BitValue) {
    // 40 space runs of 255 at 8 pixels: 81600 pixels wide.
    std::string wide;
    for (int i = 0; i < 40; ++i) wide += "\xFF\xFF";
    // A 20000-pixel line whose top is just under the limit ends the content past 32767.
    for (FontHandle h = 1; h <= 3; ++h) surface.SetMetrics(h, {8, 98});
    for (FontHandle h = 4; h <= 6; ++h) surface.SetMetrics(h, {8, 20000});
    std::vector<std::string> lines(302, "x");
    lines[0] = wide + "x";
    SetLines(lines);
    guide.SelectedLine = 300;
    Paint();
    EXPECT_EQ(view.ContentWidth(), 32767);
    for (const DrawCall& d : surface.draws) EXPECT_GE(d.x, 0);
    EXPECT_EQ(view.LaidOutLines(), 300);
    EXPECT_EQ(view.ContentHeight(), 29900 + 20002);
    EXPECT_EQ(Top(301), 32767);
    EXPECT_EQ(Top(303), 32767);
}

TEST_F(EntryPaint, ScrollRangesAfterALayoutAndAfterAResize) {
    SetLines(40, "twenty characters...");  // 170 wide, 40 * 18 + 4 high
    host.ranges = {1000, 1000};
    host.position = {50, 60};
    Paint();
    EXPECT_EQ(view.ContentHeight(), 724);
    EXPECT_EQ(host.position, (ScrollPoint{0, 0}));
    EXPECT_EQ(host.ranges, (ScrollPoint{170 - 400, 724 - 300}));
    // A layout that keeps the view leaves position and ranges alone.
    host.position = {0, 70};
    view.RequestLayout(EntryView::RelayoutInPlace);
    Paint();
    EXPECT_EQ(host.position, (ScrollPoint{0, 70}));
    EXPECT_EQ(host.ranges, (ScrollPoint{-230, 424}));
    // Narrower than the text: scrolled fully right and down, the widest line's
    // end and the last line come into the 100 x 200 client area.
    view.OnResize(100, 200);
    EXPECT_GE(host.ranges.X + 100, view.ContentWidth());
    EXPECT_EQ(host.ranges.Y + 200, view.ContentHeight());
    // Wider than the text: nothing to scroll sideways, the view stays at the left edge.
    view.OnResize(400, 200);
    EXPECT_LT(host.ranges.X, 0);
}

TEST_F(EntryPaint, SelectionChangeRepaintsByMode) {
    // Lines 1 (selected) and 4 are 22 high, the others 18.
    SetLines(10);
    LayOut();
    host.ranges = {0, 1000};
    host.position.Y = 10;
    view.RepaintSelectionChange(3, 3);
    EXPECT_TRUE(host.invalidated.empty());
    EXPECT_EQ(host.invalidatedAll, 0);

    view.RepaintSelectionChange(1, 3);  // Quick: the two strips of the old layout
    EXPECT_EQ(host.invalidated, (std::vector<Rect>{{0, -10, 42, 12}, {0, 30, 42, 48}}));
    EXPECT_EQ(view.PendingLayout(), 0);

    struct ModeCase {
        std::uint8_t mode;
        int from, to;
        bool partial;
    };
    for (const ModeCase c : {ModeCase{EntryView::Medium, 2, 3, true}, ModeCase{EntryView::Medium, 1, 3, false},
                             ModeCase{EntryView::Slow, 2, 3, false}}) {
        LayOut();
        view.SetPaintingMode(c.mode);
        view.RepaintSelectionChange(c.from, c.to);
        EXPECT_EQ(host.invalidated.size(), c.partial ? 2u : 0u) << int(c.mode) << c.from;
        EXPECT_EQ(host.invalidatedAll, c.partial ? 0 : 1);
        EXPECT_EQ(view.PendingLayout(), c.partial ? 0 : EntryView::RelayoutInPlace);
    }
}

}  // namespace
}  // namespace lorikeet::test

namespace lorikeet::test {
namespace {

using KeptLayout = ViewFixture;

TEST_F(KeptLayout, ALineSelectedSinceTheLayoutIsDrawnInItsNewFontsAtItsOldPlace) {
    // Current-text fonts are wider too: the runs move right, the tops stay.
    for (FontHandle h = 4; h <= 6; ++h) surface.SetMetrics(h, {10, 20});
    SetLines({"one", "two ^Bbold", "three\xB3"});
    LayOut();
    surface.fills.clear();
    view.RepaintSelectionChange(1, 2);
    guide.SelectedLine = 2;
    Paint();
    EXPECT_EQ(surface.draws, (std::vector<DrawCall>{{"one", 10, 0, 1, 0x10},
                                                     {"two ", 10, 22, 4, 0x40},
                                                     {"bold", 50, 22, 6, 0x60},
                                                     {"three", 10, 40, 1, 0x10}}));
    EXPECT_EQ(view.PendingLayout(), 0);
    EXPECT_EQ(Top(3), 40);
    // Drawn again, the same, the line character in its cell after "three".
    const std::vector<DrawCall> first = surface.draws;
    const std::vector<FillCall> strokes = surface.fills;
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].y, 40);
    surface.draws.clear();
    surface.fills.clear();
    Paint();
    EXPECT_EQ(surface.draws, first);
    EXPECT_EQ(surface.fills, strokes);
}

TEST_F(KeptLayout, IsMadeAgainWhenItsFontsColoursOrZoomChange) {
    SetLines({"sel", "^A1Fab", "c"});
    LayOut();
    ASSERT_EQ(Top(3), 40);
    // New fonts in the window's set: the next paint lays out anew, unasked.
    surface.SetMetrics(7, {8, 30});
    fonts.Slot(1).Handle = 7;
    Paint();
    EXPECT_EQ(Top(3), 22 + 32);
    EXPECT_EQ(host.scrollCalls, 0);  // in place
    // DOS colours off: ^A is bold, laid out and repainted at once.
    host.ClearRecords();
    view.SetDosColours(false);
    EXPECT_EQ(host.invalidatedAll, 1);
    surface.draws.clear();
    Paint();
    EXPECT_EQ(surface.draws[1], (DrawCall{"ab", 10, 22, 3, 0x30}));
    view.SetDosColours(false);  // no change, no work
    EXPECT_EQ(view.PendingLayout(), 0);
}

TEST_F(KeptLayout, AZoomScalesTheContentAndDrawsTheLayoutScaled) {
    SetLines(20, "ten chars.");  // 90 wide; line 1 22 high, the others 18, 364 in all
    LayOut();
    view.SetZoom(200);
    EXPECT_EQ(view.Zoom(), 200);
    EXPECT_EQ(host.invalidatedAll, 1);
    Paint();
    EXPECT_EQ(Top(2), 44);
    EXPECT_EQ(Top(3), 80);
    EXPECT_EQ(view.ContentWidth(), 180);
    EXPECT_EQ(view.ContentHeight(), 2 * (22 + 19 * 18));
    // Scrolled to 80 (line 3) with 40 rows showing: lines 3 and 4 at their own coordinates, on a surface zoomed twice.
    host.position.Y = 80;
    surface.draws.clear();
    view.PaintEntry(surface, {0, 0, 400, 40});
    std::vector<int> tops;
    for (const DrawCall& d : surface.draws) tops.push_back(d.y);
    EXPECT_EQ(tops, (std::vector<int>{22, 40, 58}));
    EXPECT_EQ(surface.drawnAtZoom, 2);
    EXPECT_EQ(surface.zoom, 1);  // given back
    // Held within its range; back at 100 everything is as laid out first.
    view.SetZoom(10000);
    EXPECT_EQ(view.Zoom(), EntryView::MaxZoom);
    view.SetZoom(100);
    Paint();
    EXPECT_EQ(Top(3), 40);
    EXPECT_EQ(view.ContentWidth(), 90);
}

}  // namespace
}  // namespace lorikeet::test
