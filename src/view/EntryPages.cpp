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

}  // namespace lorikeet
