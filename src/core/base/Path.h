#pragma once

#include <string>
#include <string_view>

#include "base/FixedString.h"

namespace lorikeet {

// Paths are bytes, as the file system has them, and keep up to 255 of them:
// cutting a POSIX path shorter would make a guide in a deep folder impossible
// to open, or open another file.
inline constexpr int PathCapacity = 255;
using PathString = FixedString<PathCapacity>;

// A path as text to show: its UTF-8 as it is, every byte that is not part of
// a valid UTF-8 character as \xHH, so a name from an old archive is visible
// and never silently changed; control characters too (\xHH for C0 and DEL,
// \uHHHH for C1 and the line and paragraph separators), so that a name
// never drives a terminal and is always one line. Only what is shown
// changes; the path stays bytes.
std::string DisplayPath(std::string_view bytes);

// The last part of a path, after its last '/'; the path itself without one.
constexpr std::string_view FileNameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace lorikeet
