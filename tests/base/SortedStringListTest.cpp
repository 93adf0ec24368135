/*
 * These tests pin down a list that keeps its strings sorted and unique in a limited amount of
 * room. Insert returns false both for a duplicate and for a full list that cannot grow. The
 * constructor takes the starting capacity and, optionally, the growth step.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/SortedStringList.h"

namespace lorikeet {
namespace {

std::vector<std::string> Items(const SortedStringList& list) { return {list.begin(), list.end()}; }

TEST(SortedStringList, KeepsPlainByteOrderAndDropsDuplicates) {
    SortedStringList list(50);
    // The duplicates come after other inserts, so they must be found by search and not just by
    // comparing with the last entry. The empty string is an ordinary entry and sorts first.
    const std::vector<std::pair<std::string, bool>> inserts = {
        {"d:/a.ng", true}, {"D:/B.NG", true}, {"\xE9t\xE9", true}, {"D:/C.NG", true},
        {"d:/a.ng", false}, {"", true},       {"D:/B.NG", false},
    };
    for (const auto& [text, added] : inserts) EXPECT_EQ(list.Insert(text), added) << text;
    // Upper case sorts before lower case; bytes above 127 sort last.
    EXPECT_EQ(Items(list), (std::vector<std::string>{"", "D:/B.NG", "D:/C.NG", "d:/a.ng", "\xE9t\xE9"}));
    EXPECT_TRUE(list.Contains("D:/C.NG"));
    EXPECT_FALSE(list.Contains("d:/c.ng"));
}

TEST(SortedStringList, OwnsCopiesOfItsStrings) {
    SortedStringList list(2);
    {
        std::string temporary = "guide.ng";
        list.Insert(temporary);
        temporary.assign("changed!");
    }
    // The source string has been overwritten and destroyed by now, so only a copy still reads as
    // it did.
    EXPECT_EQ(list[0], "guide.ng");
}

TEST(SortedStringList, GrowsByItsStepUpToTheLimit) {
    SortedStringList list(2, 10);
    EXPECT_EQ(list.Capacity(), 2u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(list.Insert(std::to_string(i)));
    EXPECT_EQ(list.Capacity(), 12u);

    // A full step of 10 from here would pass the limit by 5, so the last growth has to be cut to
    // MaxEntries exactly.
    SortedStringList nearLimit(SortedStringList::MaxEntries - 5, 10);
    // Zero-padded so that each lands at the end: the test is about room, not about ordering.
    char name[8];
    for (std::size_t i = 0; i < SortedStringList::MaxEntries; ++i) {
        std::snprintf(name, sizeof name, "%05zu", i);
        ASSERT_TRUE(nearLimit.Insert(name));
    }
    EXPECT_EQ(nearLimit.Capacity(), SortedStringList::MaxEntries);
    EXPECT_FALSE(nearLimit.Insert("one too many"));
    EXPECT_EQ(nearLimit.size(), SortedStringList::MaxEntries);
}

TEST(SortedStringList, WithoutGrowthAFullListTakesNothingMore) {
    // A step of 0 fixes the capacity at 10.
    SortedStringList history(10, 0);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(history.Insert("text" + std::to_string(i)));
    EXPECT_FALSE(history.Insert("eleventh"));
    EXPECT_EQ(history.size(), 10u);
    EXPECT_FALSE(history.Contains("eleventh"));
}

TEST(SortedStringList, RemoveAtTakesOutOneEntry) {
    SortedStringList list(5);
    for (const char* s : {"c", "a", "b"}) list.Insert(s);
    // Positions follow sorted order, not insertion order: a, b, c, so 1 removes "b", and it can be
    // inserted again below.
    list.RemoveAt(1);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "c"}));
    list.RemoveAt(7);  // no such position: nothing happens
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(list.Insert("b"));
}

}  // namespace
}  // namespace lorikeet
