#include "resources/WaitCursorFrames.h"

namespace lorikeet {

CursorRows WaitCursorFrame(int frame) {
    CursorRows rows{};
    if (frame < 1 || frame > static_cast<int>(WaitCursorDiscTop.size())) return rows;
    const int top = WaitCursorDiscTop[static_cast<std::size_t>(frame - 1)];
    // A pixel is black when its centre lies inside the circle that fills the
    // 18-pixel square from (left, top). Doubled coordinates keep it exact.
    const int diameter = WaitCursorDiscRight - WaitCursorDiscLeft + 1;
    const int centreX2 = 2 * WaitCursorDiscLeft + diameter;
    const int centreY2 = 2 * top + diameter;
    const int radius2Squared = diameter * diameter;
    for (int row = 0; row < WaitCursorSize; ++row) {
        std::uint32_t bits = 0;
        for (int column = 0; column < WaitCursorSize; ++column) {
            const int dx = 2 * column + 1 - centreX2;
            const int dy = 2 * row + 1 - centreY2;
            if (dx * dx + dy * dy <= radius2Squared) bits |= 1u << (WaitCursorSize - 1 - column);
        }
        rows[static_cast<std::size_t>(row)] = bits;
    }
    return rows;
}

}  // namespace lorikeet
