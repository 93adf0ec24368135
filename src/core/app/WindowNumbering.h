#pragma once

#include <span>

namespace lorikeet {

// Guide window numbers are 16-bit and positive.
inline constexpr int HighestWindowNumber = 32767;

// The number for a new guide window: the lowest positive number that no open
// guide window carries, so a freed number is reused first. 0 when every
// number up to HighestWindowNumber is taken.
int LowestFreeWindowNumber(std::span<const int> numbersInUse);

}  // namespace lorikeet
