#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewFixture.h"
#include "fonts/DosPalette.h"

namespace lorikeet::test {
namespace {

constexpr COLORREF White = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF Band = RGB(0xCC, 0xDD, 0xEE);
constexpr COLORREF Outer = RGB(0x30, 0x60, 0x90);
constexpr COLORREF Inner = RGB(0xFE, 0xFE, 0xFE);

// Screen colours given, as the window gives them; the numbered fonts are a
// chosen set, so their colours stay.
class SelectionMark : public ViewFixture {
protected:
    SelectionMark() {
        ScreenColours colours;
        colours.Paper = White;
        colours.Mark = {Band, Outer, Inner};
        view.SetScreenColours(colours, ColourScheme::Desktop);
    }
    std::vector<FillCall> FillsIn(COLORREF colour) const {
        std::vector<FillCall> found;
        for (const FillCall& f : surface.fills)
            if (f.colour == colour) found.push_back(f);
        return found;
    }
};

TEST_F(SelectionMark, TheSelectedLineKeepsItsDosColoursOnABandInAFrame) {
    SetLines({"^A1Fa^Rb^B^A70c", "^Rr"});
    Paint();
    // The band first, behind everything, across the window (400 wide), the gap included.
    ASSERT_FALSE(surface.fills.empty());
    EXPECT_EQ(surface.fills[0], (FillCall{0, 0, 401, 22, Band}));
    EXPECT_EQ(surface.drawsBeforeFill[0], 0u);
    // Current-text fonts, DOS colours and reverse as on any other line.
    EXPECT_EQ(surface.draws[0], (DrawCall{"a", 10, 0, 4, White}));
    EXPECT_EQ(surface.draws[1], (DrawCall{"b", 18, 0, 4, DosPalette[1]}));
    EXPECT_EQ(surface.draws[2], (DrawCall{"c", 26, 0, 6, DosPalette[7]}));
    // The frame over the runs: an outer and an inner line of four sides each.
    const std::vector<FillCall> outer = FillsIn(Outer), inner = FillsIn(Inner);
    ASSERT_EQ(outer.size(), 4u);
    ASSERT_EQ(inner.size(), 4u);
    EXPECT_EQ(outer[0], (FillCall{0, 0, 401, 1, Outer}));
    EXPECT_EQ(outer[1], (FillCall{0, 21, 401, 1, Outer}));
    EXPECT_EQ(inner[0], (FillCall{1, 1, 399, 1, Inner}));
    EXPECT_EQ(surface.drawsBeforeFill.back(), 3u);
    // Reverse on an unselected line takes the paper, not the band.
    EXPECT_EQ(surface.draws[3], (DrawCall{"r", 10, 22, 1, White}));
}

TEST_F(SelectionMark, ABlankSelectedLineShowsItsBandAndTheStripsReachAcrossTheWindow) {
    SetLines({"text", "", "more"});
    LayOut();
    surface.fills.clear();
    view.RepaintSelectionChange(1, 2);
    // Both strips as wide as the window, though the text is narrower.
    EXPECT_EQ(host.invalidated, (std::vector<Rect>{{0, 0, 400, 22}, {0, 22, 400, 44}}));
    guide.SelectedLine = 2;
    Paint();
    EXPECT_EQ(FillsIn(Band).size(), 1u);
    EXPECT_EQ(FillsIn(Band)[0].y, 22);
    EXPECT_EQ(FillsIn(Outer).size(), 4u);
}

TEST_F(SelectionMark, ALineThatLeadsSomewhereIsUnderlinedUnderThePointer) {
    SetLines({"one", "two", "three"});
    guide.Entry().LineTarget(2) = 400;
    LayOut();
    EXPECT_EQ(view.LineAt(20, 30), 2);
    EXPECT_EQ(view.LineAt(20, 500), 3);   // below the text: the last line
    EXPECT_EQ(view.LineAt(300, 30), 0);   // right of the text
    EXPECT_TRUE(view.LeadsSomewhere(2));
    EXPECT_FALSE(view.LeadsSomewhere(3));
    EXPECT_FALSE(view.LeadsSomewhere(99));
    view.SetHoverLine(2);
    EXPECT_EQ(host.invalidated, (std::vector<Rect>{{0, 22, 400, 40}}));
    surface.fills.clear();
    Paint();
    // One row under "two" (3 x 8 wide), in its colour, at the bottom of its text.
    EXPECT_EQ(FillsIn(0x10), (std::vector<FillCall>{{10, 37, 24, 1, 0x10}}));
    // A line that leads nowhere is not underlined, though the pointer is on it.
    view.SetHoverLine(3);
    surface.fills.clear();
    Paint();
    EXPECT_TRUE(FillsIn(0x10).empty());
}

}  // namespace
}  // namespace lorikeet::test
