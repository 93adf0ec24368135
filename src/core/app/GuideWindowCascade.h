#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace lorikeet {

// A guide window's place in the frame's client area.
struct ChildPlace {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    friend constexpr bool operator==(const ChildPlace&, const ChildPlace&) = default;
};

// Where a new guide window that is not maximised opens: two thirds of the
// client area's width and height, a title bar's height down and right from
// the last new one (`previous`; none for the first), back at the top-left
// corner when it would no longer fit.
ChildPlace NextCascadePlace(int clientWidth, int clientHeight, int titleBarHeight,
                            const std::optional<ChildPlace>& previous);

// The Cascade command: `count` windows in the places new windows get, one
// after the other from the top-left corner, so each keeps the size of a new one.
std::vector<ChildPlace> CascadePlaces(std::size_t count, int clientWidth, int clientHeight, int titleBarHeight);

}  // namespace lorikeet
