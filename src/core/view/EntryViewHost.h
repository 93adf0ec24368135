#pragma once

#include <string_view>

#include "view/ViewGeometry.h"

namespace lorikeet {

// What the entry view needs of its window: the client area, the scroller and
// the paint cycle.
class EntryViewHost {
public:
    virtual ~EntryViewHost() = default;
    virtual ClientSize GetClientSize() const = 0;
    virtual ScrollPoint ScrollPosition() const = 0;
    // Both ranges at once; the position is clamped to 0..range again (a negative range gives 0).
    virtual void SetScrollRanges(int x, int y) = 0;
    // Clamps to the ranges and repaints what is uncovered.
    virtual void ScrollTo(int x, int y) = 0;
    // Client coordinates; the background is erased before the repaint.
    virtual void Invalidate(const Rect& rect) = 0;
    virtual void InvalidateAll() = 0;
    // Whether another paint is already waiting for this window.
    virtual bool IsPaintWaiting() const = 0;
    // A short message that needs no answer (the frame's status bar shows it).
    virtual void ShowMessage(std::string_view text) = 0;
    // The selected line or the entry shown may have changed: a screen reader
    // is told of it. Called before the change is painted.
    virtual void SelectionMoved() {}
};

}  // namespace lorikeet
