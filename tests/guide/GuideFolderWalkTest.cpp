#include <gtest/gtest.h>

#include "guide/GuideFolderWalk.h"

namespace lorikeet {
namespace {

// The walk itself is tried through its callers: the Guide Directory's scan
// and Search All Guides.
TEST(GuideFolderWalk, GuideFileNames) {
    for (const char* yes : {"a.ng", "A.NG", "x.nG", ".ng", "two.dots.Ng"}) EXPECT_TRUE(IsGuideFileName(yes)) << yes;
    for (const char* no : {"ng", "a.ngo", "a.ngf", "a_ng", "a.n", "", "a.ng "}) EXPECT_FALSE(IsGuideFileName(no)) << no;
}

}  // namespace
}  // namespace lorikeet
