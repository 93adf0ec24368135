/*
 * Lets the loop give each entry its defaults first and only then sets single fields of slots 2 to
 * 6, leaving slot 1 plain.
 */
#include "fonts/FontSet.h"

namespace lorikeet {

void MakeDefaultFontSet(FontSet& set) {
    for (FontEntry& e : set.Entries) MakeDefaultFontEntry(e);
    constexpr COLORREF blue = RGB(0, 0, 255);
    set.Slot(2).Font.lfUnderline = 1;
    set.Slot(3).Font.lfWeight = FW_BOLD;
    set.Slot(4).Colour = blue;
    set.Slot(5).Colour = blue;
    set.Slot(5).Font.lfUnderline = 1;
    set.Slot(6).Colour = blue;
    set.Slot(6).Font.lfWeight = FW_BOLD;
}

}  // namespace lorikeet
