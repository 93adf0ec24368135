#pragma once

#include <array>
#include <cstdint>

namespace lorikeet {

// The seven pictures of the animated wait pointer: 32 by 32 monochrome, hot
// spot at the top-left pixel, a solid black disc on a transparent ground that
// drops towards the bottom edge from frame 1 to frame 7.
inline constexpr int WaitCursorSize = 32;
inline constexpr int WaitCursorHotSpotX = 0;
inline constexpr int WaitCursorHotSpotY = 0;
// The disc spans these columns; its top edge lies at the row given per frame.
inline constexpr int WaitCursorDiscLeft = 7;
inline constexpr int WaitCursorDiscRight = 24;
inline constexpr std::array<int, 7> WaitCursorDiscTop{0, 2, 5, 8, 11, 14, 17};

// One bit per pixel, row by row from the top. In a row the most significant
// bit is column 0, as in a monochrome bitmap. A set bit is a black, opaque
// pixel; a clear bit is transparent, so the same rows serve as picture and
// as mask.
using CursorRows = std::array<std::uint32_t, WaitCursorSize>;

// Frame `frame` (1 to 7); any other number gives a fully transparent picture.
CursorRows WaitCursorFrame(int frame);

inline bool CursorPixel(const CursorRows& rows, int row, int column) {
    if (row < 0 || row >= WaitCursorSize || column < 0 || column >= WaitCursorSize) return false;
    return (rows[static_cast<std::size_t>(row)] >> (WaitCursorSize - 1 - column)) & 1u;
}

}  // namespace lorikeet
