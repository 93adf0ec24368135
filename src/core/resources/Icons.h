#pragma once

#include <span>
#include <string_view>

namespace lorikeet {

// An icon resource: its name and its picture as SVG text.
struct IconResource {
    std::string_view Name;
    std::string_view Svg;
};

inline constexpr int IconCount = 8;

// ICON1 to ICON8, in order: pictures of books and of the letters NG. The
// first is the program's window and desktop icon.
std::span<const IconResource> Icons();

// An icon by name, compared without regard to ASCII case; null if unknown.
const IconResource* FindIcon(std::string_view name);

}  // namespace lorikeet
