#pragma once

#include <cstddef>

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

// The colour of the band behind a hit: one the text's colour reads on and
// that stands out from the paper. Yellow unless the colours forbid it.
COLORREF HighlightColour(COLORREF ink, COLORREF paper);

}  // namespace lorikeet
