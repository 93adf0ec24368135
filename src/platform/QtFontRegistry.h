#pragma once

#include <QFont>

#include <unordered_map>

#include "fonts/FontEntry.h"
#include "fonts/FontFactory.h"

namespace lorikeet {

// The QFont a font description asks for: family from the face name (fontconfig
// substitutes), pixel size from lfHeight (positive: cell height, negative:
// character height), weight, italic, underline, strike-out, fixed pitch as a hint.
QFont QFontFromLogFont(const LOGFONT& font);

// The platform's fonts by handle: non-zero 16-bit ids, reused once freed.
class QtFontRegistry final : public FontFactory {
public:
    FontHandle Create(const LOGFONT& font) override { return Add(font); }
    void Delete(FontHandle handle) override { Remove(handle); }

    // 0 when all ids are in use.
    FontHandle Add(const LOGFONT& font);
    void Remove(FontHandle handle);
    // The font of a handle, or null.
    const QFont* Find(FontHandle handle) const;
    std::size_t Count() const { return fonts_.size(); }

private:
    std::unordered_map<FontHandle, QFont> fonts_;
    FontHandle next_ = 1;
};

}  // namespace lorikeet
