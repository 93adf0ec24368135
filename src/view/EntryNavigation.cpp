// The selection and navigation half of EntryView.
#include <algorithm>

#include "guide/GuideFile.h"
#include "view/EntryView.h"

namespace lorikeet {

// While a layout is pending the whole entry counts, as LaidOutLines may not fit it yet. Otherwise
// the selection stops at the lines laid out: 40 of 100 gives 40.
int EntryView::LastSelectableLine() const {
    const int count = LineCount();
    return RelayoutRequest != NoRelayout ? count : std::min<int>(LaidOutLines, count);
}

void EntryView::Select(int line) { guide_.SelectedLine = static_cast<std::uint16_t>(line); }

// Moves the selection first, then picks the cheapest way to show it: nothing if it stayed, the two
// lines if both are wholly in view, else a full repaint and a scroll.
void EntryView::KeyCommand(std::uint8_t k) {
    const int old = guide_.SelectedLine;
    const int h = host_.GetClientSize().Height;
    const int last = LastSelectableLine();
    // A selection past the laid-out lines (left there by a move while a
    // layout was pending) moves as if it were on the last one that is drawn.
    const int s = (last >= 1 && old > last) ? last : old;
    switch (k) {
        case 1:
            if (last >= 1) Select(last);
            break;
        case 2:
            Select(s < last ? s + 1 : s);
            break;
        case 3:
            // A jump is six lines, cut off at the last: with 20 lines, both 14 and 15 go to 20.
            if (s + 5 < last) Select(s + 6);
            else if (last >= 1) Select(last);
            break;
        case 7:
            Select(1);
            break;
        case 8:
            Select(s > 1 ? s - 1 : s);
            break;
        case 9:
            Select(s > 6 ? s - 6 : 1);
            break;
        case 13:
            OpenSelectedLine();
            return;
        default:
            return;
    }
    const int now = guide_.SelectedLine;
    if (k > 9 || now == old) return;
    const int v = host_.ScrollPosition().Y;
    const auto inView = [&](int line) {
        const int top = Top(line), bottom = Top(line + 1);
        return top >= v && top <= v + h && bottom >= v && bottom <= v + h;
    };
    if (inView(old) && inView(now)) {
        RepaintSelectionChange(old, now);
        return;
    }
    host_.InvalidateAll();
    // From here until that layout is done, LastSelectableLine answers with the full line count.
    if (PaintingMode == Slow) RelayoutRequest = RelayoutInPlace;
    ScrollSelectionIntoView();
}

void EntryView::ScrollSelectionIntoView() {
    const int v = host_.ScrollPosition().Y;
    const int h = host_.GetClientSize().Height;
    const int s = guide_.SelectedLine;
    if (Top(s + 1) <= v + h && Top(s) >= v) return;
    const int end = Top(LineCount() + 1);
    int y = 0;
    if (s >= 3) y = Top(s - 1) + h < end ? Top(s - 1) : end - h;
    host_.ScrollTo(0, y);
}

bool EntryView::SelectLineAt(int x, int y) {
    if (RelayoutRequest != NoRelayout) return false;
    const ScrollPoint scroll = host_.ScrollPosition();
    const int cx = scroll.X + x, cy = scroll.Y + y;
    // Only laid-out lines have positions to hit.
    const int n = LastSelectableLine();
    // The search stops at n, so a click below the text picks the last line. An edge shared by two
    // lines belongs to the upper one.
    int i = 1;
    while (i < n && !(Top(i) <= cy && cy <= Top(i + 1))) ++i;
    if (n < 1 || cx < 1 || cx > ContentWidth) return false;
    RepaintSelectionChange(guide_.SelectedLine, i);
    Select(i);
    return true;
}

bool EntryView::OpenSelectedLine() {
    if (!guide_.IsPrepared()) return false;
    const std::int32_t target = guide_.Entry().LineTarget(guide_.SelectedLine);
    // A target of 0 or less means the line leads nowhere; the view is left as it was.
    if (target <= 0) return false;
    OpenEntry(target);
    return true;
}

void EntryView::OpenEntry(std::int32_t offset) {
    guide_.GoToEntry(offset);
    OpenAfterLoad();
}

// Shared last step of each move to another entry; it must follow the load, since the layout it
// asks for is of the entry now in guide_.
void EntryView::OpenAfterLoad() {
    RelayoutRequest = RelayoutToTop;
    host_.InvalidateAll();
}

bool EntryView::Previous() {
    // When there is nowhere to go, no layout or repaint is asked for; the three moves below keep
    // the same rule.
    if (!guide_.GoPrevious()) return false;
    OpenAfterLoad();
    return true;
}

bool EntryView::Next() {
    if (!guide_.GoNext()) return false;
    OpenAfterLoad();
    return true;
}

bool EntryView::Backward() {
    if (!guide_.GoBackward()) return false;
    OpenAfterLoad();
    return true;
}

bool EntryView::Forward() {
    if (!guide_.GoForward()) return false;
    OpenAfterLoad();
    return true;
}

}  // namespace lorikeet
