/*
 * Moves a zoom percentage along a fixed table of steps, from a command or from a wheel whose small
 * turns are summed until they make a notch.
 */
#include "view/ZoomSteps.h"

#include <algorithm>
#include <array>

namespace lorikeet {
namespace {

// Kept in ascending order: the binary searches below depend on it.
constexpr std::array Steps{50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};
static_assert(Steps.front() == MinZoom && Steps.back() == MaxZoom);

}  // namespace

int HeldZoom(int percent) { return std::clamp(percent, MinZoom, MaxZoom); }

int ZoomIn(int percent) {
    const auto next = std::upper_bound(Steps.begin(), Steps.end(), percent);
    return next == Steps.end() ? MaxZoom : *next;
}

int ZoomOut(int percent) {
    // The first step not below percent, so the one before it is smaller: 105 finds 110 and gives
    // 100, 100 finds itself and gives 90.
    const auto at = std::lower_bound(Steps.begin(), Steps.end(), percent);
    return at == Steps.begin() ? MinZoom : *(at - 1);
}

int ZoomAfter(CommandId command, int percent) {
    switch (command) {
        case Command::ZoomIn: return ZoomIn(percent);
        case Command::ZoomOut: return ZoomOut(percent);
        case Command::ZoomReset: return NormalZoom;
        default: return percent;
    }
}

int WheelZoom::Turn(int percent, int delta) {
    if (delta == 0) return HeldZoom(percent);
    // A turn the other way drops what was gathered.
    if ((delta > 0) != (pending_ > 0)) pending_ = 0;
    // Three turns of 50 make 150: one step in, and 30 stay for the next turn.
    pending_ += delta;
    while (pending_ >= Notch) {
        percent = ZoomIn(percent);
        pending_ -= Notch;
    }
    while (pending_ <= -Notch) {
        percent = ZoomOut(percent);
        pending_ += Notch;
    }
    return HeldZoom(percent);
}

}  // namespace lorikeet
