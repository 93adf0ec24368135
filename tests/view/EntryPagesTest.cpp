#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "guide/EntryBuffer.h"
#include "view/EntryPages.h"

namespace lorikeet {
namespace {

// The tops of lines with the given heights, laid out from 0, and the end.
std::vector<int> Laid(const std::vector<int>& heights) {
    std::vector<int> tops{0};
    for (int h : heights) tops.push_back(tops.back() + h);
    return tops;
}

TEST(EntryPages, PagesBreakBeforeTheLineThatWouldPassTheFoot) {
    const struct { std::vector<int> heights; int page; std::vector<int> starts; } cases[] = {
        {{10, 10, 10, 10, 10}, 25, {1, 3, 5}},
        {{10, 10, 10, 10}, 20, {1, 3}},          // a line that ends at the foot stays
        {{10, 10, 10}, 1000, {1}},
        {{10, 100, 10, 10}, 25, {1, 2, 3}},      // a line taller than a page stands alone
        {{100}, 25, {1}},
        {{}, 25, {1}},                           // no lines: one empty page
    };
    for (const auto& c : cases) {
        const auto e = Laid(c.heights);
        EXPECT_EQ(PageStarts(e, static_cast<int>(c.heights.size()), c.page), c.starts) << c.heights.size() << " " << c.page;
    }
    // Every one of the most lines the buffer holds finds its page.
    const auto full = Laid(std::vector<int>(EntryBuffer::MaxLines, 18));
    const std::vector<int> starts = PageStarts(full, EntryBuffer::MaxLines + 5, 18 * 50);
    EXPECT_EQ(starts.size(), 13u);
    EXPECT_EQ(starts.back(), 601);
}

TEST(EntryPages, ThePagesARangeAsksFor) {
    using Ranges = std::vector<std::pair<int, int>>;
    EXPECT_EQ(PagesToPrint(3, {}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(PagesToPrint(5, Ranges{{1, 1}, {3, 3}}), (std::vector<int>{1, 3}));  // "1,3": not page 2
    EXPECT_EQ(PagesToPrint(5, Ranges{{4, 9}, {2, 4}}), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_TRUE(PagesToPrint(3, Ranges{{4, 6}}).empty());  // past the end: nothing
    EXPECT_EQ(PageNumberText(2, 13), "Page 2 of 13");
}

}  // namespace
}  // namespace lorikeet
