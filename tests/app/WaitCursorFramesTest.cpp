/*
 * These tests take the wait cursor's frames as bitmaps and check the picture they form: a disc
 * that drops from the top edge through frames 1 to 7. ExtentOf finds the box around a frame's
 * black pixels, and the falling test compares those boxes from frame to frame. The disc test
 * proves the shape on frame 1, then checks the other frames row by row as shifted copies of it.
 * The last test covers frame numbers and pixel positions outside the valid range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "resources/WaitCursorFrames.h"

namespace lorikeet {
namespace {

struct Extent {
    int top = WaitCursorSize, bottom = -1, left = WaitCursorSize, right = -1;
};

// Each limit starts beyond the opposite edge, so the first black pixel sets all four. A blank
// frame keeps bottom and right at -1.
Extent ExtentOf(const CursorRows& rows) {
    Extent e;
    for (int r = 0; r < WaitCursorSize; ++r) {
        for (int c = 0; c < WaitCursorSize; ++c) {
            if (!CursorPixel(rows, r, c)) continue;
            e.top = std::min(e.top, r);
            e.bottom = std::max(e.bottom, r);
            e.left = std::min(e.left, c);
            e.right = std::max(e.right, c);
        }
    }
    return e;
}

// The ball falls: from the top edge, lower in every frame, until the bottom
// edge cuts it off; it never moves sideways and never covers the hot spot.
TEST(WaitCursorFrames, TheBallFallsThroughTheSevenFrames) {
    // Starting at -1 lets frame 1, whose top is row 0, pass the strict comparison.
    int lastTop = -1;
    for (int k = 1; k <= 7; ++k) {
        const Extent e = ExtentOf(WaitCursorFrame(k));
        EXPECT_GT(e.top, lastTop) << k;
        lastTop = e.top;
        EXPECT_EQ(e.left, 7) << k;
        EXPECT_EQ(e.right, 24) << k;
        EXPECT_FALSE(CursorPixel(WaitCursorFrame(k), WaitCursorHotSpotY, WaitCursorHotSpotX));
        if (k < 7) {
            // Both ends are inclusive, so a difference of 17 means 18 rows, matching columns 7 to
            // 24.
            EXPECT_EQ(e.bottom - e.top, 17) << k;  // whole
        }
    }
    EXPECT_EQ(ExtentOf(WaitCursorFrame(1)).top, 0);
    const Extent last = ExtentOf(WaitCursorFrame(7));
    EXPECT_EQ(last.bottom, WaitCursorSize - 1);
    EXPECT_LT(last.bottom - last.top, 17);  // cut off by the edge
}

TEST(WaitCursorFrames, EveryFrameIsTheSameSolidRoundDisc) {
    const CursorRows first = WaitCursorFrame(1);
    int area = 0;
    for (int r = 0; r < 18; ++r) {
        const std::uint32_t bits = first[static_cast<std::size_t>(r)];
        ASSERT_NE(bits, 0u) << r;
        // One run of black per row, centred: no holes, mirror-symmetric.
        const std::uint32_t low = bits & (~bits + 1);
        // Adding the lowest set bit carries through an unbroken run and clears it: 0110 + 0010 =
        // 1000, which shares no bit with 0110. A gap leaves a bit over: 1010 + 0010 = 1100 still
        // shares 1000.
        EXPECT_EQ((bits + low) & bits, 0u) << r;
        for (int c = 0; c < WaitCursorSize; ++c) {
            EXPECT_EQ(CursorPixel(first, r, c), CursorPixel(first, r, 31 - c)) << r << "," << c;
        }
        EXPECT_EQ(bits, first[static_cast<std::size_t>(17 - r)]) << r;
        area += std::popcount(bits);
    }
    // Round, not square: close to pi * 9 * 9.
    EXPECT_GT(area, 240);
    // Pi * 81 is about 254, while a filled 18 by 18 square would have 324 pixels.
    EXPECT_LT(area, 270);
    EXPECT_EQ(std::popcount(first[9]), 18);
    EXPECT_LT(std::popcount(first[0]), 10);

    for (int k = 2; k <= 7; ++k) {
        const CursorRows rows = WaitCursorFrame(k);
        const int top = WaitCursorDiscTop[static_cast<std::size_t>(k - 1)];
        for (int r = 0; r < WaitCursorSize; ++r) {
            const int d = r - top;
            // Row r shows disc row r - top. With a top of 20, rows 20 to 31 would show disc rows 0
            // to 11, and the rest of the disc would be lost below the edge.
            const std::uint32_t want = (d >= 0 && d < 18) ? first[static_cast<std::size_t>(d)] : 0u;
            EXPECT_EQ(rows[static_cast<std::size_t>(r)], want) << k << "," << r;
        }
    }
}

TEST(WaitCursorFrames, OtherFrameNumbersAreBlank) {
    for (int k : {0, 8, -1, 1000}) EXPECT_EQ(WaitCursorFrame(k), CursorRows{}) << k;
    const CursorRows rows = WaitCursorFrame(1);
    EXPECT_FALSE(CursorPixel(rows, -1, 10));
    EXPECT_FALSE(CursorPixel(rows, 5, 32));
}

}  // namespace
}  // namespace lorikeet
