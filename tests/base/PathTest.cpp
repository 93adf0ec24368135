#include <gtest/gtest.h>

#include "base/Ascii.h"
#include "base/Path.h"

namespace lorikeet {
namespace {

TEST(DisplayPath, UndecodableBytesAreShownNeverChanged) {
    const struct { std::string bytes, shown; } cases[] = {
        {"/home/u/guides/clipper.ng", "/home/u/guides/clipper.ng"},
        {"/g/caf\xC3\xA9.ng", "/g/caf\xC3\xA9.ng"},              // UTF-8 stays
        {"/g/caf\xE9.ng", "/g/caf\\xE9.ng"},                      // Latin-1 from an old archive
        {"/g/\xC3", "/g/\\xC3"},                                  // a character cut off
        {"/g/\xC0\xAF", "/g/\\xC0\\xAF"},                          // an overlong slash
        {"/g/\xED\xA0\x80", "/g/\\xED\\xA0\\x80"},                  // a surrogate
        {"/g/\xF0\x9F\x93\x96.ng", "/g/\xF0\x9F\x93\x96.ng"},     // four bytes
        // Control characters never reach a terminal or break a line.
        {std::string("/g/a\x01", 5), "/g/a\\x01"},
        {std::string("/g/\0\x1B[2Jx\ny\rz\t\x7F.ng", 18), "/g/\\x00\\x1B[2Jx\\x0Ay\\x0Dz\\x09\\x7F.ng"},
        {"/g/\xC2\x85\xC2\x9B\xC2\xA0", "/g/\\u0085\\u009B\xC2\xA0"},  // C1 escaped, no-break space kept
        {"/g/a\xE2\x80\xA8" "b\xE2\x80\xA9", "/g/a\\u2028b\\u2029"},
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayPath(c.bytes), c.shown) << c.bytes;
}

TEST(Ascii, FoldsOnlyAsciiLettersAndCutsOnCharacters) {
    EXPECT_EQ(AsciiLower("/NG/Guide\xC4\xE9[Z]@"), "/ng/guide\xC4\xE9[z]@");
    EXPECT_TRUE(SameAsciiLower("C:/NG/A.NG", "c:/ng/a.ng"));
    EXPECT_FALSE(SameAsciiLower("\xC4", "\xE4"));
    EXPECT_EQ(AsciiUpper('z'), 'Z');
    EXPECT_EQ(AsciiUpper('\xE9'), '\xE9');
    EXPECT_EQ(CutUtf8("ab\xC3\xA9", 3), "ab");
    EXPECT_EQ(CutUtf8("ab\xC3\xA9", 4), "ab\xC3\xA9");
    EXPECT_EQ(CutUtf8("ab\xE2\x94\x82z", 4), "ab");
    EXPECT_EQ(CutUtf8("abc", 10), "abc");
}

}  // namespace
}  // namespace lorikeet
