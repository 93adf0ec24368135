/*
 * Checks the text of a guide window's caption, including its length limit, and the removal of a
 * closed guide's path from the sorted list of open files.
 */
#include <gtest/gtest.h>

#include "base/SortedStringList.h"
#include "view/GuideWindowRules.h"

namespace lorikeet {
namespace {

TEST(GuideWindowRules, CaptionLeadsWithTheFileNameThenTheNumberAndTheTitle) {
    const struct {
        const char* path;
        // Blanks at the end are dropped; if nothing is left, the dash before the title goes too.
        const char* title;
        int number;
        const char* caption;
    } cases[] = {
        {"/work/steering/corpus/guides/clipper.ng", "Clipper 5.2  ", 2, "clipper.ng (2) - Clipper 5.2"},
        {"/ng/help.ng", "", 1, "help.ng (1)"},
        {"/ng/help.ng", " \xC2\xA0 ", 1, "help.ng (1)"},  // blanks are no title
        {"help.ng", "Help", 3, "help.ng (3) - Help"},  // no folder
        {"/ng/odd\x01name.ng", "Tab\there", 1, "odd\\x01name.ng (1) - Tab\\x09here"},  // no control reaches the caption
    };
    for (const auto& c : cases) EXPECT_EQ(GuideWindowCaption(c.path, c.title, c.number), c.caption) << c.path;
    // The limit is 98 bytes, and a name that fills it leaves no room for number or title.
    EXPECT_EQ(GuideWindowCaption("/d/" + std::string(120, 'x'), "T", 7), std::string(98, 'x'));
    // A two-byte character across the cut goes whole.
    const std::string name = std::string(97, 'x') + "\xC3\xA9";
    // The name has 97 + 2 bytes; a cut at 98 would leave half a character.
    EXPECT_EQ(GuideWindowCaption(name, "", 1), std::string(97, 'x'));
}

TEST(GuideWindowRules, ForgettingRemovesOnlyTheGuidesOwnPath) {
    SortedStringList open(50);
    open.Insert("/ng/A.NG");
    open.Insert("/ng/a.ng");
    open.Insert("/ng/b.ng");
    ForgetOpenFile(open, "/NG/a.ng");  // another guide's path
    EXPECT_EQ(open.size(), 3u);
    ForgetOpenFile(open, "/ng/a.ng");
    ASSERT_EQ(open.size(), 2u);
    // Paths are compared with case, so the one differing only in capitals stays.
    EXPECT_EQ(open[0], "/ng/A.NG");
    ForgetOpenFile(open, "/ng/gone.ng");  // nothing to remove
    EXPECT_EQ(open.size(), 2u);
}

}  // namespace
}  // namespace lorikeet
