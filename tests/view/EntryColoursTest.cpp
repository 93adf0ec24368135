/*
 * Checks how the codes inside an entry's lines become text runs and filled rectangles, and how
 * line-drawing characters become strokes. The view paints on a recording surface, and its draws
 * and fills are compared by order, position, font and colour. Unless a test changes the metrics, a
 * character is 8 wide and text starts at x 10; fonts 1, 2 and 3 are plain, underlined and bold,
 * and 4 and 6 are the selected line's plain and bold. The later tests leave the view out and look
 * at the shapes alone, painted into a small grid of characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewFixture.h"
#include "fonts/DosPalette.h"
#include "view/BoxDrawing.h"

namespace lorikeet::test {
namespace {

// The two halves of attribute 1F, which most tests use: the digit F gives white text, and the
// digit 1 the blue behind it.
constexpr COLORREF White = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF Blue = RGB(0x00, 0x00, 0xAA);

// Line 2 (top 18, 18 high to the next line's top) is the one looked at; line 3 is selected.
class EntryColours : public ViewFixture {
protected:
    // Paints line between two plain neighbours and keeps only its own draws. The neighbours are
    // one run each, so dropping the first and the last draw is enough. The fills are not trimmed,
    // because the neighbours make none.
    void Show(const std::string& line) {
        surface.draws.clear();
        surface.fills.clear();
        SetLines({"before", line, "selected"});
        guide.SelectedLine = 3;
        Paint();
        surface.draws.erase(surface.draws.begin());
        surface.draws.pop_back();
    }
};

TEST_F(EntryColours, AnAttributeGivesTheColoursAndFillsTheWholeCell) {
    // Giving the same attribute again ends it. The a takes the cell at 10, bc starts at 18 and is
    // 16 wide, and d at 34 is back in the window's colour.
    Show("a^A1Fbc^A1Fd");
    EXPECT_EQ(surface.draws, (std::vector<DrawCall>{
                                 {"a", 10, 18, 1, 0x10}, {"bc", 18, 18, 1, White}, {"d", 34, 18, 1, 0x10}}));
    // From the line's top to the next line's, the gap between them included.
    EXPECT_EQ(surface.fills, (std::vector<FillCall>{{18, 18, 16, 18, Blue}}));
}

TEST_F(EntryColours, BoldAndUnderlineChooseTheFontInsideAnAttribute) {
    // The attribute lasts through the style codes: b is bold in font 3, and after the second ^B
    // the u is underlined in font 2. Each run gets its own fill, although both have the same
    // colour.
    Show("^A70^Bb^B^Uu");
    EXPECT_EQ(surface.draws, (std::vector<DrawCall>{{"b", 10, 18, 3, 0}, {"u", 18, 18, 2, 0}}));
    EXPECT_EQ(surface.fills, (std::vector<FillCall>{{10, 18, 8, 18, DosPalette[7]}, {18, 18, 8, 18, DosPalette[7]}}));
}

TEST_F(EntryColours, ReverseSwapsTheColours) {
    // Alone: the window's colour on a box of the text's.
    Show("^Rk^R x");
    EXPECT_EQ(surface.draws, (std::vector<DrawCall>{{"k", 10, 18, 1, White}, {" x", 18, 18, 1, 0x10}}));
    EXPECT_EQ(surface.fills, (std::vector<FillCall>{{10, 18, 8, 18, 0x10}}));
    // With another window colour the reversed text must follow it, which a fixed white would not.
    surface.paper = RGB(1, 2, 3);
    Show("^Rk");
    EXPECT_EQ(surface.draws[0].colour, RGB(1, 2, 3));
    // Inside an attribute: its two colours the other way round.
    Show("^A1F^Rk");
    EXPECT_EQ(surface.draws, (std::vector<DrawCall>{{"k", 10, 18, 1, Blue}}));
    EXPECT_EQ(surface.fills, (std::vector<FillCall>{{10, 18, 8, 18, White}}));
}

TEST_F(EntryColours, TheSelectedLineKeepsItsOwnColours) {
    SetLines({"^A1Fa^Rb^B^A70c", "x"});
    Paint();
    // Each font has its own colour here, 0x40 for font 4 and 0x60 for font 6. On the selected line
    // ^B still changes the font, while the attribute and reverse codes change no colour and fill
    // nothing.
    EXPECT_EQ(surface.draws[0], (DrawCall{"a", 10, 0, 4, 0x40}));
    EXPECT_EQ(surface.draws[1], (DrawCall{"b", 18, 0, 4, 0x40}));
    EXPECT_EQ(surface.draws[2], (DrawCall{"c", 26, 0, 6, 0x60}));
    EXPECT_TRUE(surface.fills.empty());
}

TEST_F(EntryColours, WithDosColoursOffAttributesAreBoldAndReverseIsNothing) {
    view.SetDosColours(false);
    Show("^A1Fb^A1F^Rr^N^Aq");
    // The attribute only makes b bold, and ^R is taken out without effect. The last ^A has no two
    // hex digits after it, so it stays as text: two characters from 26, which puts q at 42.
    EXPECT_EQ(surface.draws, (std::vector<DrawCall>{{"b", 10, 18, 3, 0x30}, {"r", 18, 18, 1, 0x10},
                                                     {"^A", 26, 18, 1, 0x10}, {"q", 42, 18, 1, 0x10}}));
    EXPECT_TRUE(surface.fills.empty());
}

TEST_F(EntryColours, OddCodesNeverBreakTheLayout) {
    // Codes cut off by the end of the line, wrong digits, repeated toggles, and a space run
    // followed by a code.
    for (const std::string line : {"^A1", "^AG1x", "^A1F^A1F^A1F", "^R^R^R^A", "x^A7", "^C^A^R^", "^A1F\xFF\x05^R"}) {
        Show(line);
        EXPECT_EQ(Top(3), 18 + 18) << line;
        for (const DrawCall& d : surface.draws) EXPECT_FALSE(d.text.empty()) << line;
        for (const FillCall& f : surface.fills) EXPECT_GE(f.width, 0) << line;
    }
}

// Every run is placed by the exact width of all before it, rounded once:
// the same column lands on the same x whatever styles, codes and space
// runs lie before it. Rounded run by run, these lines would end 2 to 4
// pixels apart.
TEST_F(EntryColours, AColumnLandsOnTheSameXInEveryLine) {
    // At 7.6 per character, the four before the bar take 30.4, so the bar stands at 10 + 30 = 40.
    // Rounding each single character to 8 would put it at 42.
    for (FontHandle h = 1; h <= 6; ++h) surface.SetMetrics(h, {7.6, 16});
    // Each line but the last has four columns before the bar, written with different codes. The
    // literals are split after \x01 because b and d are hex digits and would be read as part of
    // the escape.
    const std::vector<std::string> lines = {
        "abcd^N|", "a^Bb^Bc^Ud^N|", "\xFF\x01" "b\xFF\x01" "d^N|", "^A1Fa^A1Fb^A70c^A70d^N|",
        "a^Rb^Rc^^^N|", "^C41^C42c^N^Bd^N|", "selected^N|",
    };
    SetLines(lines);
    guide.SelectedLine = 7;
    Paint();
    std::vector<int> columns;
    for (const DrawCall& d : surface.draws)
        if (d.text == "|") columns.push_back(d.x);
    // The selected line has eight characters before its bar: 8 * 7.6 = 60.8, rounded to 61.
    EXPECT_EQ(columns, (std::vector<int>{40, 40, 40, 40, 40, 40, 10 + 61}));
    EXPECT_EQ(view.ContentWidth(), 10 + 68);  // 9 characters at 7.6
}

TEST_F(EntryColours, AColumnOfLineCharactersHasNoBreakBetweenLines) {
    // │ and ║ in the standard fonts, on lines 2 to 5, their cells from top to next top.
    SetLines({"s", "a\xB3", "a\xB3", "^Ba\xB3^B", "a\xBA"});
    Paint();
    std::vector<FillCall> strokes = surface.fills;
    // One stroke for each of the three single lines and two for the double one.
    ASSERT_EQ(strokes.size(), 5u);
    for (int k = 0; k < 3; ++k) {
        // The cell starts at 18 and its middle is 4 further on. The stroke's own width is used, so
        // the check also holds for a thicker stroke on the bold line.
        EXPECT_EQ(strokes[k].x, 18 + 4 - (strokes[k].width / 2)) << k;
        EXPECT_EQ(strokes[k].y, Top(k + 2));
        EXPECT_EQ(strokes[k].y + strokes[k].height, Top(k + 3));
    }
    // ║: two strokes reaching the next line's top.
    EXPECT_EQ(strokes[3].y + strokes[3].height, Top(6));
    // Strokes one pixel wide and two apart leave a gap of one pixel between them.
    EXPECT_EQ(strokes[4].x - strokes[3].x, 2);
    // Text next to them is drawn as text, in front.
    EXPECT_EQ(surface.draws[1], (DrawCall{"a", 10, 22, 1, 0x10}));
}

TEST_F(EntryColours, LineCharactersKeepTheirPlacesWithinARun) {
    Show("ab\xC4\xC4" "cd\xDB");
    // The line characters break the text into two runs but keep their columns: ab ends at 26, two
    // cells of 8 follow, and cd starts at 42.
    EXPECT_EQ(surface.draws, (std::vector<DrawCall>{{"ab", 10, 18, 1, 0x10}, {"cd", 42, 18, 1, 0x10}}));
    ASSERT_EQ(surface.fills.size(), 3u);
    // ─ from its cell's left to its right edge at the cell's middle; █ the whole cell.
    EXPECT_EQ(surface.fills[0], (FillCall{26, 18 + 9, 8, 1, 0x10}));
    EXPECT_EQ(surface.fills[1], (FillCall{34, 18 + 9, 8, 1, 0x10}));
    EXPECT_EQ(surface.fills[2], (FillCall{58, 18, 8, 18, 0x10}));
}

TEST_F(EntryColours, ShadesBlendTheirColours) {
    Show("^A1F\xB0\xB1\xB2");
    ASSERT_EQ(surface.fills.size(), 4u);
    // The attribute's ground for all three cells comes first, and the shades are filled over it.
    // In the other order it would cover them.
    EXPECT_EQ(surface.fills[0], (FillCall{10, 18, 24, 18, Blue}));
    // The three shades mix a quarter, a half and three quarters of the text's colour into the
    // ground. For the first, red goes from 0 to 255 / 4, about 64 or 0x40, and blue from 170 to
    // 170 + 85 / 4, about 191 or 0xBF.
    EXPECT_EQ(surface.fills[1], (FillCall{10, 18, 8, 18, RGB(0x40, 0x40, 0xBF)}));
    EXPECT_EQ(surface.fills[2], (FillCall{18, 18, 8, 18, RGB(0x80, 0x80, 0xD5)}));
    EXPECT_EQ(surface.fills[3], (FillCall{26, 18, 8, 18, RGB(0xBF, 0xBF, 0xEA)}));
}

// A 9 x 9 cell with 1-pixel strokes, drawn as text.
std::vector<std::string> Picture(std::uint8_t byte) {
    std::vector<std::string> rows(9, std::string(9, '.'));
    BoxRects rects;
    // Only the first n rectangles are read. A byte that is no line character leaves the grid as
    // dots, which the text case expects.
    const int n = BoxCharacterRects(BoxShapeOf(CodePage::CP437, byte), {0, 0, 9, 9}, 1, rects);
    for (int k = 0; k < n; ++k) {
        // The rectangles must lie inside the 9 x 9 cell, because they index the rows directly.
        const CellRect& r = rects[static_cast<std::size_t>(k)];
        for (int y = r.Top; y < r.Top + r.Height; ++y)
            for (int x = r.Left; x < r.Left + r.Width; ++x) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
    }
    return rows;
}

// A byte of code page 437 and the picture it must give. The name becomes part of the test's name,
// so it must be unique and made of letters, digits and underscores.
struct ShapeCase {
    const char* name;
    std::uint8_t byte;
    std::vector<std::string> picture;
};

class BoxShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BoxShapes, DrawTheirStrokesToTheCellEdges) { EXPECT_EQ(Picture(GetParam().byte), GetParam().picture); }

// A single stroke runs through row or column 4, a double one through 3 and 5 with 4 left free.
// Strokes reach the cell's edge so that neighbouring cells join. In double_corner the outer stroke
// turns at row 3, column 3, and the inner one at row 5, column 5.
INSTANTIATE_TEST_SUITE_P(Cp437, BoxShapes, ::testing::Values(
    ShapeCase{"vertical", 0xB3, {"....#....", "....#....", "....#....", "....#....", "....#....",
                                 "....#....", "....#....", "....#....", "....#...."}},
    ShapeCase{"corner", 0xDA, {".........", ".........", ".........", ".........", "....#####",
                               "....#....", "....#....", "....#....", "....#...."}},
    ShapeCase{"cross", 0xC5, {"....#....", "....#....", "....#....", "....#....", "#########",
                              "....#....", "....#....", "....#....", "....#...."}},
    ShapeCase{"double_corner", 0xC9, {".........", ".........", ".........", "...######", "...#.....",
                                      "...#.####", "...#.#...", "...#.#...", "...#.#..."}},
    ShapeCase{"double_cross", 0xCE, {"...#.#...", "...#.#...", "...#.#...", "####.####", ".........",
                                     "####.####", "...#.#...", "...#.#...", "...#.#..."}},
    ShapeCase{"double_tee", 0xCC, {"...#.#...", "...#.#...", "...#.#...", "...#.####", "...#.....",
                                   "...#.####", "...#.#...", "...#.#...", "...#.#..."}},
    ShapeCase{"single_down_double_across", 0xD1, {".........", ".........", ".........", "#########", ".........",
                                                  "#########", "....#....", "....#....", "....#...."}},
    ShapeCase{"single_down_double_right", 0xD5, {".........", ".........", ".........", "....#####", "....#....",
                                                 "....#####", "....#....", "....#....", "....#...."}},
    ShapeCase{"double_up_single_left", 0xBD, {"...#.#...", "...#.#...", "...#.#...", "...#.#...", "######...",
                                              ".........", ".........", ".........", "........."}},
    ShapeCase{"double_vertical_single_left", 0xB6, {"...#.#...", "...#.#...", "...#.#...", "...#.#...", "####.#...",
                                                    "...#.#...", "...#.#...", "...#.#...", "...#.#..."}},
    ShapeCase{"single_vertical_double_across", 0xD8, {"....#....", "....#....", "....#....", "#########", "....#....",
                                                      "#########", "....#....", "....#....", "....#...."}},
    ShapeCase{"lower_half", 0xDC, {".........", ".........", ".........", ".........", "#########",
                                   "#########", "#########", "#########", "#########"}},
    ShapeCase{"text", 'A', {".........", ".........", ".........", ".........", ".........",
                            ".........", ".........", ".........", "........."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxDrawing, OtherCodePagesFindTheirLineCharactersByWhatTheyAre) {
    // 866 keeps the line characters where 437 has them; 852 puts letters in some of those places.
    EXPECT_EQ(BoxShapeOf(CodePage::CP866, 0xB3).Kind, BoxKind::Lines);
    // The shape depends on the code page as well as the byte: 0xB3 is a line in both pages, while
    // 0xB5 is a line in 437 and a letter in 852.
    EXPECT_EQ(BoxShapeOf(CodePage::CP852, 0xB3).Kind, BoxKind::Lines);
    EXPECT_EQ(BoxShapeOf(CodePage::CP852, 0xB5).Kind, BoxKind::None);  // Á
    EXPECT_EQ(BoxShapeOf(CodePage::CP437, 0xB5).Kind, BoxKind::Lines);
    // One such character anywhere in the text is enough.
    EXPECT_TRUE(HasBoxCharacter(CodePage::CP437, "ab\xDB"));
    EXPECT_FALSE(HasBoxCharacter(CodePage::CP437, "plain text \xFE"));
    // Thickness grows with the size, from 1 at 16 to 2 at 32, and the flag makes the stroke at 16
    // thicker.
    EXPECT_EQ(BoxStroke(16, false), 1);
    EXPECT_EQ(BoxStroke(16, true), 2);
    EXPECT_EQ(BoxStroke(32, false), 2);
}

}  // namespace
}  // namespace lorikeet::test
