#include "view/EntryPages.h"

#include "guide/EntryBuffer.h"

namespace lorikeet {

std::vector<int> PageStarts(const EntryBuffer& entry, int lines, int pageHeight) {
    std::vector<int> starts{1};
    if (lines > EntryBuffer::MaxLines) lines = EntryBuffer::MaxLines;
    int first = 1;
    for (int i = 2; i <= lines; ++i) {
        // Line i ends where line i + 1 begins; the first line of a page stays on it however tall.
        if (entry.LineTop(i + 1) - entry.LineTop(first) > pageHeight) {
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
    return "Page " + std::to_string(page) + " of " + std::to_string(pages);
}

}  // namespace lorikeet
