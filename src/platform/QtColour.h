#pragma once

#include <QColor>

#include "fonts/FontEntry.h"

namespace lorikeet {

// A COLORREF holds red in its low byte, then green, then blue.
inline QColor ToQColor(COLORREF c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

inline COLORREF ToColorRef(const QColor& c) {
    const QColor rgb = c.toRgb();
    return RGB(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
               static_cast<std::uint8_t>(rgb.blue()));
}

}  // namespace lorikeet
