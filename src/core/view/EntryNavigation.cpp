// The selection and navigation half of EntryView.
#include <algorithm>
#include <cmath>

#include "base/Commands.h"
#include "base/Translate.h"
#include "fonts/FontSet.h"
#include "guide/GuideFile.h"
#include "view/EntryView.h"
#include "view/TextSurface.h"

namespace lorikeet {

int EntryView::LastSelectableLine() const {
    const int count = LineCount();
    return relayoutRequest_ != NoRelayout ? count : std::min<int>(LaidOutLines(), count);
}

void EntryView::Select(int line) {
    if (line != guide_.SelectedLine) highlight_.reset();
    guide_.SelectedLine = static_cast<std::uint16_t>(line);
    host_.SelectionMoved();
}

bool EntryView::InView(int line) const {
    const int v = host_.ScrollPosition().Y;
    const int h = host_.GetClientSize().Height;
    const int top = Top(line), bottom = Top(line + 1);
    return top >= v && top <= v + h && bottom >= v && bottom <= v + h;
}

std::int32_t EntryView::EntryShown() const { return guide_.IsPrepared() ? guide_.History().Current() : 0; }

bool EntryView::ShowHit(std::int32_t entry, const HitHighlight& hit) {
    if (!guide_.IsPrepared()) return false;
    if (entry != EntryShown() && OpenEntry(entry) != Follow::Loaded) return false;
    // The guide may have changed since it was searched.
    if (hit.Line < 1 || hit.Line > LineCount()) return false;
    const int old = guide_.SelectedLine;
    Select(hit.Line);
    highlight_ = hit;
    revealHitColumns_ = true;
    if (relayoutRequest_ != NoRelayout) {
        // The tops are stale until the layout: it scrolls.
        revealAfterLayout_ = true;
        host_.InvalidateAll();
        return true;
    }
    if (old == hit.Line && InView(old)) {
        // The same line with another hit.
        const int v = host_.ScrollPosition().Y;
        host_.Invalidate({0, Top(old) - v, ContentWidth(), Top(old + 1) - v});
    } else {
        ShowSelectionMove(old, hit.Line);
    }
    return true;
}

bool EntryView::RevealHitColumns(TextSurface& surface) {
    if (!highlight_ || highlight_->Line != guide_.SelectedLine) return false;
    const std::optional<std::pair<int, int>> columns = layout_.HitColumns(surface, guide_.SelectedLine, *highlight_);
    if (!columns) return false;
    const auto [left, right] = *columns;
    const ScrollPoint scroll = host_.ScrollPosition();
    const int width = host_.GetClientSize().Width;
    int to = scroll.X;
    // The hit's end in view, its start before it when both do not fit.
    if (right > to + width) to = right - width + LeftMargin;
    if (left < to) to = std::max(0, left - LeftMargin);
    if (to == scroll.X) return false;
    host_.ScrollTo(to, scroll.Y);
    return host_.ScrollPosition().X != scroll.X;
}

void EntryView::ShowSelectionMove(int old, int now) {
    if (InView(old) && InView(now)) {
        RepaintSelectionChange(old, now);
        return;
    }
    host_.InvalidateAll();
    if (paintingMode_ == Slow) RequestLayout(RelayoutInPlace);
    ScrollSelectionIntoView();
}

namespace {
// The classic step, whatever the window's height.
constexpr int SixLines = 6;
}  // namespace

int EntryView::PageStep() const {
    if (sixLinePages_ || relayoutRequest_ != NoRelayout) return SixLines;
    int shown = 0;
    for (int line = 1; line <= LastSelectableLine(); ++line)
        if (InView(line)) ++shown;
    // The line kept in view from the page before tells the reader where they are.
    return std::max(1, shown - 1);
}

void EntryView::KeyCommand(std::uint8_t k) {
    const int old = guide_.SelectedLine;
    const int last = LastSelectableLine();
    // A selection past the laid-out lines (left there by a move while a
    // layout was pending) moves as if it were on the last one that is drawn.
    const int s = (last >= 1 && old > last) ? last : old;
    const int page = k == Command::PageDown || k == Command::PageUp ? PageStep() : 0;
    switch (k) {
        case Command::End:
            if (last >= 1) Select(last);
            break;
        case Command::Down:
            Select(s < last ? s + 1 : s);
            break;
        case Command::PageDown:
            if (s + page <= last) Select(s + page);
            else if (last >= 1) Select(last);
            break;
        case Command::Home:
            Select(1);
            break;
        case Command::Up:
            Select(s > 1 ? s - 1 : s);
            break;
        case Command::PageUp:
            Select(s > page ? s - page : 1);
            break;
        case Command::Enter:
            OpenSelectedLine();
            return;
        default:
            return;
    }
    const int now = guide_.SelectedLine;
    // Only the keys that move the selection (End to Page Up) repaint and scroll.
    if (k > Command::PageUp || now == old) return;
    ShowSelectionMove(old, now);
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

int EntryView::LineAt(int x, int y) const {
    if (relayoutRequest_ != NoRelayout || !guide_.IsPrepared()) return 0;
    const ScrollPoint scroll = host_.ScrollPosition();
    const int cx = scroll.X + x, cy = scroll.Y + y;
    // Only laid-out lines have positions to hit.
    const int n = LastSelectableLine();
    int i = 1;
    while (i < n && !(Top(i) <= cy && cy <= Top(i + 1))) ++i;
    if (n < 1 || cx < 1 || cx > ContentWidth()) return 0;
    return i;
}

bool EntryView::LeadsSomewhere(int line) const {
    return guide_.IsPrepared() && line >= 1 && line <= LineCount() && guide_.Entry().LineTarget(line) > 0;
}

bool EntryView::SelectLineAt(int x, int y) {
    const int i = LineAt(x, y);
    if (i == 0) return false;
    RepaintSelectionChange(guide_.SelectedLine, i);
    Select(i);
    return true;
}

bool LeadsToEntry(const GuideFile& guide, int line) {
    return guide.IsPrepared() && line >= 1 && line <= guide.LineCount && guide.Entry().LineTarget(line) > 0;
}

Follow EntryView::OpenSelectedLine() {
    if (!LeadsToEntry(guide_, guide_.SelectedLine)) return Follow::NoLink;
    return OpenEntry(guide_.Entry().LineTarget(guide_.SelectedLine));
}

void EntryView::RememberPlace() {
    guide_.History().RememberPlace({guide_.SelectedLine, host_.ScrollPosition().Y});
}

Follow EntryView::Opened(Follow result) {
    if (result == Follow::Loaded) OpenAfterLoad();
    if (result == Follow::Nowhere) host_.ShowMessage(Translated("View", NowhereText));
    return result;
}

Follow EntryView::OpenEntry(std::int32_t offset) {
    RememberPlace();
    return Opened(guide_.FollowLink(offset));
}

void EntryView::OpenAfterLoad() {
    highlight_.reset();
    hover_ = 0;  // the pointer's next move finds its line in the new entry
    // Marks and a mouse selection belong to the lines of the entry they were made in.
    found_.clear();
    mouseSelection_.reset();
    revealAfterLayout_ = false;
    // The lines are another entry's: no top of the old layout holds for them.
    layout_.Clear();
    relayoutRequest_ = RelayoutToTop;
    placePending_ = false;
    host_.InvalidateAll();
    host_.SelectionMoved();
}

void EntryView::SetPlace(std::uint16_t line, std::optional<std::int32_t> top) {
    Select(std::clamp<int>(line, 1, std::max(1, LineCount())));
    placePending_ = true;
    pendingTop_ = top;
}

void EntryView::ShowPlace(std::uint16_t line, std::optional<std::int32_t> top) {
    OpenAfterLoad();
    SetPlace(line, top);
}

Follow EntryView::OpenEntryAt(std::int32_t offset, std::uint16_t line) {
    const Follow result = OpenEntry(offset);
    if (result == Follow::Loaded) SetPlace(line, std::nullopt);
    return result;
}

Follow EntryView::Revisited(Follow result) {
    Opened(result);
    if (result == Follow::Loaded) {
        const EntryPlace place = guide_.History().CurrentPlace();
        SetPlace(place.Line, place.Top);
    }
    return result;
}

Follow EntryView::Previous() {
    RememberPlace();
    return Revisited(guide_.GoPrevious());
}

Follow EntryView::Next() {
    RememberPlace();
    return Revisited(guide_.GoNext());
}

Follow EntryView::Backward() {
    RememberPlace();
    return Opened(guide_.GoBackward());
}

Follow EntryView::Forward() {
    RememberPlace();
    return Opened(guide_.GoForward());
}

}  // namespace lorikeet
