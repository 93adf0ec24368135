#pragma once

#include <cstdint>
#include <string_view>

#include "view/TextRun.h"

namespace lorikeet {

// The longest line the decoder looks at: positions are 8-bit.
inline constexpr std::size_t MaxDecodedLine = 255;

// Decodes one piece of `line` (every stored byte, its closing zero counted)
// from `position` (1-based, the first byte not yet decoded) and returns the
// run text, possibly empty. Advances `position` and may change `style`.
// Callers call it while position < the line's length; the last byte is the
// line's terminator and is never decoded. A position never passes the length.
std::string_view NextRun(std::string_view line, std::uint8_t& position, TextStyle& style);

// The stored line's length as the decoder sees it (cut to MaxDecodedLine).
inline std::uint8_t DecodedLength(std::string_view line) {
    return static_cast<std::uint8_t>(line.size() < MaxDecodedLine ? line.size() : MaxDecodedLine);
}

// Calls visit(text, style) for every non-empty run of `line`, the style
// starting as normal.
template <typename Visit>
void ForEachRun(std::string_view line, Visit&& visit) {
    const std::uint8_t length = DecodedLength(line);
    TextStyle style = TextStyle::Normal;
    std::uint8_t position = 1;
    while (position < length) {
        const std::string_view run = NextRun(line, position, style);
        if (!run.empty()) visit(run, style);
    }
}

}  // namespace lorikeet
