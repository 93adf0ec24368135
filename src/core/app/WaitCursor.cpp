/*
 * Turns ticks into pointer shapes through two counters, which run with or without a sink.
 */
#include "app/WaitCursor.h"

namespace lorikeet {

void WaitCursor::LoadWaitCursor() {
    if (loaded_) return;
    loaded_ = true;
    if (!sink_) return;
    for (int k = 1; k <= FrameCount; ++k) sink_->LoadFrame(k);
}

void WaitCursor::FreeWaitCursor() {
    if (!loaded_) return;
    loaded_ = false;
    if (!sink_) return;
    for (int k = 1; k <= FrameCount; ++k) sink_->FreeFrame(k);
}

void WaitCursor::TickWaitCursor(bool active) {
    if (!active) {
        if (sink_) sink_->SetPointer(ArrowShape);
        AnimStep = 0;
        Divider = 10;
        return;
    }
    ++Divider;
    // Divider starts at 12, so the first active tick shows frame 1; after an inactive tick it is
    // 10, and the third does.
    if (Divider <= 12) return;
    Divider = 0;
    ++AnimStep;
    if (AnimStep >= 1 && AnimStep <= 7) {
        if (sink_) sink_->SetPointer(AnimStep);
    } else if (AnimStep >= 8 && AnimStep <= 12) {
        // Runs the frames backwards: step 8 shows 6, step 12 shows 2.
        if (sink_) sink_->SetPointer(14 - AnimStep);
    } else {
        // Step 13 holds the last image once more; any stray value restarts the cycle.
        AnimStep = 0;
    }
}

}  // namespace lorikeet
