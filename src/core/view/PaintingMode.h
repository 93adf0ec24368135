#pragma once

#include <cstdint>

namespace lorikeet {

// How a guide window repaints when the selection moves: Quick repaints the
// two lines, Medium does so when their heights agree, Slow lays out anew.
inline constexpr std::uint8_t QuickPainting = 1;
inline constexpr std::uint8_t MediumPainting = 2;
inline constexpr std::uint8_t SlowPainting = 3;

}  // namespace lorikeet
