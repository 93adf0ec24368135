#pragma once

#include <array>
#include <cstdint>

#include "text/CodePage.h"
#include "fonts/FontEntry.h"

namespace lorikeet {

// The DOS line and block characters, which the view draws itself instead of
// through the font: a font's glyphs stop short of the 2-pixel gap between
// lines (and of their neighbours in some fonts), so boxes would show a break
// in every row. Drawn here each fills its cell, from the line's top to the
// next line's top and from its x to the next character's, and the strokes
// of neighbouring cells meet.
enum class BoxKind : std::uint8_t { None, Lines, Full, Upper, Lower, Left, Right, Light, Medium, Dark };

// Arms: 0 none, 1 single, 2 double.
struct BoxShape {
    BoxKind Kind = BoxKind::None;
    std::uint8_t Up = 0, Right = 0, Down = 0, Left = 0;
};

// What `byte` is in `page`: a line or block character, or text (Kind None).
const BoxShape& BoxShapeOf(CodePage page, std::uint8_t byte);

// Whether any byte of `text` is drawn as a box character in `page`.
bool HasBoxCharacter(CodePage page, std::string_view text);

struct CellRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// At most 8 rectangles (4 arms of 2 strokes) draw a character.
using BoxRects = std::array<CellRect, 8>;

// The rectangles that draw a Lines, Full, Upper, Lower, Left or Right shape
// in `cell` with strokes `stroke` pixels wide; returns how many. Shades are
// not drawn with rectangles: they fill the cell with ShadeColour.
int BoxCharacterRects(const BoxShape& shape, const CellRect& cell, int stroke, BoxRects& out);

// The flat colour a shade (Light, Medium, Dark: a quarter, half, three
// quarters of the text colour) gives over `background`.
COLORREF ShadeColour(BoxKind kind, COLORREF text, COLORREF background);

// The stroke width for a font `height` pixels high; bold fonts draw heavier lines.
int BoxStroke(int height, bool bold);

}  // namespace lorikeet
