#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fonts/FontAssociation.h"

namespace lorikeet {
namespace {

SortedStringList ListOf(std::vector<std::string> entries) {
    SortedStringList list(100);
    for (const auto& e : entries) list.Insert(e);
    return list;
}

std::vector<std::string> Items(const SortedStringList& list) { return {list.begin(), list.end()}; }

TEST(FontAssociation, Matching) {
    struct Case {
        const char* entry;
        const char* guide;
        FontMatch match;
    };
    const Case cases[] = {
        {"/c/NG/A.NG,x.ngf", "/c/NG/A.NG", FontMatch::Exact},
        {"/c/ng/a.ng,x.ngf", "/c/NG/A.NG", FontMatch::Folded},      // as older files wrote every key
        {"/c/NG/A.NG,x.ngf", "/c/ng/a.ng", FontMatch::Folded},
        {"/c/ng/a.ng,x.ngf", "/d/other/a.ng", FontMatch::BaseName},  // same base name
        {"/c/ng/a.ng,x.ngf", "a.ng", FontMatch::None},               // the guide's key holds no '/'
        {"a.ng,x.ngf", "A.NG", FontMatch::Folded},
        {"a.ng,x.ngf", "/c/a.ng", FontMatch::None},                  // the entry's key holds no '/'
        {"/c/ng/a.ng,x.ngf", "/c/ng/b.ng", FontMatch::None},
        {"/c/ng/a.ng", "/c/ng/a.ng", FontMatch::None},               // no comma: an empty key
        {",x.ngf", "", FontMatch::Exact},
        {"/c/ng/a.ng,/f/b,c.ngf", "/c/ng/a.ng", FontMatch::Exact},   // the key ends at the first comma
        {"/c/\xC4.ng,x", "/c/\xE4.ng", FontMatch::None},             // only ASCII letters fold
    };
    for (const Case& c : cases) EXPECT_EQ(MatchFontEntry(c.entry, c.guide), c.match) << c.entry << " / " << c.guide;
}

TEST(FontAssociation, LookUp) {
    struct Case {
        std::vector<std::string> entries;
        const char* guide;
        const char* font;
    };
    const Case cases[] = {
        {{}, "/c/ng/a.ng", ""},
        {{"/c/ng/a.ng,x.ngf"}, "/C/NG/A.NG", "x.ngf"},
        {{"/c/ng/a.ng,x.ngf"}, "/d/other/a.ng", "x.ngf"},
        {{"/c/ng/a.ng,x.ngf"}, "a.ng", ""},
        {{"/c/ng/a.ng,"}, "/c/ng/a.ng", ""},
        {{"/c/ng/a.ng,/Fonts/X.NGF"}, "/c/ng/a.ng", "/Fonts/X.NGF"},  // the font name keeps its case
        // The guide's own entry wins over one that only shares its base name,
        // even when that one sorts first.
        {{"/b/a.ng,one.ngf", "/c/ng/a.ng,two.ngf"}, "/c/ng/a.ng", "two.ngf"},
        // The guide's exact path wins over one equal but for case, and that over a base name.
        {{"/C/NG/A.NG,big.ngf", "/b/a.ng,one.ngf", "/c/ng/a.ng,two.ngf"}, "/c/ng/a.ng", "two.ngf"},
        {{"/C/NG/A.NG,big.ngf", "/b/a.ng,one.ngf", "/c/ng/a.ng,two.ngf"}, "/C/NG/A.NG", "big.ngf"},
        {{"/C/NG/A.NG,big.ngf", "/b/a.ng,one.ngf"}, "/c/Ng/a.ng", "big.ngf"},
        // Among base-name matches the first in sorted order wins.
        {{"/b/a.ng,one.ngf", "/c/ng/a.ng,two.ngf"}, "/z/a.ng", "one.ngf"},
    };
    for (const Case& c : cases) EXPECT_EQ(LookUpFontFile(ListOf(c.entries), c.guide).view(), c.font) << c.guide;
}

TEST(FontAssociation, LookUpKeepsLongPaths) {
    const std::string font = "/" + std::string(200, 'f') + ".ngf";
    EXPECT_EQ(LookUpFontFile(ListOf({"/g/a.ng," + font}), "/g/a.ng").view(), font);
}

TEST(FontAssociation, RecordReplacesOnlyTheGuidesOwnEntries) {
    SortedStringList list = ListOf({"/b/a.ng,one.ngf", "/c/ng/a.ng,two.ngf", "/c/ng/a.ng,zzz.ngf"});
    // A guide whose path differs only in case is another guide: it gets its own entry.
    RecordFontFile(list, "/c/NG/A.NG", "/Fonts/Upper.ngf");
    EXPECT_EQ(LookUpFontFile(list, "/c/NG/A.NG").view(), "/Fonts/Upper.ngf");
    EXPECT_EQ(LookUpFontFile(list, "/c/ng/a.ng").view(), "two.ngf");
    RecordFontFile(list, "/c/NG/A.NG", "");
    RecordFontFile(list, "/c/ng/a.ng", "/Fonts/New.ngf");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"/b/a.ng,one.ngf", "/c/NG/A.NG,", "/c/ng/a.ng,/Fonts/New.ngf"}));
    list.RemoveAt(1);
    EXPECT_EQ(LookUpFontFile(list, "/c/ng/a.ng").view(), "/Fonts/New.ngf");
    EXPECT_EQ(LookUpFontFile(list, "/b/a.ng").view(), "one.ngf");  // the other guide keeps its fonts

    RecordFontFile(list, "/c/ng/a.ng", "");  // an empty name acts like no association
    EXPECT_EQ(Items(list), (std::vector<std::string>{"/b/a.ng,one.ngf", "/c/ng/a.ng,"}));
    EXPECT_EQ(LookUpFontFile(list, "/c/ng/a.ng").view(), "");

    RecordFontFile(list, "/new/b.ng", "b.ngf");  // a guide without an entry gains one
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(LookUpFontFile(list, "/new/b.ng").view(), "b.ngf");
}

}  // namespace
}  // namespace lorikeet
