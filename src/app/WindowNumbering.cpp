#include "app/WindowNumbering.h"

#include <algorithm>

namespace lorikeet {

int LowestFreeWindowNumber(std::span<const int> numbersInUse) {
    // Among k numbers in use one of 1..k+1 is free, so the search is short.
    for (int n = 1; n <= HighestWindowNumber; ++n) {
        if (std::find(numbersInUse.begin(), numbersInUse.end(), n) == numbersInUse.end()) return n;
    }
    return 0;
}

}  // namespace lorikeet
