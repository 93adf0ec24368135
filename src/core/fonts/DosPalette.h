#pragma once

#include <array>
#include <cstdint>

#include "fonts/FontEntry.h"

namespace lorikeet {

// The 16 colours of a DOS text screen, by their index in an attribute byte.
// One table serves the window, print, the terminal and the exporters.
inline constexpr std::array<COLORREF, 16> DosPalette{
    RGB(0x00, 0x00, 0x00), RGB(0x00, 0x00, 0xAA), RGB(0x00, 0xAA, 0x00), RGB(0x00, 0xAA, 0xAA),
    RGB(0xAA, 0x00, 0x00), RGB(0xAA, 0x00, 0xAA), RGB(0xAA, 0x55, 0x00), RGB(0xAA, 0xAA, 0xAA),
    RGB(0x55, 0x55, 0x55), RGB(0x55, 0x55, 0xFF), RGB(0x55, 0xFF, 0x55), RGB(0x55, 0xFF, 0xFF),
    RGB(0xFF, 0x55, 0x55), RGB(0xFF, 0x55, 0xFF), RGB(0xFF, 0xFF, 0x55), RGB(0xFF, 0xFF, 0xFF),
};

// An attribute's two colour indexes: the low digit is the text, the high one
// the background, whose top bit means bright (never blinking).
constexpr int ForegroundIndex(std::uint8_t attribute) { return attribute & 0x0F; }
constexpr int BackgroundIndex(std::uint8_t attribute) { return attribute >> 4; }
constexpr COLORREF DosForeground(std::uint8_t attribute) { return DosPalette[static_cast<std::size_t>(attribute & 0x0F)]; }
constexpr COLORREF DosBackground(std::uint8_t attribute) { return DosPalette[static_cast<std::size_t>(attribute >> 4)]; }

// The terminal's number for a palette index: ANSI orders red, green and blue
// the other way round, and the bright eight are a separate range
// (SGR 30 + n or 90 + n for text, 40 + n or 100 + n for the background).
constexpr int AnsiColour(int index) {
    constexpr std::array<int, 8> fromDos{0, 4, 2, 6, 1, 5, 3, 7};
    return fromDos[static_cast<std::size_t>(index & 7)];
}
constexpr bool IsBright(int index) { return (index & 8) != 0; }
constexpr int SgrForeground(int index) { return (IsBright(index) ? 90 : 30) + AnsiColour(index); }
constexpr int SgrBackground(int index) { return (IsBright(index) ? 100 : 40) + AnsiColour(index); }

}  // namespace lorikeet
