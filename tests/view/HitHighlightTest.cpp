// A search's hit on the selected line: the band behind its characters, its
// colour, and the line brought into view.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ViewFixture.h"
#include "base/Commands.h"
#include "view/HitHighlight.h"

namespace lorikeet::test {
namespace {

constexpr COLORREF Yellow = RGB(0xFF, 0xFF, 0x55);

using HitHighlightTest = ViewFixture;

TEST_F(HitHighlightTest, ABandLiesBehindTheHitsCharactersAcrossRuns) {
    // Laid out with line 1 selected: line 2 has its top at 22 and 18 pixels to the next line.
    SetLines({"x", "ab^Bcd^Bef\xFF\x03z"});
    LayOut();
    ASSERT_TRUE(view.ShowHit(0, {2, 1, 8}));
    EXPECT_EQ(guide.SelectedLine, 2);
    surface.draws.clear();
    Paint();
    // "b" of the first run, all of the bold one, "ef", and two of the three spaces a run of them expands to.
    EXPECT_EQ(surface.fills, (std::vector<FillCall>{{18, 22, 8, 18, Yellow},
                                                    {26, 22, 16, 18, Yellow},
                                                    {42, 22, 16, 18, Yellow},
                                                    {58, 22, 16, 18, Yellow}}));
    // Each band before its run's text: drawn behind it.
    EXPECT_EQ(surface.drawsBeforeFill, (std::vector<std::size_t>{1, 2, 3, 4}));
    ASSERT_EQ(surface.draws.size(), 6u);
    EXPECT_EQ(surface.draws[1].text, "ab");
    EXPECT_EQ(surface.draws[4].text, "   ");
}

TEST_F(HitHighlightTest, TheBandGoesWhenTheSelectionMoves) {
    SetLines({"hit one", "hit two"});
    LayOut();
    ASSERT_TRUE(view.ShowHit(0, {1, 0, 3}));
    view.KeyCommand(Command::Down);
    EXPECT_FALSE(view.Highlight());
    surface.fills.clear();
    Paint();
    EXPECT_TRUE(surface.fills.empty());
    // A click on another line, and a new entry, end it too.
    ASSERT_TRUE(view.ShowHit(0, {2, 4, 7}));
    ASSERT_TRUE(view.SelectLineAt(12, 2));
    EXPECT_FALSE(view.Highlight());
    ASSERT_TRUE(view.ShowHit(0, {1, 4, 7}));
    ASSERT_TRUE(view.SelectLineAt(12, 2));  // the same line: it stays
    EXPECT_TRUE(view.Highlight());
    view.OpenAfterLoad();
    EXPECT_FALSE(view.Highlight());
}

TEST_F(HitHighlightTest, AHitInAnEntryJustLoadedComesIntoViewAfterItsLayout) {
    SetLines(100, "filler");  // a layout is pending
    ASSERT_TRUE(view.ShowHit(0, {60, 0, 2}));
    Paint();
    EXPECT_EQ(host.position.Y, Top(59));
    // Another hit in the same line, in view: that line alone is repainted.
    host.ClearRecords();
    ASSERT_TRUE(view.ShowHit(0, {60, 3, 5}));
    EXPECT_EQ(host.scrollCalls, 0);
    const int v = host.position.Y;
    EXPECT_EQ(host.invalidated, (std::vector<Rect>{{0, Top(60) - v, view.ContentWidth(), Top(61) - v}}));
    // A line the entry does not have selects nothing.
    EXPECT_FALSE(view.ShowHit(0, {101, 0, 1}));
    EXPECT_EQ(guide.SelectedLine, 60);
}

TEST_F(HitHighlightTest, AHitBeyondTheVisibleColumnsIsScrolledIntoViewSideways) {
    // 8 pixels a character after a 10 pixel margin: the window shows 400 of 834 pixels.
    SetLines({"x", std::string(80, 'a') + "hit" + std::string(20, 'b'), std::string(30, 'c') + std::string(60, 'w')});
    LayOut();
    ASSERT_TRUE(view.ShowHit(0, {2, 80, 83}));
    Paint();
    const auto shows = [&](int left, int right) {
        return left >= host.position.X && right <= host.position.X + host.client.Width;
    };
    EXPECT_TRUE(shows(10 + 80 * 8, 10 + 83 * 8)) << host.position.X;
    // Back at the line's start: it scrolls back.
    ASSERT_TRUE(view.ShowHit(0, {2, 0, 1}));
    Paint();
    EXPECT_EQ(host.position.X, 0);
    // A hit wider than the window shows its start.
    host.client.Width = 100;
    view.OnResize(100, host.client.Height);
    ASSERT_TRUE(view.ShowHit(0, {3, 30, 90}));
    Paint();
    EXPECT_TRUE(shows(10 + 30 * 8, 10 + 31 * 8)) << host.position.X;
    // A hit already in view does not move it.
    host.ClearRecords();
    ASSERT_TRUE(view.ShowHit(0, {3, 31, 32}));
    Paint();
    EXPECT_EQ(host.scrollCalls, 0);
}

TEST_F(HitHighlightTest, FoundHitsAreMarkedOnEveryLineOverTheirPaperAndUnderTheirText) {
    // Line 1 selected (20 pixels and the gap): line 2 at 22, 18 pixels to the content's end.
    SetLines({"sel", "xx^A1Fhit"});
    LayOut();
    const std::vector<HitHighlight> found{{2, 0, 1}, {2, 2, 5}};
    view.SetFound(found);
    EXPECT_GT(host.invalidatedAll, 0);
    surface.fills.clear();
    surface.drawsBeforeFill.clear();
    Paint();
    const COLORREF ink = fonts.Slot(FontSet::StandardBase).Colour, white = RGB(0xFF, 0xFF, 0xFF);
    const COLORREF blue = RGB(0, 0, 0xAA);
    EXPECT_EQ(surface.fills, (std::vector<FillCall>{{10, 22, 8, 18, BandColour(BandKind::Found, ink, white)},
                                                    {26, 22, 24, 18, blue},
                                                    {26, 22, 24, 18, BandColour(BandKind::Found, white, blue)}}));
    // "sel", then "xx" over its band, then "hit" over its paper and band.
    EXPECT_EQ(surface.drawsBeforeFill, (std::vector<std::size_t>{1, 2, 2}));
    // Another entry takes them away.
    view.OpenAfterLoad();
    EXPECT_TRUE(view.Found().empty());
}

TEST_F(HitHighlightTest, AMouseSelectionIsABandFromPlaceToPlaceAcrossLines) {
    SetLines({"abcdef", "ghij", "klmnop"});
    LayOut();
    view.SetMouseSelection(RangeBetween({3, 3}, {1, 2}));
    ASSERT_TRUE(view.MouseSelection());
    EXPECT_EQ(view.MouseSelection()->From, (TextPoint{1, 2}));
    surface.fills.clear();
    Paint();
    const COLORREF white = RGB(0xFF, 0xFF, 0xFF);
    const COLORREF selectedInk = fonts.Slot(FontSet::SelectedBase).Colour, ink = fonts.Slot(FontSet::StandardBase).Colour;
    EXPECT_EQ(surface.fills, (std::vector<FillCall>{{26, 0, 32, 22, BandColour(BandKind::Selection, selectedInk, white)},
                                                    {10, 22, 32, 18, BandColour(BandKind::Selection, ink, white)},
                                                    {10, 40, 24, 18, BandColour(BandKind::Selection, ink, white)}}));
    // An empty range selects nothing.
    view.SetMouseSelection(TextRange{{2, 1}, {2, 1}});
    EXPECT_FALSE(view.MouseSelection());
}

TEST_F(HitHighlightTest, APointFindsThePlaceBetweenCharactersNearestToIt) {
    // Line 1 is selected and 20 pixels high; lines 2 and 3 are 16 and the gap.
    SetLines({"abcdef", "ghij", "klmnop"});
    EXPECT_FALSE(view.PointAt(surface, 20, 30));  // not laid out yet
    LayOut();
    struct Case {
        int x, y;
        TextPoint at;
    } cases[] = {
        {21, 30, {2, 1}},  // nearer the left of "h"
        {23, 30, {2, 2}},  // nearer its right
        {2, 30, {2, 0}},   // the margin: before the first
        {300, 30, {2, 4}}, // right of the text: after the last
        {13, 5, {1, 0}},
        {51, 5, {1, 5}},
        {20, 200, {3, 6}},  // below the text: the end of the last line
    };
    for (const Case& c : cases) EXPECT_EQ(view.PointAt(surface, c.x, c.y), c.at) << c.x << "," << c.y;
    // Scrolled, the client point moves over the content.
    host.position = {8, 22};
    EXPECT_EQ(view.PointAt(surface, 15, 1), (TextPoint{2, 2}));
}

struct ColourCase {
    const char* what;
    COLORREF ink, paper, band;
};

TEST(HighlightColourTest, TheTextReadsOnTheBandAndTheBandStandsOut) {
    const ColourCase cases[] = {
        {"black on white", RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF), Yellow},
        {"the selected line's blue on white", RGB(0, 0, 0xFF), RGB(0xFF, 0xFF, 0xFF), Yellow},
        {"black on yellow paper", RGB(0, 0, 0), Yellow, RGB(0x55, 0xFF, 0xFF)},
        {"white on blue", RGB(0xFF, 0xFF, 0xFF), RGB(0, 0, 0xAA), RGB(0xAA, 0, 0)},
        {"white on black", RGB(0xFF, 0xFF, 0xFF), RGB(0, 0, 0), RGB(0, 0, 0xAA)},
    };
    for (const ColourCase& c : cases) EXPECT_EQ(HighlightColour(c.ink, c.paper), c.band) << c.what;
    // The find bar's other hits and a mouse selection stand apart from a hit.
    EXPECT_EQ(BandColour(BandKind::Found, RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF)), RGB(0xFF, 0xCC, 0x88));
    EXPECT_EQ(BandColour(BandKind::Selection, RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF)), RGB(0xAA, 0xCC, 0xFF));
    EXPECT_EQ(BandColour(BandKind::Selection, RGB(0xFF, 0xFF, 0xFF), RGB(0, 0, 0)), RGB(0x00, 0x55, 0xAA));
}

TEST(TextRangeTest, ARangeCoversItsPartOfEachLine) {
    const TextRange r = RangeBetween({4, 2}, {2, 5});
    EXPECT_EQ(r, (TextRange{{2, 5}, {4, 2}}));
    constexpr std::size_t End = std::numeric_limits<std::size_t>::max();
    EXPECT_EQ(RangeOnLine(r, 2), (std::pair<std::size_t, std::size_t>{5, End}));
    EXPECT_EQ(RangeOnLine(r, 3), (std::pair<std::size_t, std::size_t>{0, End}));
    EXPECT_EQ(RangeOnLine(r, 4), (std::pair<std::size_t, std::size_t>{0, 2}));
    EXPECT_FALSE(RangeOnLine(r, 1));
    EXPECT_FALSE(RangeOnLine(r, 5));
    // Ending at a line's start covers none of it.
    EXPECT_FALSE(RangeOnLine(TextRange{{1, 3}, {2, 0}}, 2));
}

}  // namespace
}  // namespace lorikeet::test
