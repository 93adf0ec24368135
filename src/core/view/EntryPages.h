#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lorikeet {

// Where the pages of a laid-out entry begin when each holds `pageHeight`
// pixels: the first line of every page, from 1, in order. A page ends before
// the line that would pass its foot; a line taller than a page has a page to
// itself. `lines` are the laid-out lines, whose tops `tops` holds from line 1
// to line `lines` + 1 (fewer are lines cut off); an entry without lines still
// has one page.
std::vector<int> PageStarts(const std::vector<int>& tops, int lines, int pageHeight);

// The pages of `pages` to print, ascending and once each: all of them without
// ranges, else those in any of the ranges (first and last page, from 1), which
// may overlap or reach past the end. Empty when no range holds a page.
std::vector<int> PagesToPrint(int pages, const std::vector<std::pair<int, int>>& ranges);

// The header's page number: "Page 2 of 5".
std::string PageNumberText(int page, int pages);

}  // namespace lorikeet
