#pragma once

#include <array>
#include <cassert>

#include "fonts/FontEntry.h"

namespace lorikeet {

// The six fonts and colours of a guide window, numbered 1 to 6: 1 to 3 paint
// the lines (normal, underlined, bold runs), 4 to 6 the selected line.
struct FontSet {
    static constexpr int Size = 6;
    static constexpr int StandardBase = 1;
    static constexpr int SelectedBase = 4;

    std::array<FontEntry, Size> Entries{};

    // Slot 1 to 6. Any other number is a fault (asserted in debug builds) and
    // reaches a spare slot of its own, so that it never changes a real one.
    FontEntry& Slot(int k) {
        assert(InRange(k));
        return InRange(k) ? Entries[static_cast<std::size_t>(k - 1)] : spare_;
    }
    const FontEntry& Slot(int k) const {
        assert(InRange(k));
        return InRange(k) ? Entries[static_cast<std::size_t>(k - 1)] : spare_;
    }

    friend bool operator==(const FontSet& a, const FontSet& b) { return a.Entries == b.Entries; }

private:
    static constexpr bool InRange(int k) { return k >= 1 && k <= Size; }
    FontEntry spare_{};
};

// The built-in set: the default entry everywhere, slot 2 underlined, slot 3
// bold, slots 4 to 6 the same in blue. Creates no fonts.
void MakeDefaultFontSet(FontSet& set);

}  // namespace lorikeet
