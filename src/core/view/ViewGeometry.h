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

// A rectangle as the window system gives it: right and bottom are one past the area.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace lorikeet
