#pragma once

#include <array>

#include "fonts/FontEntry.h"

namespace lorikeet {

// The six fonts and colours of a guide window, numbered 1 to 6: 1 to 3 paint
// the lines (normal, underlined, bold runs), 4 to 6 the selected line.
struct FontSet {
    static constexpr int Size = 6;
    static constexpr int StandardBase = 1;
    static constexpr int SelectedBase = 4;

    std::array<FontEntry, Size> Entries{};

    // Slot 1 to 6; any other number reads slot 1.
    FontEntry& Slot(int k) { return Entries[Index(k)]; }
    const FontEntry& Slot(int k) const { return Entries[Index(k)]; }

    friend bool operator==(const FontSet&, const FontSet&) = default;

private:
    static std::size_t Index(int k) { return (k >= 1 && k <= Size) ? static_cast<std::size_t>(k - 1) : 0; }
};

// The built-in set: the default entry everywhere, slot 2 underlined, slot 3
// bold, slots 4 to 6 the same in blue. Creates no fonts.
void MakeDefaultFontSet(FontSet& set);

}  // namespace lorikeet
