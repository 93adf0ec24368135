#pragma once

#include <cstdint>
#include <string_view>

namespace lorikeet {

// The style a line's codes have switched on; it picks the font within a group.
enum class TextStyle : std::uint8_t { Normal = 0, Underline = 1, Bold = 2 };

// A piece of a line drawn with one font: the text never holds a zero byte.
// Text points into the line, or into static storage for spaces and code bytes.
struct TextRun {
    std::string_view Text;
    int Font = 1;  // FontSet entry 1 to 6: group base + style
};

}  // namespace lorikeet
