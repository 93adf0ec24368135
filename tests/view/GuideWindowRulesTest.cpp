#include <gtest/gtest.h>

#include "base/SortedStringList.h"
#include "view/GuideWindowRules.h"

namespace lorikeet {
namespace {

TEST(GuideWindowRules, CaptionIsNameAndNumberCutTo98Bytes) {
    EXPECT_EQ(GuideWindowCaption("/ng/help.ng", 2), "/ng/help.ng (2)");
    EXPECT_EQ(GuideWindowCaption(std::string(120, 'x'), 7), std::string(98, 'x'));
    // A two-byte character across the cut goes whole.
    const std::string name = std::string(97, 'x') + "\xC3\xA9";
    EXPECT_EQ(GuideWindowCaption(name, 1), std::string(97, 'x'));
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
    EXPECT_EQ(open[0], "/ng/A.NG");
    ForgetOpenFile(open, "/ng/gone.ng");  // nothing to remove
    EXPECT_EQ(open.size(), 2u);
}

}  // namespace
}  // namespace lorikeet
