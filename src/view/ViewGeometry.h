#pragma once

namespace lorikeet {

struct ClientSize {
    int Width = 0;
    int Height = 0;
};

// The scroller's position (or ranges), in pixels.
struct ScrollPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const ScrollPoint&, const ScrollPoint&) = default;
};

// Right and bottom are exclusive for invalidation, inclusive for the paint test.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace lorikeet
