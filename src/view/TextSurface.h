#pragma once

#include <cstdint>
#include <string_view>

#include "fonts/FontEntry.h"

namespace lorikeet {

enum class BackgroundMode : std::uint8_t { Transparent = 1, Opaque = 2 };

// Where the lines are measured and drawn: the platform's device context,
// its origin already at minus the scroll position (content coordinates).
// Text is guide bytes; the surface turns them into characters through the
// code page of the selected font's lfCharSet.
class TextSurface {
public:
    virtual ~TextSurface() = default;
    virtual void SelectFont(const FontEntry& font) = 0;
    virtual void SetTextColor(COLORREF colour) = 0;
    // x, y is the top-left corner of the text.
    virtual void DrawText(std::int16_t x, std::int16_t y, std::string_view text) = 0;
    // The width of the text in the selected font (the low 16 bits).
    virtual std::uint16_t TextWidth(std::string_view text) = 0;
    // tmHeight of the selected font; before any selection, the surface's own font.
    virtual std::int16_t TextHeight() = 0;
    virtual BackgroundMode GetBkMode() = 0;
    virtual void SetBkMode(BackgroundMode mode) = 0;
};

}  // namespace lorikeet
