#include "view/EntryView.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "fonts/DosPalette.h"
#include "fonts/FontSet.h"
#include "guide/GuideFile.h"
#include "view/BoxDrawing.h"
#include "view/LineDecoder.h"

namespace lorikeet {
namespace {

// Drawing coordinates are 16-bit: positions stop at the largest one instead of wrapping.
constexpr int MaxCoordinate = 32767;

int Saturate(int v) { return std::clamp(v, -MaxCoordinate, MaxCoordinate); }
double Saturate(double v) { return std::clamp(v, -double(MaxCoordinate), double(MaxCoordinate)); }
int Round(double v) { return static_cast<int>(std::lround(v)); }
std::int16_t Coordinate(int v) { return static_cast<std::int16_t>(Saturate(v)); }

void Fill(TextSurface& surface, const CellRect& r, COLORREF colour) {
    surface.FillRect(Coordinate(r.Left), Coordinate(r.Top), Coordinate(r.Width), Coordinate(r.Height), colour);
}

void DrawBoxCharacter(TextSurface& surface, const BoxShape& shape, const CellRect& cell, int stroke, COLORREF ink,
                      COLORREF paper) {
    if (shape.Kind == BoxKind::Light || shape.Kind == BoxKind::Medium || shape.Kind == BoxKind::Dark) {
        Fill(surface, cell, ShadeColour(shape.Kind, ink, paper));
        return;
    }
    BoxRects rects;
    const int n = BoxCharacterRects(shape, cell, stroke, rects);
    for (int k = 0; k < n; ++k) Fill(surface, rects[static_cast<std::size_t>(k)], ink);
}

}  // namespace

int EntryView::LineCount() const {
    return guide_.IsPrepared() ? std::min<int>(guide_.LineCount, EntryBuffer::MaxLines) : 0;
}

int EntryView::Top(int line) const { return guide_.IsPrepared() ? guide_.Entry().LineTop(line) : 0; }

void EntryView::DrawRun(TextSurface& surface, const FontEntry& font, std::string_view text, const RunStyle& style,
                        bool selected, double x, double width, int top, int cellHeight) {
    COLORREF ink = font.Colour;
    std::optional<COLORREF> paper;
    // The selected line keeps the current-text colours, so that the selection stays visible.
    if (!selected) {
        if (style.Attribute) {
            ink = DosForeground(*style.Attribute);
            paper = DosBackground(*style.Attribute);
        }
        if (style.Reverse) {
            const COLORREF back = paper ? *paper : surface.GetBkColor();
            paper = ink;
            ink = back;
        }
    }
    const int left = Round(x);
    // The whole cell, the gap to the next line included: coloured rows meet like a DOS screen's.
    if (paper) Fill(surface, {left, top, Round(x + width) - left, cellHeight}, *paper);
    surface.SetTextColor(ink);
    const CodePage page = CodePageForCharSet(font.Font.lfCharSet);
    if (!HasBoxCharacter(page, text)) {
        surface.DrawText(Coordinate(left), Coordinate(top), text);
        return;
    }
    const int stroke = BoxStroke(surface.TextHeight(), font.Font.lfWeight >= 600);
    const COLORREF under = paper ? *paper : surface.GetBkColor();
    double at = x;
    std::size_t start = 0;
    for (std::size_t k = 0; k <= text.size(); ++k) {
        const BoxShape* shape = k < text.size() ? &BoxShapeOf(page, static_cast<std::uint8_t>(text[k])) : nullptr;
        if (shape && shape->Kind == BoxKind::None) continue;
        if (k > start) {
            const std::string_view piece = text.substr(start, k - start);
            surface.DrawText(Coordinate(Round(at)), Coordinate(top), piece);
            at += surface.TextWidth(piece);
        }
        if (!shape) break;
        const double advance = surface.TextWidth(text.substr(k, 1));
        const int cellLeft = Round(at);
        DrawBoxCharacter(surface, *shape, {cellLeft, top, Round(at + advance) - cellLeft, cellHeight}, stroke, ink, under);
        at += advance;
        start = k + 1;
    }
}

void EntryView::DrawHitBand(TextSurface& surface, const FontEntry& font, std::string_view run, std::size_t character,
                            double x, double width, int top, int cellHeight) {
    // Each byte of a run is one character of the line's text.
    const std::size_t from = std::max(highlight_->Start, character);
    const std::size_t to = std::min(highlight_->End, character + run.size());
    if (from >= to) return;
    const auto at = [&](std::size_t k) {
        if (k == 0) return x;
        if (k == run.size()) return x + width;
        return x + surface.TextWidth(run.substr(0, k));
    };
    const int left = Round(at(from - character));
    const int right = Round(at(to - character));
    Fill(surface, {left, top, right - left, cellHeight}, HighlightColour(font.Colour, surface.GetBkColor()));
}

int EntryView::PutLine(TextSurface& surface, int i, int top, int cellHeight, bool draw, int& height) {
    const bool selected = i == guide_.SelectedLine;
    const int base = selected ? FontSet::SelectedBase : FontSet::StandardBase;
    const std::string_view line = guide_.Entry().LineText(i).view();
    const std::uint8_t length = DecodedLength(line);
    const AttributeCodes codes = DosColours ? AttributeCodes::Colours : AttributeCodes::Bold;
    const bool band = draw && selected && highlight_ && highlight_->Line == i && highlight_->Start < highlight_->End;
    double x = LeftMargin;
    RunStyle style;  // every line starts plain, whatever the one above left open
    std::uint8_t position = 1;
    std::size_t character = 0;  // of the line's text, where the run starts
    while (position < length) {
        const std::string_view run = NextRun(line, position, style, codes);
        if (!run.empty()) {
            const FontEntry& font = fonts_.Slot(base + static_cast<int>(style.Style));
            surface.SelectFont(font);
            const double measured = surface.TextWidth(run);
            const double width = measured > 0 ? measured : 0;
            if (band) DrawHitBand(surface, font, run, character, x, width, top, cellHeight);
            if (draw) DrawRun(surface, font, run, style, selected, x, width, top, cellHeight);
            x = Saturate(x + width);
            character += run.size();
        }
        // Steps without a run count too: they measure the font selected last.
        if (!draw) height = std::max<int>(height, surface.TextHeight());
    }
    return Round(x);
}

void EntryView::LayOutLines(TextSurface& surface) {
    if (!guide_.IsPrepared()) return;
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
        entry.LineTop(i) = static_cast<std::int16_t>(y);
        const std::uint8_t length = DecodedLength(entry.LineText(i).view());
        if (length > 1) {
            lineHeight = 0;
        } else if (i == 1) {
            // An author's leading blank line is a line of the standard text.
            surface.SelectFont(fonts_.Slot(FontSet::StandardBase));
            lineHeight = surface.TextHeight();
        }
        ContentWidth = std::max(ContentWidth, PutLine(surface, i, y, 0, false, lineHeight));
        y += lineHeight + LineGap;
    }
    ContentHeight = y;
    entry.LineTop(count + 1) = static_cast<std::int16_t>(std::min(y, MaxCoordinate));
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
    if (revealAfterLayout_) {
        revealAfterLayout_ = false;
        ScrollSelectionIntoView();
    }
}

void EntryView::DrawLines(TextSurface& surface, const Rect& paint) {
    if (!guide_.IsPrepared()) return;
    const int v = host_.ScrollPosition().Y;
    const int top = paint.Top + v;
    const int bottom = paint.Bottom + v;
    const int laidOut = std::min<int>(LaidOutLines, LineCount());
    for (int i = 1; i <= laidOut; ++i) {
        const int lineTop = Top(i), lineBottom = Top(i + 1);
        const bool meets = (lineTop >= top && lineTop <= bottom) || (lineBottom >= top && lineBottom <= bottom) ||
                           (lineTop <= top && lineBottom >= top);
        if (!meets) continue;
        int unused = 0;
        PutLine(surface, i, lineTop, lineBottom - lineTop, true, unused);
    }
}

void EntryView::PaintEntry(TextSurface& surface, const Rect& paint) {
    if (!guide_.IsPrepared()) return;
    const BackgroundMode saved = surface.GetBkMode();
    surface.SetBkMode(BackgroundMode::Transparent);
    bool draw = true;
    if (RelayoutRequest != NoRelayout) {
        LayOutLines(surface);
        // The waiting paint draws with the new layout.
        draw = !host_.IsPaintWaiting();
    }
    if (revealHitColumns_) {
        revealHitColumns_ = false;
        // A scroll sideways brings its own paint.
        if (RevealHitColumns(surface)) draw = false;
    }
    if (draw) DrawLines(surface, paint);
    surface.SetBkMode(saved);
}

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

void EntryView::OnResize(int width, int height) {
    host_.SetScrollRanges(ContentWidth - width + LeftMargin, ContentHeight - height);
}

}  // namespace lorikeet
