/*
 * Checks how the keys of a section are listed and cleared. Entries has to agree with Find on
 * names, duplicates and which section counts, and RemoveKeys has to take out the key lines alone,
 * so that a section can be filled again in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/ProfileFile.h"

namespace lorikeet {
namespace {

using namespace std::string_literals;

std::vector<std::string> Flat(const std::vector<ProfileFile::KeyValue>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.Key + "|" + e.Value);
    return out;
}

TEST(ProfileFile, EntriesListsTheKeysFindReaches) {
    ProfileFile p;
    p.Parse(
        "[S]\n"
        "  One = 1 \n"
        "; comment\n"
        "two=a=b\n"
        "ONE=shadowed\n"
        "Zero=ab\0cd\n"
        "=empty key\n"
        "no equals\n"
        "[s]\n"
        "later=x\n"
        "[T]\n"
        "t=1\n"s);
    // ONE repeats One in another case, and the second [s] is never reached. The s suffix on the
    // literal keeps the text going past the zero byte, where the value of Zero ends.
    const auto entries = p.Entries("s");
    EXPECT_EQ(Flat(entries), (std::vector<std::string>{"One|1", "two|a=b", "Zero|ab", "|empty key"}));
    for (const auto& e : entries) EXPECT_EQ(p.Find("S", e.Key), e.Value) << e.Key;
    EXPECT_TRUE(p.Entries("missing").empty());
}

TEST(ProfileFile, RemoveKeysKeepsTheSectionsOtherLines) {
    ProfileFile p;
    p.Parse("[A]\r\nk=1\r\n; note\r\nj=2\r\n\r\n[B]\r\nk=3\r\n");
    p.RemoveKeys("a");
    EXPECT_EQ(p.Text(), "[A]\r\n; note\r\n\r\n[B]\r\nk=3\r\n");
    EXPECT_FALSE(p.Find("A", "k"));
    EXPECT_TRUE(p.WriteString("A", "new", "v"));
    EXPECT_TRUE(p.WriteString("A", "k", "4"));
    EXPECT_EQ(p.Text(), "[A]\r\n; note\r\nnew=v\r\nk=4\r\n\r\n[B]\r\nk=3\r\n");
    EXPECT_EQ(p.Find("A", "K"), "4");
    p.RemoveKeys("missing");
    EXPECT_EQ(p.Entries("B").size(), 1u);
}

}  // namespace
}  // namespace lorikeet
