#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Translate.h"
#include "guide/GuideFile.h"
#include "view/EntryLayout.h"
#include "view/EntryViewHost.h"
#include "view/HitHighlight.h"
#include "view/PaintingMode.h"
#include "view/ScreenColours.h"
#include "text/RunStyle.h"
#include "view/TextSurface.h"
#include "view/ViewGeometry.h"
#include "view/ZoomSteps.h"

namespace lorikeet {

struct FontSet;

// The entry on display in a guide window: its layout, its painting and the
// selection and navigation rules, over the window's guide file and fonts.
//
// Lines the 30000-pixel limit leaves out (after LaidOutLines) get their top
// at the end of the content, so every top up to LineCount + 1 is fresh after
// a layout; keys and clicks never select them.
// Said when a link leads to no entry.
inline constexpr std::string_view NowhereText = LK_TEXT("View", "This link leads nowhere.");

// Whether line `line` (from 1) of the entry in `guide`'s buffer is a link:
// following it loads another entry (or says it leads nowhere).
bool LeadsToEntry(const GuideFile& guide, int line);

class EntryView {
public:
    static constexpr int LeftMargin = EntryLayout::LeftMargin;
    static constexpr int LineGap = EntryLayout::LineGap;
    static constexpr int LayoutLimit = EntryLayout::LayoutLimit;
    static constexpr std::uint8_t Quick = QuickPainting, Medium = MediumPainting, Slow = SlowPainting;
    static constexpr std::uint8_t NoRelayout = 0, RelayoutToTop = 1, RelayoutInPlace = 2;

    EntryView(GuideFile& guide, const FontSet& fonts, EntryViewHost& host)
        : guide_(guide), fonts_(fonts), host_(host) {}

    // Painting. `paint` is the rectangle to repaint, in client coordinates.
    // Lays the entry out first when a layout is pending or its fonts, DOS
    // colours or zoom have changed since; otherwise only draws the kept one.
    void PaintEntry(TextSurface& surface, const Rect& paint);
    // Called with the old and the new line before SelectedLine changes.
    void RepaintSelectionChange(int oldLine, int newLine);
    // The window's client area has the new size.
    void OnResize(int width, int height);

    // Selection and navigation.
    void KeyCommand(std::uint8_t k);
    void ScrollSelectionIntoView();
    // A left click at client point x, y; false when the click goes to the
    // platform's default handling (drag scrolling).
    bool SelectLineAt(int x, int y);
    // Each loads an entry and opens it, or finds none (see Opened).
    Follow OpenSelectedLine();
    Follow Previous();
    Follow Next();
    Follow Backward();
    Follow Forward();
    Follow OpenEntry(std::int32_t offset);
    // After any load: lay out anew from the top-left corner, repaint everything.
    void OpenAfterLoad();
    // What a move to another entry came to: a loaded entry is opened; a link
    // that leads nowhere leaves the entry shown and says so. Returns `result`.
    Follow Opened(Follow result);
    // Keeps the selected line and the view's top with the entry shown, for
    // Previous and Next to come back to; called before any move.
    void RememberPlace();
    // Selects `line` (held within the entry) and lays the entry out anew as
    // after a load, then scrolls to `top`, or without one scrolls the selected
    // line into view. Previous and Next land on the place kept with the entry
    // this way.
    void ShowPlace(std::uint16_t line, std::optional<std::int32_t> top = std::nullopt);
    // OpenEntry at line `line`.
    Follow OpenEntryAt(std::int32_t offset, std::uint16_t line);

    // A search's hit: opens `entry` when another is shown (as following a
    // link does: the place is remembered, the visit recorded), selects the
    // hit's line, highlights its characters until the selection moves and
    // scrolls the line into view (after the layout when one is pending).
    // False when the entry cannot be shown or has no such line (the guide
    // changed since it was searched): the selection is not moved then.
    bool ShowHit(std::int32_t entry, const HitHighlight& hit);
    // The hit shown on the selected line, if any.
    const std::optional<HitHighlight>& Highlight() const { return highlight_; }
    // Takes the hit's band away, the selection left where it is.
    void ClearHighlight();
    // Every hit of the find bar's text in the entry shown, in line order,
    // marked until another entry is loaded or they are set again.
    void SetFound(std::vector<HitHighlight> found);
    const std::vector<HitHighlight>& Found() const { return found_; }

    // The mouse's selection of characters, kept until another entry is loaded
    // or it is set again; nothing or an empty range selects nothing.
    void SetMouseSelection(std::optional<TextRange> range);
    const std::optional<TextRange>& MouseSelection() const { return mouseSelection_; }
    // The place between characters nearest to client point x, y: above the
    // text on the first line, below it on the last laid-out one. Nothing while
    // a layout is pending or no line is laid out.
    std::optional<TextPoint> PointAt(TextSurface& surface, int x, int y);

    // A short message that needs no answer, in the status bar.
    void ShowMessage(std::string_view text) { host_.ShowMessage(text); }
    // The offset of the entry shown (0 before any).
    std::int32_t EntryShown() const;

    // The last line a key or a click may select: every line while a layout is
    // pending, else the laid-out ones.
    int LastSelectableLine() const;

    // The layout the next paint makes: NoRelayout while the kept one holds.
    std::uint8_t PendingLayout() const { return relayoutRequest_; }
    // Asks for a layout at the next paint, from the top-left corner
    // (RelayoutToTop) or keeping the view (RelayoutInPlace). A pending layout
    // from the top stays one.
    void RequestLayout(std::uint8_t request);

    std::uint8_t PaintingMode() const { return paintingMode_; }
    void SetPaintingMode(std::uint8_t mode) { paintingMode_ = mode; }
    // The DosColours setting: ^A and ^R paint DOS colours and reverse; off,
    // ^A toggles bold. A change lays the entry out again and repaints it.
    bool DosColours() const { return dosColours_; }
    void SetDosColours(bool on);
    // Percent, 100 by default; held within MinZoom to MaxZoom. A change lays
    // the entry out again and repaints it, the line at the top of the view
    // staying there.
    static constexpr int MinZoom = lorikeet::MinZoom, MaxZoom = lorikeet::MaxZoom;
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    // The SixLinePages setting: Page Up and Page Down move 6 lines; off, they
    // move by the lines the window shows, less one (see PageStep).
    bool SixLinePages() const { return sixLinePages_; }
    void SetSixLinePages(bool on) { sixLinePages_ = on; }
    // The lines Page Up and Page Down move the selection by now: 6, or the
    // lines wholly in view less one, at least 1 (6 while a layout is pending,
    // when no top is known).
    int PageStep() const;

    // The colours no font file or DOS colour decides, and the mark of the
    // selected line, under `scheme`. Until they are given (print, tests) the
    // fonts' own colours stand and the selected line is told by them alone.
    void SetScreenColours(const ScreenColours& colours, ColourScheme scheme);

    // The line at client point x, y that a click would select, 0 for none.
    int LineAt(int x, int y) const;
    // Whether Enter on `line` leads to an entry.
    bool LeadsSomewhere(int line) const;
    // The line under the pointer, underlined while it leads somewhere (0: none).
    void SetHoverLine(int line);
    int HoverLine() const { return hover_; }

    // What the last layout found (zoomed): the widest line, the content's
    // height, the lines within the 30000-pixel limit and each line's top.
    std::int32_t ContentWidth() const { return layout_.ContentWidth(); }
    std::int32_t ContentHeight() const { return layout_.ContentHeight(); }
    int LaidOutLines() const { return layout_.LaidOutLines(); }
    const EntryLayout& Layout() const { return layout_; }

private:
    int LineCount() const;
    int Top(int line) const { return layout_.Top(line); }
    LayoutInputs CurrentInputs() const;
    void LayOutLines(TextSurface& surface);
    void DrawLines(TextSurface& surface, const Rect& paint);
    // Moves the selection; a highlight goes when the line changes.
    void Select(int line);
    bool InView(int line) const;
    // Scrolls sideways so that the highlighted characters are in view; true when it scrolled.
    bool RevealHitColumns(TextSurface& surface);
    // Shows a selection moved from `old` to `now`: both lines repainted when in
    // view, else the whole window, laid out anew in Slow mode, and scrolled.
    void ShowSelectionMove(int old, int now);

    // Opened() for a history step: the entry comes back at its kept place.
    Follow Revisited(Follow result);
    // ShowPlace for an entry whose load already asked for a layout.
    void SetPlace(std::uint16_t line, std::optional<std::int32_t> top);

    GuideFile& guide_;
    const FontSet& fonts_;
    EntryViewHost& host_;
    EntryLayout layout_;
    std::uint8_t relayoutRequest_ = RelayoutToTop;
    std::uint8_t paintingMode_ = Quick;
    bool dosColours_ = true;
    bool sixLinePages_ = false;
    int zoom_ = 100;
    std::optional<HitHighlight> highlight_;
    std::vector<HitHighlight> found_;
    std::optional<TextRange> mouseSelection_;
    std::optional<ScreenColours> screen_;
    ColourScheme scheme_ = ColourScheme::Desktop;
    int hover_ = 0;
    // A line's strip in client coordinates, as wide as the selection's mark.
    Rect LineStrip(int line) const;
    // ShowHit came while a layout was pending: the selection is scrolled into view after it.
    bool revealAfterLayout_ = false;
    // ShowHit came: the next paint, which can measure, brings the hit's columns into view.
    bool revealHitColumns_ = false;
    // The zoom changed: the next layout sets the ranges anew and scales the view's place.
    std::optional<int> zoomedFrom_;
    // Set by ShowPlace until the layout that applies it.
    bool placePending_ = false;
    std::optional<std::int32_t> pendingTop_;
};

}  // namespace lorikeet
