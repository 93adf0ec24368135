/*
 * Checks the sorted and filtered list of found guides without touching any file. Listings arrive
 * in batches through Add, are merged into one order, and are shown only where the filter matches.
 * Indexes and size refer to the rows shown, while TotalCount covers the hidden ones as well. The
 * filter outlasts both new batches and Clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/GuideDirectoryList.h"

namespace lorikeet {
namespace {

GuideListing Listing(std::string file, std::string title, ErrorCode error = Error::None) {
    GuideListing g;
    // The path has to be put together first, because the next line moves the file name away.
    g.Path = "/ng/" + file;
    g.FileName = std::move(file);
    g.Title = std::move(title);
    g.Error = error;
    return g;
}

std::vector<std::string> Files(const GuideDirectoryList& list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(list[i].Listing.FileName);
    return out;
}

// The samples stand out of order on purpose and include a failed guide without a title, a title of
// blanks and one padded with blanks.
std::vector<GuideListing> Sample() {
    return {
        Listing("clip53.ng", "Clipper 5.3 Functions"),
        Listing("guide10.ng", "Guide 10"),
        Listing("guide9.ng", "Guide 9"),
        Listing("ARGER.NG", "\x8E" "rger mit Umlauten"),  // Ä in code page 437
        Listing("broken.ng", "", Error::FileCorrupt),
        Listing("blank.ng", "        "),
        Listing("zed.ng", "   Centred Title   "),
        Listing("asm.ng", "ASSEMBLER Reference"),
    };
}

TEST(GuideDirectoryList, SortsByTitleWithoutCaseAndNumbersByValue) {
    GuideDirectoryList list;
    list.Add(Sample());
    // A guide whose title is missing or blank sorts by its file name, which puts "blank.ng" and
    // "broken.ng" between "ASSEMBLER" and "Centred". The blanks around "Centred Title" do not
    // count, 9 comes before 10, and Ä sorts behind the plain letters.
    EXPECT_EQ(Files(list), (std::vector<std::string>{"asm.ng", "blank.ng", "broken.ng", "zed.ng", "clip53.ng",
                                                     "guide9.ng", "guide10.ng", "ARGER.NG"}));
    EXPECT_EQ(list[7].TitleText, "Ärger mit Umlauten");
    EXPECT_EQ(list.TotalCount(), 8u);
}

TEST(GuideDirectoryList, TypingFiltersTitlesAndFileNames) {
    GuideDirectoryList list;
    list.Add(Sample());
    struct Case {
        const char* filter;
        std::vector<std::string> shown;
    };
    // Words are parted by blanks, and each may match in a different field. For "53 functions", 53
    // is found only in "clip53.ng", since the title says 5.3, and "functions" only in the title.
    // "func 9" shows nothing because no single guide has both words.
    const Case cases[] = {
        {"guide", {"guide9.ng", "guide10.ng"}},
        {"GUIDE 1", {"guide10.ng"}},
        {"ärger", {"ARGER.NG"}},                   // the title's Unicode text, without regard to case
        {"ÄRGER", {"ARGER.NG"}},
        {"arger", {"ARGER.NG"}},                   // through the file name
        {"clip func", {"clip53.ng"}},              // every word, in the title or the file name
        {"  53   functions ", {"clip53.ng"}},
        {"func 9", {}},
        {"broken", {"broken.ng"}},
        {".NG", {"asm.ng", "blank.ng", "broken.ng", "zed.ng", "clip53.ng", "guide9.ng", "guide10.ng", "ARGER.NG"}},
        {"", {"asm.ng", "blank.ng", "broken.ng", "zed.ng", "clip53.ng", "guide9.ng", "guide10.ng", "ARGER.NG"}},
        {"nothing like it", {}},
    };
    for (const Case& c : cases) {
        list.SetFilter(c.filter);
        EXPECT_EQ(Files(list), c.shown) << c.filter;
        // The text comes back exactly as typed, with its blanks, although matching ignores them.
        EXPECT_EQ(list.Filter(), c.filter);
    }
}

TEST(GuideDirectoryList, BatchesMergeIntoTheOrderAndTheFilterHolds) {
    GuideDirectoryList list;
    list.SetFilter("guide");
    list.Add({Listing("guide10.ng", "Guide 10"), Listing("other.ng", "Other")});
    EXPECT_EQ(Files(list), (std::vector<std::string>{"guide10.ng"}));
    // The second batch lands on both sides of the row already shown: "Guide 2" goes before "Guide
    // 10" and "Guide 30" after it.
    list.Add({Listing("guide2.ng", "Guide 2"), Listing("guide30.ng", "Guide 30"), Listing("more.ng", "More")});
    EXPECT_EQ(Files(list), (std::vector<std::string>{"guide2.ng", "guide10.ng", "guide30.ng"}));
    EXPECT_EQ(list.TotalCount(), 5u);
    // The row is counted among the shown guides only, which makes it 2 although five guides are
    // held.
    EXPECT_EQ(list.RowOf("/ng/guide30.ng"), 2u);
    EXPECT_FALSE(list.RowOf("/ng/more.ng"));  // found but not shown

    // Two guides of one title and file name in different folders keep an order.
    GuideListing a = Listing("same.ng", "Same"), b = a;
    a.Path = "/ng/b/same.ng";
    b.Path = "/ng/a/same.ng";
    list.SetFilter("same");
    list.Add({a});
    // The listings arrive in the reverse order of their paths, so the row checked below can only
    // come from comparing paths, not from arrival.
    list.Add({b});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Listing.Path, "/ng/a/same.ng");

    list.Clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.TotalCount(), 0u);
    // Clear takes away the guides but leaves the filter, ready for the next scan.
    EXPECT_EQ(list.Filter(), "same");
}

}  // namespace
}  // namespace lorikeet
