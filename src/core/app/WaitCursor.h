#pragma once

#include <cstdint>

#include "guide/ReadTicker.h"

namespace lorikeet {

// Where the wait cursor's chosen pointer shape goes. The core decides which
// shape; the platform draws the frames and sets the pointer.
class PointerSink {
public:
    virtual ~PointerSink() = default;
    // Make frame `frame` (1 to 7).
    virtual void LoadFrame(int frame) = 0;
    // Release frame `frame` (1 to 7); the arrow belongs to the platform.
    virtual void FreeFrame(int frame) = 0;
    // Show shape `shape`: 1 to 7 are the animation frames, ArrowShape the arrow.
    virtual void SetPointer(int shape) = 0;
};

// The animated pointer shown while a guide's strings are read: a ball that
// falls and rises, one step every 13 strings.
class WaitCursor final : public ReadTicker {
public:
    static constexpr int FrameCount = 7;
    static constexpr int ArrowShape = 8;

    // `sink` may be null: the counters still run, nothing is shown.
    explicit WaitCursor(PointerSink* sink = nullptr) : sink_(sink) {}

    void LoadWaitCursor();
    void TickWaitCursor(bool active) override;
    void FreeWaitCursor();

    std::uint8_t AnimStep = 0;
    std::uint8_t Divider = 12;

private:
    PointerSink* sink_;
    bool loaded_ = false;
};

}  // namespace lorikeet
