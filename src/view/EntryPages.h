#pragma once

#include <vector>

namespace lorikeet {

struct EntryBuffer;

// Where the pages of a laid-out entry begin when each holds `pageHeight`
// pixels: the first line of every page, from 1, in order. A page ends before
// the line that would pass its foot; a line taller than a page has a page to
// itself. `lines` are the laid-out lines, whose tops LineTop(1) to
// LineTop(lines + 1) hold; an entry without lines still has one page.
std::vector<int> PageStarts(const EntryBuffer& entry, int lines, int pageHeight);

}  // namespace lorikeet
