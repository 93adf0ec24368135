/*
 * Measures and draws the lines of a guide entry in content coordinates, one run of a single font
 * at a time. PaintEntry drives the work: when a relayout is requested, LayOutLines stores the line
 * tops in the entry's buffer and sets the content size, and DrawLines then walks the lines again
 * from those tops. Both walks must split and advance alike, so both go through NextRun and PutRun.
 * RepaintSelectionChange only invalidates and at most sets the request, leaving the measuring to a
 * later paint.
 */
#include "view/EntryView.h"

#include <algorithm>

#include "fonts/FontSet.h"
#include "guide/GuideFile.h"
#include "view/LineDecoder.h"

namespace lorikeet {
namespace {

// Drawing coordinates are 16-bit: positions stop at the largest one instead of wrapping.
constexpr int MaxCoordinate = 32767;

// The range is symmetric, so -32768 is never a result: 40000 becomes 32767 and -40000 becomes
// -32767.
int Saturate(int v) { return std::clamp(v, -MaxCoordinate, MaxCoordinate); }

}  // namespace

int EntryView::LineCount() const {
    return guide_.IsPrepared() ? std::min<int>(guide_.LineCount, EntryBuffer::MaxLines) : 0;
}

// `line` may be one past the last laid-out line: that top is where the last line ends.
int EntryView::Top(int line) const { return guide_.IsPrepared() ? guide_.Entry().LineTop(line) : 0; }

// Returns the run's width whether or not it draws, so layout and drawing advance x by the same
// amounts. An empty run returns before the font is selected, which leaves the surface measuring
// with the previous font.
int EntryView::PutRun(TextSurface& surface, const TextRun& run, int x, int y, bool draw) {
    if (run.Text.empty()) return 0;
    const FontEntry& entry = fonts_.Slot(run.Font);
    surface.SelectFont(entry);
    surface.SetTextColor(entry.Colour);
    if (draw) surface.DrawText(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), run.Text);
    return surface.TextWidth(run.Text);
}

void EntryView::LayOutLines(TextSurface& surface) {
    if (!guide_.IsPrepared()) return;
    // The request is cleared at the start but kept here, since the end of the layout still has to
    // know which kind it was.
    const std::uint8_t request = RelayoutRequest;
    RelayoutRequest = NoRelayout;
    EntryBuffer& entry = guide_.Entry();
    const int count = LineCount();
    int y = 0;
    int lineHeight = 0;  // a line without text keeps the height of the one above
    ContentWidth = 0;
    ContentHeight = 0;
    LaidOutLines = static_cast<std::uint16_t>(count);
    for (int i = 1; i <= count; ++i) {
        if (y >= LayoutLimit) {
            if (LaidOutLines == count) LaidOutLines = static_cast<std::uint16_t>(i - 1);
            // Lines beyond the limit take no room at the end, so no later reader meets a stale top.
            entry.LineTop(i) = static_cast<std::int16_t>(std::min(y, MaxCoordinate));
            continue;
        }
        const int base = i == guide_.SelectedLine ? FontSet::SelectedBase : FontSet::StandardBase;
        const std::string_view line = entry.LineText(i).view();
        const std::uint8_t length = DecodedLength(line);
        entry.LineTop(i) = static_cast<std::int16_t>(y);
        // The length counts the closing zero, so 1 means a line without text. Any longer line
        // starts again from 0, or it could never be lower than the line above.
        if (length > 1) lineHeight = 0;
        int x = LeftMargin;
        TextStyle style = TextStyle::Normal;  // every line starts plain, whatever the one above left open
        std::uint8_t position = 1;
        while (position < length) {
            const std::string_view run = NextRun(line, position, style);
            // NextRun may have changed `style`, so the font is picked after that call. Layout and
            // drawing both rely on this order.
            x = Saturate(x + PutRun(surface, {run, base + static_cast<int>(style)}, x, y, false));
            // Steps without a run count too: they measure the font selected last.
            lineHeight = std::max<int>(lineHeight, surface.TextHeight());
        }
        ContentWidth = std::max(ContentWidth, x);
        y += lineHeight + LineGap;
    }
    ContentHeight = y;
    // One top more than there are lines, so Top(i + 1) gives the foot of the last line as well.
    entry.LineTop(count + 1) = static_cast<std::int16_t>(std::min(y, MaxCoordinate));
    // An in-place relayout leaves the scroller alone, so the reader keeps the position.
    if (request == RelayoutToTop) {
        const ClientSize client = host_.GetClientSize();
        host_.ScrollTo(0, 0);
        host_.SetScrollRanges(ContentWidth - client.Width, ContentHeight - client.Height);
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
}

// `paint` is in window coordinates and the line tops are in content coordinates, so the scroll
// position is added first: paint 0 to 50 at scroll 200 covers content 200 to 250.
void EntryView::DrawLines(TextSurface& surface, const Rect& paint) {
    if (!guide_.IsPrepared()) return;
    const int v = host_.ScrollPosition().Y;
    const int top = paint.Top + v;
    const int bottom = paint.Bottom + v;
    const EntryBuffer& entry = guide_.Entry();
    // LaidOutLines dates from the last layout while LineCount follows the guide as it is now; the
    // smaller one bounds the walk.
    const int laidOut = std::min<int>(LaidOutLines, LineCount());
    for (int i = 1; i <= laidOut; ++i) {
        const int lineTop = Top(i), lineBottom = Top(i + 1);
        // A line meets the paint area when its top or its foot lies inside, or when it spans the
        // area: a line from 90 to 120 meets 100 to 110 only by the last test.
        const bool meets = (lineTop >= top && lineTop <= bottom) || (lineBottom >= top && lineBottom <= bottom) ||
                           (lineTop <= top && lineBottom >= top);
        if (!meets) continue;
        const int base = i == guide_.SelectedLine ? FontSet::SelectedBase : FontSet::StandardBase;
        const std::string_view line = entry.LineText(i).view();
        const std::uint8_t length = DecodedLength(line);
        int x = LeftMargin;
        TextStyle style = TextStyle::Normal;
        std::uint8_t position = 1;
        while (position < length) {
            const std::string_view run = NextRun(line, position, style);
            x = Saturate(x + PutRun(surface, {run, base + static_cast<int>(style)}, x, lineTop, true));
        }
    }
}

void EntryView::PaintEntry(TextSurface& surface, const Rect& paint) {
    if (!guide_.IsPrepared()) return;
    const BackgroundMode saved = surface.GetBkMode();
    surface.SetBkMode(BackgroundMode::Transparent);
    bool draw = true;
    if (RelayoutRequest != NoRelayout) {
        // Measuring needs a surface, so a requested layout waits until a paint brings one.
        LayOutLines(surface);
        // The waiting paint draws with the new layout.
        draw = !host_.IsPaintWaiting();
    }
    if (draw) DrawLines(surface, paint);
    surface.SetBkMode(saved);
}

// Quick mode repaints just the two lines, Medium does so only when both have the same height, and
// other modes repaint everything and ask for a new layout.
void EntryView::RepaintSelectionChange(int oldLine, int newLine) {
    if (oldLine == newLine) return;
    bool partial = true;
    if (PaintingMode == Medium)
        partial = Top(oldLine + 1) - Top(oldLine) == Top(newLine + 1) - Top(newLine);
    else if (PaintingMode != Quick)
        partial = false;
    if (!partial) {
        host_.InvalidateAll();
        RelayoutRequest = RelayoutInPlace;  // the new fonts may change the heights
        return;
    }
    // The old layout, although both lines change fonts.
    const int v = host_.ScrollPosition().Y;
    host_.Invalidate({0, Top(oldLine) - v, ContentWidth, Top(oldLine + 1) - v});
    host_.Invalidate({0, Top(newLine) - v, ContentWidth, Top(newLine + 1) - v});
}

// Lines are not wrapped to the window, so a new size changes the scroll ranges but needs no
// layout.
void EntryView::OnResize(int width, int height) {
    host_.SetScrollRanges(ContentWidth - width + LeftMargin, ContentHeight - height);
}

}  // namespace lorikeet
