/*
 * Checks that a FindHistory lists its texts in byte order, once each, while age alone decides
 * which text is dropped when it is full.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/FindRecord.h"

namespace lorikeet {
namespace {

std::vector<std::string> Texts(const FindHistory& h) { return {h.begin(), h.end()}; }

// Uppercase sorts first because 'Z' is 0x5A and 'a' is 0x61.
TEST(FindHistory, ByteOrderWithoutDuplicates) {
    FindHistory h;
    for (const char* t : {"apple", "Zebra", "see also", "apple", "Zebra"}) h.Add(t);
    EXPECT_EQ(Texts(h), (std::vector<std::string>{"Zebra", "apple", "see also"}));
}

TEST(FindHistory, AnEleventhTextReplacesTheOneSearchedForLongestAgo) {
    FindHistory h;
    // Fills the ten places with "a" to "j". Adding "a" again makes "b" the oldest, so "k" pushes
    // out "b".
    for (char c = 'a'; c < 'a' + 10; ++c) h.Add(std::string(1, c));
    h.Add("a");  // searched again: now the newest
    h.Add("k");
    EXPECT_EQ(h.size(), FindHistory::Room);
    EXPECT_EQ(Texts(h), (std::vector<std::string>{"a", "c", "d", "e", "f", "g", "h", "i", "j", "k"}));
    h.Add("0");
    EXPECT_EQ(Texts(h).front(), "0");
    EXPECT_EQ(Texts(h)[1], "a");  // "c" went
    EXPECT_EQ(h.size(), FindHistory::Room);
    // The list never grows, however many texts come.
    for (int i = 0; i < 50; ++i) h.Add("t" + std::to_string(i));
    EXPECT_EQ(h.size(), FindHistory::Room);
    EXPECT_EQ(Texts(h).back(), "t49");
    EXPECT_EQ(Texts(h).front(), "t40");
}

}  // namespace
}  // namespace lorikeet
