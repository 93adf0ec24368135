/*
 * Stands in for a drawing surface and a scrolling host. Calls are counted and, while recording is
 * on, kept with their positions and colours for tests to compare.
 */
#include "FakeSurface.h"

#include <algorithm>

namespace lorikeet::test {

void PrintTo(const DrawCall& d, std::ostream* os) {
    *os << '"' << d.text << "\" at " << d.x << ',' << d.y << " font " << d.font << " colour " << d.colour;
}

// Without the closing std::dec, numbers printed later to the same stream would come out in hex.
void PrintTo(const FillCall& f, std::ostream* os) {
    *os << f.width << 'x' << f.height << " at " << f.x << ',' << f.y << " colour " << std::hex << f.colour << std::dec;
}

FakeSurface::FakeSurface() { metrics_.fill(FakeMetrics{}); }

void FakeSurface::SelectFont(const FontEntry& font) {
    selected_ = font.Handle;
    ++selectCount;
}

void FakeSurface::DrawText(std::int16_t x, std::int16_t y, std::string_view text) {
    ++drawCount;
    drawnAtZoom = zoom;
    if (mode_ != BackgroundMode::Transparent) drewOpaque = true;
    if (recording) draws.push_back({std::string(text), x, y, selected_, colour_});
}

double FakeSurface::TextWidth(std::string_view text) {
    return static_cast<double>(text.size()) * metrics_[Index(selected_)].width;
}

void FakeSurface::FillRect(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, COLORREF colour) {
    ++fillCount;
    if (!recording) return;
    fills.push_back({x, y, width, height, colour});
    // Ties the two separate lists together: a fill was made after this many recorded draws.
    drawsBeforeFill.push_back(draws.size());
}

void FakeHost::SetScrollRanges(int x, int y) {
    // Set first, because ScrollTo clamps the old position against the new ranges.
    ranges = {x, y};
    ScrollTo(position.X, position.Y);
    --scrollCalls;  // clamping is not a scroll the view asked for
}

void FakeHost::ScrollTo(int x, int y) {
    ++scrollCalls;
    // A negative range counts as 0, since std::clamp needs its lower bound not above the upper.
    position.X = std::clamp(x, 0, std::max(ranges.X, 0));
    position.Y = std::clamp(y, 0, std::max(ranges.Y, 0));
}

// Handle and colour both tell the slot: slot 3 has handle 3 and colour 0x30.
FontSet NumberedFontSet() {
    FontSet set;
    for (int k = 1; k <= FontSet::Size; ++k) {
        set.Slot(k).Handle = static_cast<FontHandle>(k);
        set.Slot(k).Colour = static_cast<COLORREF>(0x10 * k);
    }
    return set;
}

}  // namespace lorikeet::test
