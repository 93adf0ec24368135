#pragma once

#include "base/Commands.h"
#include "base/ZoomLimits.h"

namespace lorikeet {

// The zoom of a guide window, in percent, moved in the steps a desktop's
// viewers use; any value between the steps moves to the next step on its side.

// Held within MinZoom..MaxZoom.
int HeldZoom(int percent);
// The next step larger or smaller, held at the ends.
int ZoomIn(int percent);
int ZoomOut(int percent);

// The zoom a zoom command (ZoomIn, ZoomOut, ZoomReset) leads to from
// `percent`; any other command leaves it.
int ZoomAfter(CommandId command, int percent);

// A wheel turned with Ctrl held: every full notch (120 eighths of a degree,
// as the platform counts) is a step; a touchpad's smaller deltas add up.
class WheelZoom {
public:
    static constexpr int Notch = 120;
    // The zoom after `delta` (positive away from the user: larger).
    int Turn(int percent, int delta);

private:
    int pending_ = 0;
};

}  // namespace lorikeet
