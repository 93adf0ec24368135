#pragma once

#include "fonts/FontEntry.h"
#include "fonts/FontSet.h"

namespace lorikeet {

// Makes and releases the platform's fonts. A handle is a non-zero id; 0
// means no font could be made.
class FontFactory {
public:
    virtual ~FontFactory() = default;
    virtual FontHandle Create(const LOGFONT& font) = 0;
    virtual void Delete(FontHandle handle) = 0;
};

// Sets the handle to a font made from the description.
void CreateFont(FontFactory& factory, FontEntry& entry);
// Releases the font; the handle field keeps its old value.
void DeleteFont(FontFactory& factory, const FontEntry& entry);
// The same for slots 1 to 6, in that order.
void CreateFonts(FontFactory& factory, FontSet& set);
void DeleteFonts(FontFactory& factory, const FontSet& set);

}  // namespace lorikeet
