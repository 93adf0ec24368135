/*
 * Turns the saved window fields into a plan for the frame, and a frame's placement back into those
 * fields. The field versions hold the rules; the settings versions only copy in and out around
 * them.
 */
#include "app/Placement.h"

#include <algorithm>
#include <limits>

namespace lorikeet {
namespace {

std::int16_t ToField(int coordinate) {
    using Limits = std::numeric_limits<std::int16_t>;
    // Clamped while still an int, so 40000 is stored as 32767; a bare cast would give -25536.
    return static_cast<std::int16_t>(std::clamp<int>(coordinate, Limits::min(), Limits::max()));
}

}  // namespace

PlacementPlan ApplyPlacement(const PlacementFields& fields) {
    PlacementPlan plan;
    if (fields.KeepAppSize != 1) return plan;
    plan.SetPlacement = true;
    // The frame is placed as a normal window even if it was maximised, so it has its normal
    // rectangle to return to; maximising is left to PostMaximise.
    plan.Placement.ShowCmd = ShowState::Normal;
    plan.Placement.MaxPosition = {fields.MxdX, fields.MxdY};
    plan.Placement.NormalPosition = {fields.Left, fields.Top, fields.Right, fields.Bottom};
    plan.PostMaximise = fields.AreWeMax != 0;
    return plan;
}

void CapturePlacement(const WindowPlacement& placement, PlacementFields& fields) {
    if (placement.ShowCmd == ShowState::Maximized) {
        fields.AreWeMax = 1;
        fields.MxdX = ToField(placement.MaxPosition.X);
        fields.MxdY = ToField(placement.MaxPosition.Y);
        return;
    }
    fields.AreWeMax = 0;
    fields.Left = ToField(placement.NormalPosition.Left);
    fields.Top = ToField(placement.NormalPosition.Top);
    fields.Right = ToField(placement.NormalPosition.Right);
    fields.Bottom = ToField(placement.NormalPosition.Bottom);
}

PlacementFields PlacementFieldsOf(const Settings& s) {
    return {s.KeepAppSize, s.AreWeMax, s.MxdX, s.MxdY, s.Left, s.Top, s.Right, s.Bottom};
}

PlacementPlan ApplyPlacement(const Settings& settings) { return ApplyPlacement(PlacementFieldsOf(settings)); }

void CapturePlacement(const WindowPlacement& placement, Settings& s) {
    // Starts from the saved values, because the capture fills only one half of the fields and all
    // of them but KeepAppSize are written back below.
    PlacementFields f = PlacementFieldsOf(s);
    CapturePlacement(placement, f);
    s.AreWeMax = f.AreWeMax;
    s.MxdX = f.MxdX;
    s.MxdY = f.MxdY;
    s.Left = f.Left;
    s.Top = f.Top;
    s.Right = f.Right;
    s.Bottom = f.Bottom;
}

}  // namespace lorikeet
