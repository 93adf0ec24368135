#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <span>
#include <string>
#include <vector>

#include "fonts/FontSet.h"
#include "view/HitHighlight.h"
#include "view/ScreenColours.h"
#include "text/RunStyle.h"
#include "view/TextSurface.h"

namespace lorikeet {

struct EntryBuffer;

// What a layout is made from besides the lines: when any of these changes
// the entry is laid out anew.
struct LayoutInputs {
    FontSet Fonts;
    AttributeCodes Codes = AttributeCodes::Colours;
    // Percent: 200 shows everything twice as large.
    int Zoom = 100;
    // With a mark the selected line keeps its DOS colours and reverse and is
    // marked around them; without one (print) only its fonts tell it.
    std::optional<SelectionMark> Mark;
    friend bool operator==(const LayoutInputs&, const LayoutInputs&) = default;
};

// The lines of one entry laid out once: every run of text decoded, in its
// font and colours, at its place, and the top of every line. Screen and page
// draw from it; drawing decodes nothing.
//
// Coordinates are those of a zoom of 100 %, 16-bit, from the content's top
// left: the surface is scaled for the zoom while drawing. Top, ContentWidth
// and ContentHeight give them zoomed, as the window scrolls them.
class EntryLayout {
public:
    static constexpr int LeftMargin = 10;
    static constexpr int LineGap = 2;
    static constexpr int LayoutLimit = 30000;
    static constexpr int MaxCoordinate = 32767;

    // Lays out lines 1 to `count` of `entry`, line `selected` (0 for none) in
    // the current-text fonts, measuring on `surface`.
    void LayOut(TextSurface& surface, const EntryBuffer& entry, int count, int selected, const LayoutInputs& inputs);
    // Forgets every line, as before the first layout.
    void Clear();

    const LayoutInputs& Inputs() const { return inputs_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // Lines below the 30000-pixel limit: the ones drawn.
    int LaidOutLines() const { return laidOut_; }
    // The top of line 1 to LineCount() + 1 (the content's end); lines left
    // out by the limit sit at the end. 0 for any other number.
    int Top(int line) const;
    // The largest line width, each counted from x = 0.
    int ContentWidth() const { return Zoomed(contentWidth_); }
    int ContentHeight() const { return Zoomed(contentHeight_); }
    // Every top, lines 1 to LineCount() + 1, zoomed.
    std::vector<int> Tops() const;

    // Content coordinates, zoomed, to the layout's own and back.
    int Zoomed(int v) const;
    int Unzoomed(int v) const;

    // Draws the laid-out lines that meet the rows `top` to `bottom` (content
    // coordinates at 100 %, both inclusive), line `selected` in the
    // current-text fonts and colours, with `hit`'s band when it lies on it,
    // and the bands of `marks` on any line (under the hit's).
    // A line drawn in other fonts than it was laid out in (the selection moved
    // without a new layout) keeps its top and height. Line `hover` is
    // underlined; the selection's mark reaches to `right` at least.
    void Draw(TextSurface& surface, int top, int bottom, int selected, const HitHighlight* hit,
              const EntryMarks& marks = {}, int hover = 0, int right = 0);
    // The place between characters of line `line` nearest to `x` (zoomed
    // content coordinates), measured as the line is drawn, `selected` or not:
    // before its first character left of the text, after its last right of it.
    TextPoint PointAt(TextSurface& surface, int line, int x, bool selected);
    // Where `hit`'s characters lie on line `line` drawn as the selected one:
    // their left and right ends, zoomed; nothing when the line has none of them.
    std::optional<std::pair<int, int>> HitColumns(TextSurface& surface, int line, const HitHighlight& hit);

private:
    // One run of a line: its text (in text_), style and place.
    struct Run {
        std::uint32_t Text = 0;
        std::uint8_t Length = 0;
        std::uint8_t Slot = 0;        // FontSet slot 1 to 6
        std::uint16_t Character = 0;  // where it starts in the line's text
        RunStyle Style;
        std::uint16_t Pieces = 0;  // 0: the text drawn whole
        std::uint32_t FirstPiece = 0;
        double X = 0;
        double Width = 0;
    };
    // A run with line or block characters is drawn in pieces: text, or one
    // such character filling its cell. They are placed when the line is
    // first drawn: most lines of a long entry never are.
    struct Piece {
        std::uint32_t Text = 0;
        std::uint8_t Length = 0;
        bool Box = false;
        double X = 0;
        double Width = 0;
    };
    struct Line {
        std::uint32_t FirstRun = 0;
        std::uint16_t Runs = 0;
        std::uint8_t Base = FontSet::StandardBase;  // the font group it was placed in
        bool Split = false;                         // its runs' pieces are placed
        std::int32_t Top = 0;
    };

    std::string_view TextOf(std::uint32_t at, std::uint8_t length) const { return {text_.data() + at, length}; }
    struct Placed {
        double Right = 0;  // where the last run ends
        int Height = 0;    // of the tallest font
    };
    // Places `runs` from the left margin in font group `base`, their pieces
    // in `pieces` when given.
    Placed Place(TextSurface& surface, std::span<Run> runs, int base, std::vector<Piece>* pieces) const;
    // Adds the pieces of a run with line characters, its font selected.
    void SplitRun(TextSurface& surface, Run& run, std::vector<Piece>& pieces) const;
    // Characters [Start, End) of a line drawn on a band.
    struct Band {
        std::size_t Start = 0;
        std::size_t End = 0;
        BandKind Kind = BandKind::Hit;
    };
    void DrawLine(TextSurface& surface, int line, bool selected, const HitHighlight* hit, const EntryMarks& marks,
                  bool hover, int right);
    // The runs of line `line` as drawn in font group `base`: its own, or placed again in otherRuns_.
    std::span<Run> RunsIn(TextSurface& surface, int line, int base, std::vector<Piece>* pieces);
    // The run's colours: its own, those of its DOS attribute, swapped when reversed.
    struct RunColours {
        COLORREF Ink = 0;
        std::optional<COLORREF> Paper;
    };
    RunColours ColoursOf(TextSurface& surface, const Run& run, bool selected) const;
    // What a line's text lies on where no DOS colour fills it: the band on a marked selected line.
    COLORREF PaperOf(TextSurface& surface, bool selected) const;
    void DrawRun(TextSurface& surface, const Run& run, std::span<const Piece> pieces, bool selected, int top,
                 int cellHeight, std::span<const Band> bands);
    void DrawBand(TextSurface& surface, const Run& run, const Band& band, int top, int cellHeight, COLORREF ink,
                  COLORREF paper);

    LayoutInputs inputs_;
    // Decoded run text; it begins with 255 spaces, which every space run shares.
    std::string text_;
    std::vector<Run> runs_;
    std::vector<Piece> pieces_;
    std::vector<Line> lines_;
    std::int32_t end_ = 0;  // the top after the last line
    int laidOut_ = 0;
    std::int32_t contentWidth_ = 0;
    std::int32_t contentHeight_ = 0;
    // A line drawn in the other font group is placed again here, each time.
    std::vector<Run> otherRuns_;
    std::vector<Piece> otherPieces_;
    std::vector<Band> bands_;  // of the line being drawn
};

}  // namespace lorikeet
