/*
 * Reads and writes the fixed-size face name of a font description, and builds the default entry on
 * top of them.
 */
#include "fonts/FontEntry.h"

namespace lorikeet {

std::string_view FaceName(const LOGFONT& font) {
    const std::string_view all(font.lfFaceName.data(), font.lfFaceName.size());
    return all.substr(0, all.find('\0'));
}

void SetFaceName(LOGFONT& font, std::string_view name) {
    font.lfFaceName.fill('\0');
    // One byte is kept back for the zero: a 40-byte name is cut to 31 bytes.
    const std::size_t n = name.size() < LOGFONT::FaceSize - 1 ? name.size() : LOGFONT::FaceSize - 1;
    for (std::size_t i = 0; i < n; ++i) font.lfFaceName[i] = name[i];
}

void MakeDefaultFontEntry(FontEntry& entry) {
    // Also resets the handle to 0 without releasing it, so a live font must be deleted first.
    entry = FontEntry{};
    entry.Font.lfHeight = 16;
    entry.Font.lfWeight = FW_NORMAL;
    entry.Font.lfOutPrecision = OUT_STROKE_PRECIS;
    entry.Font.lfClipPrecision = CLIP_STROKE_PRECIS;
    entry.Font.lfQuality = PROOF_QUALITY;
    entry.Font.lfPitchAndFamily = FIXED_PITCH;
    SetFaceName(entry.Font, "Courier New");
    entry.PointSize = 10;
    entry.Colour = 0;
}

}  // namespace lorikeet
