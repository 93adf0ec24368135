#pragma once

#include "base/FixedString.h"

namespace lorikeet {

// Paths are bytes, as the file system has them, and keep up to 255 of them:
// cutting a POSIX path shorter would make a guide in a deep folder impossible
// to open, or open another file.
inline constexpr int PathCapacity = 255;
using PathString = FixedString<PathCapacity>;

}  // namespace lorikeet
