#pragma once

#include <cstdint>
#include <optional>

namespace lorikeet {

// The font a line's codes choose within a group (^B, ^U): one at a time.
enum class TextStyle : std::uint8_t { Normal = 0, Underline = 1, Bold = 2 };

// What a line's codes have switched on for the text that follows them.
struct RunStyle {
    TextStyle Style = TextStyle::Normal;
    // ^Axx: a DOS text attribute giving the run's colours (see DosPalette).
    std::optional<std::uint8_t> Attribute;
    // ^R: the run's colours swapped.
    bool Reverse = false;

    friend bool operator==(const RunStyle&, const RunStyle&) = default;
};

// What ^Axx means. With DOS colours off it toggles bold, as it did before
// colours were drawn, and ^R changes nothing.
enum class AttributeCodes : std::uint8_t { Colours, Bold };

}  // namespace lorikeet
