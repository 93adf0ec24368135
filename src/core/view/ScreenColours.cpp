/*
 * Chooses a guide window's colours and applies them to its fonts. ChooseScreenColours takes either
 * fixed DOS palette entries or the desktop's colours, and adjusts the latter until text reaches
 * ReadableContrast on what lies behind it. ColouredFonts then writes the result into a copy of the
 * font set, unless the desktop scheme meets fonts with colours of their own. The contrast tests
 * all rest on RelativeLuminance.
 */
#include "view/ScreenColours.h"

#include <algorithm>
#include <cmath>

#include "fonts/DosPalette.h"

namespace lorikeet {
namespace {

// Undoes the sRGB gamma, giving linear light from 0 to 1, which the luminance weights need.
double Channel(std::uint32_t byte) {
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// With a share of 0.35, a channel of 255 over 48 gives 165.75 + 16.8, rounded to 183.
COLORREF Mix(COLORREF a, COLORREF b, double share) {
    // `share` of b over a, channel by channel.
    const auto channel = [&](int shift) {
        const double x = ((a >> shift) & 0xFF) * (1 - share) + ((b >> shift) & 0xFF) * share;
        return static_cast<COLORREF>(std::clamp<long>(std::lround(x), 0, 255)) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

// `wanted` when it reads on `paper`, else black or white, whichever reads better.
COLORREF Readable(COLORREF wanted, COLORREF paper) {
    if (ContrastRatio(wanted, paper) >= ReadableContrast) return wanted;
    const COLORREF black = RGB(0, 0, 0), white = RGB(0xFF, 0xFF, 0xFF);
    // The better of the two reaches at least about 4.58 on any paper, so the result meets
    // ReadableContrast.
    return ContrastRatio(black, paper) >= ContrastRatio(white, paper) ? black : white;
}

// The highlight mixed into the paper, as much of it as the text still reads on.
COLORREF Band(COLORREF paper, COLORREF highlight, COLORREF text) {
    // Starts at 35% highlight and gives up 5 points at a time. The bare paper is the fallback, so
    // the text must already read on it.
    for (double share = 0.35; share > 0; share -= 0.05) {
        const COLORREF band = Mix(paper, highlight, share);
        if (ContrastRatio(text, band) >= ReadableContrast) return band;
    }
    return paper;
}

}  // namespace

double RelativeLuminance(COLORREF c) {
    return 0.2126 * Channel(c & 0xFF) + 0.7152 * Channel((c >> 8) & 0xFF) + 0.0722 * Channel((c >> 16) & 0xFF);
}

double ContrastRatio(COLORREF a, COLORREF b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ScreenColours ChooseScreenColours(const DesktopPalette& palette, ColourScheme scheme) {
    ScreenColours c;
    if (scheme == ColourScheme::DosScreen) {
        c.Paper = DosPalette[0];
        c.Text = DosPalette[7];
        c.Bold = DosPalette[15];
        c.SelectedText = DosPalette[15];
        // The selection bar of a DOS screen: blue, framed in cyan and black.
        c.Mark = {DosPalette[1], DosPalette[11], DosPalette[0]};
        return c;
    }
    c.Paper = palette.Base;
    // The order matters: the text is fitted to the paper, the band to that text, and the selected
    // text to the band.
    c.Text = Readable(palette.Text, c.Paper);
    c.Bold = c.Text;
    c.Mark.Band = Band(c.Paper, palette.Highlight, c.Text);
    c.SelectedText = Readable(c.Text, c.Mark.Band);
    c.Mark.Outer = palette.Highlight;
    // With the default palette, white on the highlight has a contrast of only about 3.7, and Base
    // is white too, so the inner line becomes black.
    c.Mark.Inner = ContrastRatio(palette.HighlightedText, palette.Highlight) >= ReadableContrast
                       ? palette.HighlightedText
                       : Readable(palette.Base, palette.Highlight);
    return c;
}

FontSet ColouredFonts(const FontSet& fonts, const ScreenColours& colours, ColourScheme scheme) {
    FontSet builtIn;
    MakeDefaultFontSet(builtIn);
    bool chosen = false;
    // One slot that differs from the built-in set marks the whole set as chosen, and the desktop
    // scheme then leaves even its unchanged slots alone.
    for (int k = 1; k <= FontSet::Size; ++k) chosen = chosen || fonts.Slot(k).Colour != builtIn.Slot(k).Colour;
    FontSet drawn = fonts;
    if (chosen && scheme == ColourScheme::Desktop) return drawn;
    drawn.Slot(1).Colour = colours.Text;
    drawn.Slot(2).Colour = colours.Text;
    drawn.Slot(3).Colour = colours.Bold;
    for (int k = FontSet::SelectedBase; k <= FontSet::Size; ++k) drawn.Slot(k).Colour = colours.SelectedText;
    return drawn;
}

}  // namespace lorikeet
