#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/FontSet.h"
#include "view/EntryViewHost.h"
#include "view/TextSurface.h"

namespace lorikeet::test {

// Fixed metrics: every character of a font is `width` pixels wide (a
// fraction of a pixel too, as real fonts are).
struct FakeMetrics {
    double width = 8;
    int height = 16;
};

struct DrawCall {
    std::string text;
    int x = 0;
    int y = 0;
    FontHandle font = 0;
    COLORREF colour = 0;
    friend bool operator==(const DrawCall&, const DrawCall&) = default;
};
void PrintTo(const DrawCall& d, std::ostream* os);

struct FillCall {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    COLORREF colour = 0;
    friend bool operator==(const FillCall&, const FillCall&) = default;
};
void PrintTo(const FillCall& f, std::ostream* os);

// A text surface with fixed metrics per font handle (0 is the surface's own
// font, selected until the first SelectFont); it records what is drawn.
class FakeSurface : public TextSurface {
public:
    static constexpr int MaxHandle = 15;

    FakeSurface();
    void SetMetrics(FontHandle handle, FakeMetrics m) { metrics_[Index(handle)] = m; }

    void SelectFont(const FontEntry& font) override;
    void SetTextColor(COLORREF colour) override { colour_ = colour; }
    void DrawText(std::int16_t x, std::int16_t y, std::string_view text) override;
    double TextWidth(std::string_view text) override;
    void FillRect(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, COLORREF colour) override;
    COLORREF GetBkColor() override { return paper; }
    std::int16_t TextHeight() override { return static_cast<std::int16_t>(metrics_[Index(selected_)].height); }
    void SetZoom(double factor) override { zoom = factor; }
    BackgroundMode GetBkMode() override { return mode_; }
    void SetBkMode(BackgroundMode mode) override { mode_ = mode; }

    // Off for benchmarks: drawing is then only counted.
    bool recording = true;
    std::vector<DrawCall> draws;
    std::vector<FillCall> fills;
    // For each fill, how many texts were drawn before it: what it lies behind.
    std::vector<std::size_t> drawsBeforeFill;
    COLORREF paper = 0xFFFFFF;
    int drawCount = 0;
    int fillCount = 0;
    int selectCount = 0;
    // The zoom now, and the one the last text was drawn at.
    double zoom = 1;
    double drawnAtZoom = 0;
    // Set when text was drawn without a transparent background.
    bool drewOpaque = false;

private:
    static std::size_t Index(FontHandle h) { return h <= MaxHandle ? h : 0; }
    std::array<FakeMetrics, MaxHandle + 1> metrics_{};
    FontHandle selected_ = 0;
    COLORREF colour_ = 0;
    BackgroundMode mode_ = BackgroundMode::Opaque;
};

// A window with a scroller that clamps as the platform's does.
class FakeHost : public EntryViewHost {
public:
    ClientSize client{400, 300};
    ScrollPoint position;
    ScrollPoint ranges;
    bool paintWaiting = false;
    std::vector<Rect> invalidated;
    int invalidatedAll = 0;
    int scrollCalls = 0;
    std::vector<std::string> messages;

    ClientSize GetClientSize() const override { return client; }
    ScrollPoint ScrollPosition() const override { return position; }
    void SetScrollRanges(int x, int y) override;
    void ScrollTo(int x, int y) override;
    void Invalidate(const Rect& rect) override { invalidated.push_back(rect); }
    void InvalidateAll() override { ++invalidatedAll; }
    bool IsPaintWaiting() const override { return paintWaiting; }
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }

    void ClearRecords() {
        invalidated.clear();
        invalidatedAll = 0;
        scrollCalls = 0;
        messages.clear();
    }
};

// Fonts 1 to 6 with handles 1 to 6 and colours 0x10 * k, so a drawn run tells its font.
FontSet NumberedFontSet();

}  // namespace lorikeet::test
