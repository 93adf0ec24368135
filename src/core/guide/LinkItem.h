#pragma once

#include <cstdint>

#include "base/FixedString.h"

namespace lorikeet {

// Captions hold 40 bytes of text and the terminating zero.
inline constexpr int CaptionCapacity = 41;
using CaptionString = FixedString<CaptionCapacity>;

// One stored link; it leads somewhere only when Offset is greater than 0.
struct LinkItem {
    std::int32_t Offset = 0;
    CaptionString Caption;

    bool IsPresent() const { return Offset > 0; }
    void Clear() {
        Offset = 0;
        Caption.clear();
    }
};

}  // namespace lorikeet
