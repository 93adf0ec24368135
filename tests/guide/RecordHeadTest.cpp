/*
 * Checks the fixed head in front of each record: its byte layout, reading back what was written,
 * and the positions worked out from it. The bytes are written through BodyWriter, decoded,
 * compared with a literal layout and read again for long entries, short entries and menus.
 */
#include <gtest/gtest.h>

#include <vector>

#include "guide/RecordHead.h"

namespace lorikeet {
namespace {

// The written bytes are XORed with the key, while Read takes plain ones, so the key is applied a
// second time to undo it.
std::vector<std::uint8_t> Decoded(const RecordHead& head) {
    std::vector<std::uint8_t> out;
    BodyWriter w(out);
    head.Write(w);
    for (std::uint8_t& b : out) b ^= RecordLayout::XorKey;
    return out;
}

TEST(RecordHead, WritesAndReadsEveryKindAtItsPlaces) {
    // Numbers are stored low byte first: 0x1234 becomes 34 12, and -5 becomes FB FF FF FF.
    RecordHead longEntry{RecordKind::LongEntry, 0x1234, 7, 1, -5, 0x01020304};
    const std::vector<std::uint8_t> bytes = Decoded(longEntry);
    ASSERT_EQ(bytes.size(), RecordLayout::HeadSize);
    // Kind, rest length, count, flag, ten bytes not read, previous, next.
    const std::vector<std::uint8_t> expected = {1, 0, 0x34, 0x12, 7, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0,
                                                0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1};
    EXPECT_EQ(bytes, expected);

    for (const RecordHead& h : {longEntry, RecordHead{RecordKind::ShortEntry, 40, 3}, RecordHead{RecordKind::Menu, 9, 2}}) {
        RecordHead read;
        ASSERT_TRUE(RecordHead::Read(Decoded(h), read)) << h.Kind;
        EXPECT_EQ(read.Kind, h.Kind);
        EXPECT_EQ(read.RestLength, h.RestLength);
        EXPECT_EQ(read.Count, h.Count);
        EXPECT_EQ(read.SeeAlsoFlag, h.SeeAlsoFlag);
        EXPECT_EQ(read.Previous, h.Previous);
        EXPECT_EQ(read.Next, h.Next);
    }
    // Only a long head has neighbours: the same bytes in a short head are not read.
    std::vector<std::uint8_t> asShort = bytes;
    asShort[0] = RecordKind::ShortEntry;
    RecordHead read;
    ASSERT_TRUE(RecordHead::Read(asShort, read));
    EXPECT_EQ(read.Previous, 0);
    EXPECT_EQ(read.SeeAlsoFlag, 0);
    // In a short entry the lines follow 6 bytes for each counted item: 1000 + 26 + 42 = 1068. A
    // long entry's lines follow the head directly, at 1026.
    EXPECT_EQ(read.FirstLineAt(1000), 1000 + 26 + 6 * 7);
    EXPECT_EQ(longEntry.FirstLineAt(1000), 1000 + 26);
    // The rest length does not include the head itself.
    EXPECT_EQ(longEntry.End(1000), 1000 + 26 + 0x1234);

    // With 25 bytes the head is incomplete and must be refused.
    asShort.pop_back();
    EXPECT_FALSE(RecordHead::Read(asShort, read));
}

}  // namespace
}  // namespace lorikeet
