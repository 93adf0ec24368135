#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>

#include "fonts/FontEntry.h"

namespace lorikeet {

// The characters a search found in a line, shown on the selected line until
// the selection moves: Start is the first, End the one after the last,
// counted from 0 in the line's text (the decoded characters of its runs, as
// the search compares them).
struct HitHighlight {
    int Line = 0;  // from 1
    std::size_t Start = 0;
    std::size_t End = 0;
    friend bool operator==(const HitHighlight&, const HitHighlight&) = default;
};

// A place between two characters of the entry's text: its line (from 1) and
// the characters before it on that line.
struct TextPoint {
    int Line = 0;
    std::size_t Char = 0;
    friend auto operator<=>(const TextPoint&, const TextPoint&) = default;
};

// The characters from one place to another in reading order, across lines:
// what a mouse selects.
struct TextRange {
    TextPoint From, To;
    bool Empty() const { return !(From < To); }
    friend bool operator==(const TextRange&, const TextRange&) = default;
};
// The range between two places, whichever comes first.
TextRange RangeBetween(TextPoint a, TextPoint b);
// The characters [first, last) the range covers on line `line`; a line it
// runs through to its end gives `last` past any line's length. Nothing when
// it covers none of the line.
std::optional<std::pair<std::size_t, std::size_t>> RangeOnLine(const TextRange& range, int line);

// What the view marks besides the selected line: every hit of the find bar's
// text (in line order) and the mouse's selection.
struct EntryMarks {
    std::span<const HitHighlight> Found;
    std::optional<TextRange> Selection;
};

// Which band a range of characters is drawn on.
enum class BandKind : std::uint8_t { Hit, Found, Selection };

// The colour of a band behind text: one the text's colour reads on and that
// stands out from the paper. A search's hit is yellow, the other hits of the
// find bar light orange and a mouse selection light blue, unless the colours
// forbid it.
COLORREF BandColour(BandKind kind, COLORREF ink, COLORREF paper);
inline COLORREF HighlightColour(COLORREF ink, COLORREF paper) { return BandColour(BandKind::Hit, ink, paper); }

}  // namespace lorikeet
