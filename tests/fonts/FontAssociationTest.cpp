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
        {"/c/ng/a.ng,x.ngf", "/c/NG/A.NG", FontMatch::Exact},       // case is ignored
        {"/c/ng/a.ng,x.ngf", "/d/other/a.ng", FontMatch::BaseName},  // same base name
        {"/c/ng/a.ng,x.ngf", "a.ng", FontMatch::None},               // the guide's key holds no '/'
        {"a.ng,x.ngf", "A.NG", FontMatch::Exact},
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
    RecordFontFile(list, "/C/NG/A.NG", "/Fonts/New.ngf");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"/b/a.ng,one.ngf", "/c/ng/a.ng,/Fonts/New.ngf"}));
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
