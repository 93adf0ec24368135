#pragma once

#include <array>
#include <cassert>

#include "guide/LinkItem.h"

namespace lorikeet {

// Slot 0 is the menu itself (its record's position and its title); slots 1 to
// 20 are the items in file order.
struct GuideMenu {
    static constexpr int MaxItems = 20;

    std::array<LinkItem, MaxItems + 1> Slots{};

    // Callers pass 0 to 20. Any other number is a fault (asserted in debug
    // builds): it reads as an empty slot and writes into a spare one, never
    // into the menu's own title.
    const LinkItem& Slot(int i) const {
        static const LinkItem none{};
        assert(InRange(i));
        return InRange(i) ? Slots[static_cast<std::size_t>(i)] : none;
    }
    LinkItem& Slot(int i) {
        assert(InRange(i));
        if (InRange(i)) return Slots[static_cast<std::size_t>(i)];
        spare_.Clear();
        return spare_;
    }

    // A menu or an item is present when its caption is not empty.
    bool IsPresent() const { return !Slots[0].Caption.empty(); }
    bool HasItem(int i) const { return i >= 1 && i <= MaxItems && !Slot(i).Caption.empty(); }
    // The number of items present (captions are filled from item 1 on).
    int ItemCount() const {
        int n = 0;
        while (n < MaxItems && HasItem(n + 1)) ++n;
        return n;
    }

    void Clear() {
        for (LinkItem& slot : Slots) slot.Clear();
    }

private:
    static bool InRange(int i) { return i >= 0 && i <= MaxItems; }
    LinkItem spare_{};
};

}  // namespace lorikeet
