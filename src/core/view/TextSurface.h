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
    // The exact width of the text in the selected font, fractions of a pixel
    // kept: a line's runs are placed by the sum of what comes before them,
    // rounded once, so columns of a fixed-pitch font line up in every line.
    virtual double TextWidth(std::string_view text) = 0;
    // A solid rectangle, x, y its top-left corner; nothing when empty.
    virtual void FillRect(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, COLORREF colour) = 0;
    // The colour of the paper the text is drawn on (the window's background).
    virtual COLORREF GetBkColor() = 0;
    // tmHeight of the selected font; before any selection, the surface's own font.
    virtual std::int16_t TextHeight() = 0;
    // From now on everything is drawn `factor` times larger than its
    // coordinates and sizes say, about the content's origin: 1 is as given.
    virtual void SetZoom(double factor) = 0;
    virtual BackgroundMode GetBkMode() = 0;
    virtual void SetBkMode(BackgroundMode mode) = 0;
};

}  // namespace lorikeet
