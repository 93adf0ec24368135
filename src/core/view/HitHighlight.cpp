#include "view/HitHighlight.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <limits>

namespace lorikeet {
namespace {

int Red(COLORREF c) { return static_cast<int>(c & 0xFF); }
int Green(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

double Channel(int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(COLORREF c) {
    return 0.2126 * Channel(Red(c)) + 0.7152 * Channel(Green(c)) + 0.0722 * Channel(Blue(c));
}

// How well one colour reads on another: 1 (alike) to 21 (black on white).
double Contrast(COLORREF a, COLORREF b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Whether two colours are told apart at a glance, by hue as much as by lightness.
int Distance(COLORREF a, COLORREF b) {
    const int r = Red(a) - Red(b), g = Green(a) - Green(b), l = Blue(a) - Blue(b);
    return static_cast<int>(std::lround(std::sqrt(double(r * r + g * g + l * l))));
}

// In order of preference: the light ones a find highlight usually is, then dark ones for light text.
constexpr std::array<COLORREF, 9> HitBands{
    RGB(0xFF, 0xFF, 0x55), RGB(0x55, 0xFF, 0xFF), RGB(0x55, 0xFF, 0x55), RGB(0xFF, 0xAA, 0x55), RGB(0xFF, 0x55, 0xFF),
    RGB(0x00, 0x00, 0xAA), RGB(0xAA, 0x00, 0x00), RGB(0x00, 0x55, 0x00), RGB(0x55, 0x55, 0x55),
};
// The find bar's other hits: told apart from the one it stands on.
constexpr std::array<COLORREF, 9> FoundBands{
    RGB(0xFF, 0xCC, 0x88), RGB(0xAA, 0xFF, 0xAA), RGB(0xFF, 0xAA, 0xFF), RGB(0x55, 0xFF, 0xFF), RGB(0xFF, 0xFF, 0x55),
    RGB(0xAA, 0x00, 0x00), RGB(0x00, 0x55, 0x00), RGB(0x00, 0x00, 0xAA), RGB(0x55, 0x55, 0x55),
};
// A mouse selection: the light blue desktops select text with.
constexpr std::array<COLORREF, 9> SelectionBands{
    RGB(0xAA, 0xCC, 0xFF), RGB(0xCC, 0xCC, 0xCC), RGB(0xAA, 0xFF, 0xAA), RGB(0xFF, 0xCC, 0x88), RGB(0x55, 0xFF, 0xFF),
    RGB(0x00, 0x55, 0xAA), RGB(0x55, 0x55, 0x55), RGB(0xAA, 0x00, 0x00), RGB(0x00, 0x55, 0x00),
};

constexpr double Readable = 3.0;
constexpr int Apart = 96;

}  // namespace

TextRange RangeBetween(TextPoint a, TextPoint b) { return b < a ? TextRange{b, a} : TextRange{a, b}; }

std::optional<std::pair<std::size_t, std::size_t>> RangeOnLine(const TextRange& range, int line) {
    if (range.Empty() || line < range.From.Line || line > range.To.Line) return std::nullopt;
    const std::size_t first = line == range.From.Line ? range.From.Char : 0;
    const std::size_t last = line == range.To.Line ? range.To.Char : std::numeric_limits<std::size_t>::max();
    if (first >= last) return std::nullopt;
    return std::pair{first, last};
}

COLORREF BandColour(BandKind kind, COLORREF ink, COLORREF paper) {
    const auto& Bands = kind == BandKind::Hit ? HitBands : kind == BandKind::Found ? FoundBands : SelectionBands;
    for (COLORREF band : Bands)
        if (Contrast(band, ink) >= Readable && Distance(band, paper) >= Apart) return band;
    // No colour does both: the text must read, so the best contrast with it among those the paper shows.
    COLORREF best = Bands[0];
    double bestContrast = 0;
    for (COLORREF band : Bands) {
        if (Distance(band, paper) < Apart / 2) continue;
        const double c = Contrast(band, ink);
        if (c > bestContrast) {
            best = band;
            bestContrast = c;
        }
    }
    return best;
}

}  // namespace lorikeet
