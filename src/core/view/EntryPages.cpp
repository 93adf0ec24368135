/*
 * Breaks an entry's lines into pages by their tops, picks the pages to print and words the page
 * number.
 */
#include "view/EntryPages.h"

#include <algorithm>

#include "base/Translate.h"

namespace lorikeet {

std::vector<int> PageStarts(const std::vector<int>& tops, int lines, int pageHeight) {
    std::vector<int> starts{1};
    // The loop reads the top after line i, so the last top only closes a line; empty `tops` leave
    // page 1 alone.
    lines = std::min(lines, static_cast<int>(tops.size()) - 1);
    const auto top = [&](int i) { return tops[static_cast<std::size_t>(i - 1)]; };
    int first = 1;
    for (int i = 2; i <= lines; ++i) {
        // Line i ends where line i + 1 begins; the first line of a page stays on it however tall.
        if (top(i + 1) - top(first) > pageHeight) {
            starts.push_back(i);
            first = i;
        }
    }
    return starts;
}

std::vector<int> PagesToPrint(int pages, const std::vector<std::pair<int, int>>& ranges) {
    std::vector<int> out;
    for (int p = 1; p <= pages; ++p) {
        bool wanted = ranges.empty();
        for (const auto& [first, last] : ranges) wanted = wanted || (first <= p && p <= last);
        if (wanted) out.push_back(p);
    }
    return out;
}

std::string PageNumberText(int page, int pages) {
    return Filled(Tr("Print", "Page %1 of %2"), {std::to_string(page), std::to_string(pages)});
}

}  // namespace lorikeet
