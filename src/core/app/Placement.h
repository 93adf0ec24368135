#pragma once

#include <cstdint>

#include "settings/Settings.h"

namespace lorikeet {

// Show states of a window placement.
namespace ShowState {
inline constexpr int Normal = 1;  // SW_SHOWNORMAL
inline constexpr int Minimized = 2;  // SW_SHOWMINIMIZED
inline constexpr int Maximized = 3;  // SW_SHOWMAXIMIZED
}  // namespace ShowState

struct PlacementPoint {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(const PlacementPoint&, const PlacementPoint&) = default;
};

struct PlacementRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend constexpr bool operator==(const PlacementRect&, const PlacementRect&) = default;
};

// The frame's placement as the platform reads and sets it, in screen
// coordinates.
struct WindowPlacement {
    int ShowCmd = ShowState::Normal;
    PlacementPoint MaxPosition;
    PlacementRect NormalPosition;
    friend constexpr bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The settings fields the placement is kept in.
struct PlacementFields {
    std::uint16_t KeepAppSize = 0;
    std::uint8_t AreWeMax = 0;
    std::int16_t MxdX = 0;
    std::int16_t MxdY = 0;
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Right = 0;
    std::int16_t Bottom = 0;
};

// What the frame does once its MDI client exists.
struct PlacementPlan {
    bool SetPlacement = false;  // false: keep the platform's default position and size
    WindowPlacement Placement;
    // Maximise through a posted system command, so that it happens once the
    // message loop runs, after the saved guides have been reopened.
    bool PostMaximise = false;
};

// With `KeepAppSize` 1 the saved placement is applied unchanged (even an
// empty rectangle) and a frame that was maximised is maximised again.
// Otherwise nothing is restored, a stale `AreWeMax` included.
PlacementPlan ApplyPlacement(const PlacementFields& fields);

// Takes the frame's placement into the fields. A maximised frame records its
// maximised position and keeps the saved normal rectangle; a normal or
// minimised one records its normal rectangle and keeps the maximised
// position. Coordinates beyond the 16-bit fields are held at their limits
// instead of wrapping to the far side of the screen.
void CapturePlacement(const WindowPlacement& placement, PlacementFields& fields);

// The same over the settings record, where the fields are kept.
PlacementFields PlacementFieldsOf(const Settings& settings);
PlacementPlan ApplyPlacement(const Settings& settings);
void CapturePlacement(const WindowPlacement& placement, Settings& settings);

}  // namespace lorikeet
