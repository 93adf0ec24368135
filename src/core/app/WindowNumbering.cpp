#include "app/WindowNumbering.h"

#include <cstddef>
#include <vector>

namespace lorikeet {

int LowestFreeWindowNumber(std::span<const int> numbersInUse) {
    // With k numbers in use one of 1..k+1 is free; larger ones do not matter.
    const std::size_t limit = numbersInUse.size() + 1;
    std::vector<bool> taken(limit + 1, false);
    for (int n : numbersInUse) {
        if (n >= 1 && static_cast<std::size_t>(n) <= limit) taken[static_cast<std::size_t>(n)] = true;
    }
    std::size_t n = 1;
    while (taken[n]) ++n;
    return n <= static_cast<std::size_t>(HighestWindowNumber) ? static_cast<int>(n) : 0;
}

}  // namespace lorikeet
