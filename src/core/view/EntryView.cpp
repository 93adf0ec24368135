/*
 * Keeps the shown entry's layout in step with its settings and paints from it. Setters store the
 * new state and invalidate; the layout waits for PaintEntry, which has a surface to measure on.
 * There a pending request, or inputs that differ from the kept ones, sends control through
 * LayOutLines, which also settles the scroll place, and then DrawLines draws. Until that paint the
 * tops are stale, so PointAt gives nothing while a request is pending.
 */
#include "view/EntryView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "fonts/FontSet.h"
#include "guide/GuideFile.h"

namespace lorikeet {

int EntryView::LineCount() const {
    return guide_.IsPrepared() ? std::min<int>(guide_.LineCount, EntryBuffer::MaxLines) : 0;
}

// PaintEntry compares this with the inputs the layout was made from, so a setting that affects the
// layout has to be part of it to be noticed there.
LayoutInputs EntryView::CurrentInputs() const {
    const AttributeCodes codes = dosColours_ ? AttributeCodes::Colours : AttributeCodes::Bold;
    if (!screen_) return {fonts_, codes, zoom_, std::nullopt};
    return {ColouredFonts(fonts_, *screen_, scheme_), codes, zoom_, screen_->Mark};
}

void EntryView::SetScreenColours(const ScreenColours& colours, ColourScheme scheme) {
    // Before the first call `screen_` is empty and equals no colours, so that call always goes
    // through. No layout is requested: the next paint finds any changed inputs itself.
    if (screen_ == colours && scheme_ == scheme) return;
    screen_ = colours;
    scheme_ = scheme;
    host_.InvalidateAll();
}

void EntryView::SetHoverLine(int line) {
    if (line == hover_) return;
    if (hover_ >= 1) host_.Invalidate(LineStrip(hover_));
    hover_ = line;
    if (hover_ >= 1) host_.Invalidate(LineStrip(hover_));
}

Rect EntryView::LineStrip(int line) const {
    const ScrollPoint at = host_.ScrollPosition();
    // Marked, the selection reaches across the window; unmarked, across the text.
    const int right = screen_ ? std::max(ContentWidth(), host_.GetClientSize().Width + at.X) : ContentWidth();
    return {0, Top(line) - at.Y, right, Top(line + 1) - at.Y};
}

void EntryView::RequestLayout(std::uint8_t request) {
    // A request from the top is not weakened to an in-place one, which would leave a newly loaded
    // entry at the old entry's scroll position.
    if (request == NoRelayout || relayoutRequest_ == RelayoutToTop) return;
    relayoutRequest_ = request;
}

void EntryView::SetDosColours(bool on) {
    if (on == dosColours_) return;
    dosColours_ = on;
    // Bold runs of ^A become plain ones and back: the widths change.
    RequestLayout(RelayoutInPlace);
    host_.InvalidateAll();
}

void EntryView::SetZoom(int percent) {
    percent = HeldZoom(percent);
    if (percent == zoom_) return;
    // Only the first of several changes before a paint is kept: from 100 to 150 to 200 the view
    // still stands where 100 put it, so the scale must be 2.
    if (!zoomedFrom_) zoomedFrom_ = zoom_;
    zoom_ = percent;
    RequestLayout(RelayoutInPlace);
    host_.InvalidateAll();
}

void EntryView::LayOutLines(TextSurface& surface) {
    if (!guide_.IsPrepared()) return;
    const std::uint8_t request = relayoutRequest_;
    // Cleared before the work, so a request made during the layout or its scrolling stays pending
    // instead of being wiped.
    relayoutRequest_ = NoRelayout;
    layout_.LayOut(surface, guide_.Entry(), LineCount(), guide_.SelectedLine, CurrentInputs());
    // Every layout uses this up, even one from the top; otherwise a later in-place layout would
    // scale the view by an old zoom change.
    const std::optional<int> zoomedFrom = std::exchange(zoomedFrom_, std::nullopt);
    if (request == RelayoutInPlace && zoomedFrom) {
        // The same rows stay at the top-left corner, larger or smaller.
        const ScrollPoint at = host_.ScrollPosition();
        const double scale = static_cast<double>(zoom_) / *zoomedFrom;
        const ClientSize client = host_.GetClientSize();
        // The ranges come first because the target may lie beyond the old ones: from 100 to 200
        // percent, row 300 moves to 600.
        host_.SetScrollRanges(ContentWidth() - client.Width + LeftMargin, ContentHeight() - client.Height);
        host_.ScrollTo(static_cast<int>(std::lround(at.X * scale)), static_cast<int>(std::lround(at.Y * scale)));
    }
    if (request == RelayoutToTop) {
        const ClientSize client = host_.GetClientSize();
        host_.ScrollTo(0, 0);
        host_.SetScrollRanges(ContentWidth() - client.Width, ContentHeight() - client.Height);
        // A kept place needs the ranges of the new layout to scroll within.
        if (placePending_) {
            placePending_ = false;
            if (pendingTop_) {
                host_.ScrollTo(0, *pendingTop_);
            } else {
                ScrollSelectionIntoView();
            }
        }
    }
    if (revealAfterLayout_) {
        revealAfterLayout_ = false;
        ScrollSelectionIntoView();
    }
}

void EntryView::DrawLines(TextSurface& surface, const Rect& paint) {
    if (!guide_.IsPrepared()) return;
    const int v = host_.ScrollPosition().Y;
    const double zoom = layout_.Inputs().Zoom / 100.0;
    // The rows to draw in the layout's own coordinates, every row the zoom touches.
    const int top = static_cast<int>(std::floor((paint.Top + v) / zoom));
    // Top rounds down and bottom up, so partly touched rows are drawn: at 150 percent, rows 100 to
    // 200 become 66 to 134.
    const int bottom = static_cast<int>(std::ceil((paint.Bottom + v) / zoom));
    const HitHighlight* hit = highlight_ ? &*highlight_ : nullptr;
    const int right = layout_.Unzoomed(host_.GetClientSize().Width + host_.ScrollPosition().X) + 1;
    const int hover = LeadsSomewhere(hover_) ? hover_ : 0;
    if (zoom != 1) surface.SetZoom(zoom);
    layout_.Draw(surface, top, bottom, guide_.SelectedLine, hit, {found_, mouseSelection_}, hover, right);
    if (zoom != 1) surface.SetZoom(1);
}

void EntryView::PaintEntry(TextSurface& surface, const Rect& paint) {
    if (!guide_.IsPrepared()) return;
    const BackgroundMode saved = surface.GetBkMode();
    surface.SetBkMode(BackgroundMode::Transparent);
    // A layout is kept until what it was made from changes.
    if (relayoutRequest_ == NoRelayout && !(layout_.Inputs() == CurrentInputs())) relayoutRequest_ = RelayoutInPlace;
    bool draw = true;
    if (relayoutRequest_ != NoRelayout) {
        LayOutLines(surface);
        // The waiting paint draws with the new layout.
        draw = !host_.IsPaintWaiting();
    }
    if (revealHitColumns_) {
        // Cleared whether or not a scroll follows, so each ShowHit gets one try. It runs after any
        // layout because the columns are measured on the new one.
        revealHitColumns_ = false;
        // A scroll sideways brings its own paint.
        if (RevealHitColumns(surface)) draw = false;
    }
    if (draw) DrawLines(surface, paint);
    surface.SetBkMode(saved);
}

void EntryView::RepaintSelectionChange(int oldLine, int newLine) {
    if (oldLine == newLine) return;
    // Quick always settles for the two strips. Medium does so only when both lines are equally
    // tall in the kept layout, 16 and 16 but not 16 and 20. Any other mode repaints everything.
    bool partial = true;
    if (paintingMode_ == Medium)
        partial = Top(oldLine + 1) - Top(oldLine) == Top(newLine + 1) - Top(newLine);
    else if (paintingMode_ != Quick)
        partial = false;
    if (!partial) {
        host_.InvalidateAll();
        RequestLayout(RelayoutInPlace);  // the new fonts may change the heights
        return;
    }
    // The old layout, although both lines change fonts.
    host_.Invalidate(LineStrip(oldLine));
    host_.Invalidate(LineStrip(newLine));
}

void EntryView::ClearHighlight() {
    if (!highlight_) return;
    highlight_.reset();
    host_.InvalidateAll();
}

void EntryView::SetFound(std::vector<HitHighlight> found) {
    if (found == found_) return;
    found_ = std::move(found);
    host_.InvalidateAll();
}

void EntryView::SetMouseSelection(std::optional<TextRange> range) {
    // An empty range is made none before the comparison, so a click without a drag repaints
    // nothing when nothing was selected.
    if (range && range->Empty()) range.reset();
    if (range == mouseSelection_) return;
    mouseSelection_ = range;
    host_.InvalidateAll();
}

std::optional<TextPoint> EntryView::PointAt(TextSurface& surface, int x, int y) {
    if (relayoutRequest_ != NoRelayout || !guide_.IsPrepared()) return std::nullopt;
    const int n = LastSelectableLine();
    if (n < 1) return std::nullopt;
    const ScrollPoint scroll = host_.ScrollPosition();
    const int cx = scroll.X + x, cy = scroll.Y + y;
    if (cy < Top(1)) return TextPoint{1, 0};
    // An x past the widest line puts the point after the last character of line n.
    if (cy >= Top(n + 1)) return layout_.PointAt(surface, n, ContentWidth() + 1, n == guide_.SelectedLine);
    int i = 1;
    while (i < n && cy >= Top(i + 1)) ++i;
    return layout_.PointAt(surface, i, cx, i == guide_.SelectedLine);
}

void EntryView::OnResize(int width, int height) {
    // Content 900 wide in a 600 window gives a range of 310, the margin included. The differences
    // are negative when the content is smaller than the window and are passed on as they are.
    host_.SetScrollRanges(ContentWidth() - width + LeftMargin, ContentHeight() - height);
}

}  // namespace lorikeet
