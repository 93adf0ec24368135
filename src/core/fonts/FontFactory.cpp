/*
 * Applies a font factory to one entry or a whole set.
 */
#include "fonts/FontFactory.h"

namespace lorikeet {

// Overwrites the old handle without releasing it; call DeleteFont first when replacing a font.
void CreateFont(FontFactory& factory, FontEntry& entry) { entry.Handle = factory.Create(entry.Font); }

void DeleteFont(FontFactory& factory, const FontEntry& entry) {
    // Create may have returned 0, which names no font.
    if (entry.Handle != 0) factory.Delete(entry.Handle);
}

void CreateFonts(FontFactory& factory, FontSet& set) {
    for (int k = 1; k <= FontSet::Size; ++k) CreateFont(factory, set.Slot(k));
}

void DeleteFonts(FontFactory& factory, const FontSet& set) {
    for (int k = 1; k <= FontSet::Size; ++k) DeleteFont(factory, set.Slot(k));
}

}  // namespace lorikeet
