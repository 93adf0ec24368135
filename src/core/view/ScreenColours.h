#pragma once

#include <cstdint>

#include "fonts/FontEntry.h"
#include "fonts/FontSet.h"

namespace lorikeet {

// The desktop's colours for text in a window, as its theme gives them.
struct DesktopPalette {
    COLORREF Text = RGB(0, 0, 0);
    COLORREF Base = RGB(0xFF, 0xFF, 0xFF);
    COLORREF Highlight = RGB(0x30, 0x8C, 0xC6);
    COLORREF HighlightedText = RGB(0xFF, 0xFF, 0xFF);
};

// How a guide window is coloured: by the desktop's theme, or as a DOS
// screen was, light grey on black.
enum class ColourScheme : std::uint8_t { Desktop, DosScreen };

// How the selected line is marked, whatever colours its runs have: a band
// behind it and a frame of two lines around it. The frame's two colours
// contrast, so on any colour one of them shows.
struct SelectionMark {
    COLORREF Band = 0;
    COLORREF Outer = 0;
    COLORREF Inner = 0;
    friend bool operator==(const SelectionMark&, const SelectionMark&) = default;
};

// The colours a guide window uses where neither its font file nor a DOS
// colour decides.
struct ScreenColours {
    COLORREF Paper = 0;  // the window's background
    COLORREF Text = 0;   // normal and underlined text
    COLORREF Bold = 0;
    COLORREF SelectedText = 0;  // on the band
    SelectionMark Mark;
    friend bool operator==(const ScreenColours&, const ScreenColours&) = default;
};

// The contrast two colours have, by the WCAG formula: 1 to 21.
double RelativeLuminance(COLORREF colour);
double ContrastRatio(COLORREF a, COLORREF b);
// What text needs on its background.
inline constexpr double ReadableContrast = 4.5;

ScreenColours ChooseScreenColours(const DesktopPalette& palette, ColourScheme scheme);

// The window's fonts as drawn: a set whose six colours are those of the
// built-in set decides none of them (no font file chose them), so they come
// from `colours`; the DOS screen decides them all, whatever the file says,
// since colours chosen for white paper vanish on black.
FontSet ColouredFonts(const FontSet& fonts, const ScreenColours& colours, ColourScheme scheme);

}  // namespace lorikeet
