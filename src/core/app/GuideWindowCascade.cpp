/*
 * Places new guide windows in a staircase, each worked out from the one before. CascadePlaces
 * repeats the single step from an empty start.
 */
#include "app/GuideWindowCascade.h"

#include <algorithm>

namespace lorikeet {

ChildPlace NextCascadePlace(int clientWidth, int clientHeight, int titleBarHeight,
                            const std::optional<ChildPlace>& previous) {
    ChildPlace place;
    place.Width = std::max(0, clientWidth) * 2 / 3;
    place.Height = std::max(0, clientHeight) * 2 / 3;
    if (!previous) return place;
    const int step = std::max(0, titleBarHeight);
    place.X = previous->X + step;
    place.Y = previous->Y + step;
    // Both coordinates go back together. In 900 by 600 with a 30-high title bar, windows are 600
    // by 400: the seventh is at 180,180, and the eighth would reach 610 down, so it starts at 0,0.
    if (place.X + place.Width > clientWidth || place.Y + place.Height > clientHeight) place.X = place.Y = 0;
    return place;
}

std::vector<ChildPlace> CascadePlaces(std::size_t count, int clientWidth, int clientHeight, int titleBarHeight) {
    std::vector<ChildPlace> places;
    std::optional<ChildPlace> last;
    for (std::size_t i = 0; i < count; ++i) {
        last = NextCascadePlace(clientWidth, clientHeight, titleBarHeight, last);
        places.push_back(*last);
    }
    return places;
}

}  // namespace lorikeet
