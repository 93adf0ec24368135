#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lorikeet {

// A font description as the font files store it.
struct LOGFONT {
    static constexpr int FaceSize = 32;

    std::int16_t lfHeight = 0;
    std::int16_t lfWidth = 0;
    std::int16_t lfEscapement = 0;
    std::int16_t lfOrientation = 0;
    std::int16_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    std::array<char, FaceSize> lfFaceName{};  // at most 31 characters and a zero

    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

// Red in the lowest byte, then green, then blue.
using COLORREF = std::uint32_t;
constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

// A platform font handle: a non-zero 16-bit id from the font registry, 0 for none.
using FontHandle = std::uint16_t;

struct FontEntry {
    FontHandle Handle = 0;
    LOGFONT Font;
    std::int16_t PointSize = 0;
    COLORREF Colour = 0;

    friend bool operator==(const FontEntry&, const FontEntry&) = default;
};

// The face name: the bytes before the first zero, all 32 when there is none.
std::string_view FaceName(const LOGFONT& font);
// Stores at most 31 bytes, so that a zero always follows; the rest is zero-filled.
void SetFaceName(LOGFONT& font, std::string_view name);

inline constexpr std::int16_t FW_NORMAL = 400;
inline constexpr std::int16_t FW_BOLD = 700;
inline constexpr std::uint8_t OUT_STROKE_PRECIS = 3;
inline constexpr std::uint8_t CLIP_STROKE_PRECIS = 2;
inline constexpr std::uint8_t PROOF_QUALITY = 2;
inline constexpr std::uint8_t FIXED_PITCH = 1;

// Courier New, 16 pixels high, normal weight, 10 points, black; every other field 0, the handle too.
void MakeDefaultFontEntry(FontEntry& entry);

}  // namespace lorikeet
