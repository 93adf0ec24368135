#pragma once

#include <cstdint>
#include <string_view>

#include "text/RunStyle.h"

namespace lorikeet {

// The byte that starts a code, and the byte whose next byte is a count of spaces.
inline constexpr unsigned char Caret = '^';
inline constexpr unsigned char SpaceRun = 0xFF;

// The longest line the decoder looks at: positions are 8-bit.
inline constexpr std::size_t MaxDecodedLine = 255;

// Decodes one piece of `line` (every stored byte, its closing zero counted)
// from `position` (1-based, the first byte not yet decoded) and returns the
// run text, possibly empty. Advances `position` and may change `style`.
// Callers call it while position < the line's length; the last byte is the
// line's terminator and is never decoded. A position never passes the length.
//
// The codes: ^B and ^U toggle bold and underline, ^N ends every style, ^R
// toggles reverse, ^Axx sets the DOS attribute xx (the same value again ends
// it), ^Cxx is the character xx, ^^ a caret, 0xFF n a run of n spaces. A
// caret that starts no code is text with the byte after it, as is ^A or ^C
// without two hex digits; a caret just before the terminator is nothing.
std::string_view NextRun(std::string_view line, std::uint8_t& position, RunStyle& style,
                         AttributeCodes codes = AttributeCodes::Colours);

// The stored line's length as the decoder sees it (cut to MaxDecodedLine).
inline std::uint8_t DecodedLength(std::string_view line) {
    return static_cast<std::uint8_t>(line.size() < MaxDecodedLine ? line.size() : MaxDecodedLine);
}

// Calls visit(text, style) for every non-empty run of `line` in order, with
// the style in force for it; every line starts with no style, attribute or
// reverse. This is what everything that shows, searches or exports guide
// text reads: the runs' text joined is the line's text, whatever `codes`.
template <typename Visit>
void ForEachRun(std::string_view line, Visit&& visit, AttributeCodes codes = AttributeCodes::Colours) {
    const std::uint8_t length = DecodedLength(line);
    RunStyle style;
    std::uint8_t position = 1;
    while (position < length) {
        const std::string_view run = NextRun(line, position, style, codes);
        if (!run.empty()) visit(run, static_cast<const RunStyle&>(style));
    }
}

}  // namespace lorikeet
