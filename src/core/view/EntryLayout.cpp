/*
 * Lays an entry's lines out as runs of text with one style each, then draws them and maps between
 * pixels and characters. LayOut must come first: it fills text_, runs_ and lines_ and stores the
 * inputs that the other methods read. Positions are kept unzoomed; Top, Tops and HitColumns zoom
 * their results, and PointAt takes a zoomed x. Each line is laid out in the standard or the
 * selected fonts, and RunsIn places it anew in a scratch buffer when the other set is asked for.
 * Box characters are split off into pieces only when a line is drawn.
 */
#include "view/EntryLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "text/CodePage.h"
#include "fonts/DosPalette.h"
#include "guide/EntryBuffer.h"
#include "view/BoxDrawing.h"
#include "text/LineDecoder.h"

namespace lorikeet {
namespace {

// The longest space run, since Run::Length has 8 bits.
constexpr std::size_t SharedSpaces = 255;

int Saturate(int v) { return std::clamp(v, -EntryLayout::MaxCoordinate, EntryLayout::MaxCoordinate); }
double Saturate(double v) {
    return std::clamp(v, -double(EntryLayout::MaxCoordinate), double(EntryLayout::MaxCoordinate));
}
int Round(double v) { return static_cast<int>(std::lround(v)); }
// The clamp comes before the narrowing to 16 bits, so a far-off value stops at the limit instead
// of wrapping round.
std::int16_t Coordinate(int v) { return static_cast<std::int16_t>(Saturate(v)); }

void Fill(TextSurface& surface, const CellRect& r, COLORREF colour) {
    surface.FillRect(Coordinate(r.Left), Coordinate(r.Top), Coordinate(r.Width), Coordinate(r.Height), colour);
}

void DrawBoxCharacter(TextSurface& surface, const BoxShape& shape, const CellRect& cell, int stroke, COLORREF ink,
                      COLORREF paper) {
    // A shade takes the whole cell in one colour mixed from ink and paper, so it needs no strokes.
    if (shape.Kind == BoxKind::Light || shape.Kind == BoxKind::Medium || shape.Kind == BoxKind::Dark) {
        Fill(surface, cell, ShadeColour(shape.Kind, ink, paper));
        return;
    }
    BoxRects rects;
    const int n = BoxCharacterRects(shape, cell, stroke, rects);
    for (int k = 0; k < n; ++k) Fill(surface, rects[static_cast<std::size_t>(k)], ink);
}

}  // namespace

// The scratch buffers otherRuns_, otherPieces_ and bands_ are left alone: each is refilled before
// it is read.
void EntryLayout::Clear() {
    text_.clear();
    runs_.clear();
    pieces_.clear();
    lines_.clear();
    end_ = 0;
    laidOut_ = 0;
    contentWidth_ = 0;
    contentHeight_ = 0;
}

// Appends the run's pieces to `pieces` and records where they are. The caller must have selected
// the run's font, because widths are measured here. A run without box characters keeps Pieces at 0
// and is later drawn in one call.
void EntryLayout::SplitRun(TextSurface& surface, Run& run, std::vector<Piece>& pieces) const {
    run.Pieces = 0;
    // The page follows the font's character set, so the same byte can be a box character in one
    // slot and text in another.
    const CodePage page = CodePageForCharSet(inputs_.Fonts.Slot(run.Slot).Font.lfCharSet);
    const std::string_view text = TextOf(run.Text, run.Length);
    if (!HasBoxCharacter(page, text)) return;
    // Text between line characters keeps its place; each line character gets its own cell.
    run.FirstPiece = static_cast<std::uint32_t>(pieces.size());
    double at = run.X;
    std::size_t start = 0;
    // The extra step at k == text.size() flushes the text after the last box character. Two
    // letters, a box character and one more letter give three pieces, of lengths 2, 1 and 1.
    for (std::size_t k = 0; k <= text.size(); ++k) {
        const bool box = k < text.size() && BoxShapeOf(page, static_cast<std::uint8_t>(text[k])).Kind != BoxKind::None;
        if (k < text.size() && !box) continue;
        if (k > start) {
            const std::string_view piece = text.substr(start, k - start);
            const double width = surface.TextWidth(piece);
            pieces.push_back({static_cast<std::uint32_t>(run.Text + start), static_cast<std::uint8_t>(piece.size()), false,
                              at, width});
            at += width;
        }
        if (!box) break;
        const double advance = surface.TextWidth(text.substr(k, 1));
        pieces.push_back({static_cast<std::uint32_t>(run.Text + k), 1, true, at, advance});
        at += advance;
        start = k + 1;
    }
    run.Pieces = static_cast<std::uint16_t>(pieces.size() - run.FirstPiece);
}

// Sets the slot, x and width of each run from left to right, and returns the right edge with the
// tallest font height. Without `pieces` the runs are left unsplit. It leaves the last run's font
// selected on the surface.
EntryLayout::Placed EntryLayout::Place(TextSurface& surface, std::span<Run> runs, int base,
                                       std::vector<Piece>* pieces) const {
    double x = LeftMargin;
    int height = 0;
    for (Run& run : runs) {
        // The style's number is the offset from the base: 0 normal, 1 underline, 2 bold. The font
        // slots must keep that order.
        run.Slot = static_cast<std::uint8_t>(base + static_cast<int>(run.Style.Style));
        surface.SelectFont(inputs_.Fonts.Slot(run.Slot));
        height = std::max<int>(height, surface.TextHeight());
        const double measured = surface.TextWidth(TextOf(run.Text, run.Length));
        run.X = x;
        run.Width = measured > 0 ? measured : 0;
        run.Pieces = 0;
        if (pieces) SplitRun(surface, run, *pieces);
        // Clamped at each step, so a very long line piles up at the limit instead of growing past
        // it.
        x = Saturate(x + run.Width);
    }
    return {x, height};
}

void EntryLayout::LayOut(TextSurface& surface, const EntryBuffer& entry, int count, int selected,
                         const LayoutInputs& inputs) {
    Clear();
    inputs_ = inputs;
    // Unzoomed divides by Zoom, so it must never be 0.
    inputs_.Zoom = std::max(1, inputs_.Zoom);
    // Space runs share this block at offset 0, so LayOut stores no text of their own for them.
    text_.assign(SharedSpaces, ' ');
    count = std::clamp(count, 0, EntryBuffer::MaxLines);
    lines_.resize(static_cast<std::size_t>(count));
    laidOut_ = count;
    int y = 0;
    int lineHeight = 0;  // a line without text keeps the height of the one above
    for (int i = 1; i <= count; ++i) {
        Line& line = lines_[static_cast<std::size_t>(i - 1)];
        line.FirstRun = static_cast<std::uint32_t>(runs_.size());
        // Once y reaches the limit it no longer grows, so the lines from here on end up with the
        // same top and no runs.
        if (y >= LayoutLimit) {
            // Set by the first such line only; Draw stops at laidOut_.
            if (laidOut_ == count) laidOut_ = i - 1;
            // Lines beyond the limit take no room at the end, so no later reader meets a stale top.
            line.Top = std::min(y, MaxCoordinate);
            continue;
        }
        line.Top = y;
        line.Base = static_cast<std::uint8_t>(i == selected ? FontSet::SelectedBase : FontSet::StandardBase);
        const std::string_view bytes = entry.LineText(i).view();
        const std::uint8_t length = DecodedLength(bytes);
        RunStyle style;  // every line starts plain, whatever the one above left open
        std::uint8_t position = 1;
        std::size_t character = 0;  // of the line's text, where the run starts
        while (position < length) {
            const std::string_view run = NextRun(bytes, position, style, inputs_.Codes);
            // Codes without text after them give an empty run. Skipping it lets the code below
            // call front() and keeps zero-length runs out of runs_.
            if (run.empty()) continue;
            Run r;
            const bool inLine = run.data() >= bytes.data() && run.data() < bytes.data() + bytes.size();
            if (!inLine && run.front() == ' ') {
                r.Text = 0;  // a space run: the shared spaces
            } else {
                r.Text = static_cast<std::uint32_t>(text_.size());
                text_.append(run);
            }
            r.Length = static_cast<std::uint8_t>(run.size());
            // Counted in decoded characters, not stored bytes: after a space run of 10 the next
            // run starts 10 further on. Found marks, hits and selections use the same count.
            r.Character = static_cast<std::uint16_t>(character);
            r.Style = style;
            character += run.size();
            runs_.push_back(r);
        }
        line.Runs = static_cast<std::uint16_t>(runs_.size() - line.FirstRun);
        const std::span<Run> runs = std::span(runs_).subspan(line.FirstRun, line.Runs);
        // Passing no piece list puts off the splitting at box characters until DrawLine, so lines
        // that are never shown don't pay for it.
        const Placed placed = Place(surface, runs, line.Base, nullptr);
        if (!runs.empty()) {
            // The tallest font of the line's own text: codes before its first run add nothing.
            lineHeight = placed.Height;
        } else if (i == 1) {
            // An author's leading blank line is a line of the standard text.
            surface.SelectFont(inputs_.Fonts.Slot(FontSet::StandardBase));
            lineHeight = surface.TextHeight();
        }
        contentWidth_ = std::max(contentWidth_, Round(placed.Right));
        // With text 16 pixels high and a gap of 2, the second line starts at 18. Empty lines
        // advance by the last lineHeight in the same way.
        y += lineHeight + LineGap;
    }
    // The content height keeps the full value; only end_, used as a coordinate, is clamped.
    contentHeight_ = y;
    end_ = std::min(y, MaxCoordinate);
}

int EntryLayout::Zoomed(int v) const {
    if (inputs_.Zoom == 100) return v;
    return static_cast<int>(std::lround(static_cast<double>(v) * inputs_.Zoom / 100));
}

// Not an exact inverse of Zoomed, since both round: at zoom 50, 3 becomes 2 and comes back as 4.
int EntryLayout::Unzoomed(int v) const {
    if (inputs_.Zoom == 100) return v;
    return static_cast<int>(std::lround(static_cast<double>(v) * 100 / inputs_.Zoom));
}

int EntryLayout::Top(int line) const {
    const int count = LineCount();
    if (line >= 1 && line <= count) return Zoomed(lines_[static_cast<std::size_t>(line - 1)].Top);
    // The place after the last line is its bottom edge, which lets callers take a line's height as
    // the difference of two tops. Other numbers give 0.
    return line == count + 1 ? Zoomed(end_) : 0;
}

std::vector<int> EntryLayout::Tops() const {
    std::vector<int> tops;
    tops.reserve(lines_.size() + 1);
    for (int i = 1; i <= LineCount() + 1; ++i) tops.push_back(Top(i));
    return tops;
}

// `top` and `bottom` are compared with the stored tops, so they are in unzoomed layout units.
void EntryLayout::Draw(TextSurface& surface, int top, int bottom, int selected, const HitHighlight* hit,
                       const EntryMarks& marks, int hover, int right) {
    for (int i = 1; i <= laidOut_; ++i) {
        const int lineTop = lines_[static_cast<std::size_t>(i - 1)].Top;
        const int lineBottom = i < LineCount() ? lines_[static_cast<std::size_t>(i)].Top : end_;
        // Both ends are inclusive: a line that only touches the band is drawn too. The last test
        // covers a line taller than the band.
        const bool meets = (lineTop >= top && lineTop <= bottom) || (lineBottom >= top && lineBottom <= bottom) ||
                           (lineTop <= top && lineBottom >= top);
        if (meets) DrawLine(surface, i, i == selected, hit, marks, i == hover, right);
    }
}

// Returns the line's runs placed for the fonts of `base`. In the other font set they lie in
// otherRuns_, which the next such call overwrites, so finish with one line before asking for
// another. `pieces` is cleared and filled only in that case.
std::span<EntryLayout::Run> EntryLayout::RunsIn(TextSurface& surface, int i, int base, std::vector<Piece>* pieces) {
    const Line& line = lines_[static_cast<std::size_t>(i - 1)];
    std::span<Run> runs = std::span(runs_).subspan(line.FirstRun, line.Runs);
    if (base == line.Base) return runs;
    // The selection moved without a new layout: the line in its new fonts, at its old top.
    otherRuns_.assign(runs.begin(), runs.end());
    if (pieces) pieces->clear();
    Place(surface, otherRuns_, base, pieces);
    return otherRuns_;
}

void EntryLayout::DrawLine(TextSurface& surface, int i, bool selected, const HitHighlight* hit,
                           const EntryMarks& marks, bool hover, int right) {
    Line& line = lines_[static_cast<std::size_t>(i - 1)];
    const int top = line.Top;
    const int cellHeight = (i < LineCount() ? lines_[static_cast<std::size_t>(i)].Top : end_) - top;
    const int base = selected ? FontSet::SelectedBase : FontSet::StandardBase;
    // Line characters are placed cell by cell the first time the line is drawn, and kept.
    const bool split = base == line.Base && !line.Split;
    // Set only when the stored runs are the ones being split. A line drawn in the other fonts is
    // split into otherPieces_ afresh each time and leaves the flag as it was.
    line.Split = line.Split || split;
    const std::span<Run> runs = RunsIn(surface, i, base, &otherPieces_);
    const std::vector<Piece>* pieces = base == line.Base ? &pieces_ : &otherPieces_;
    // The bands in the order they are drawn: each over the one before.
    bands_.clear();
    if (marks.Selection)
        if (const auto on = RangeOnLine(*marks.Selection, i)) bands_.push_back({on->first, on->second, BandKind::Selection});
    // The binary search needs marks.Found sorted by line.
    const auto found = std::lower_bound(marks.Found.begin(), marks.Found.end(), i,
                                        [](const HitHighlight& h, int l) { return h.Line < l; });
    for (auto f = found; f != marks.Found.end() && f->Line == i; ++f)
        if (f->Start < f->End) bands_.push_back({f->Start, f->End, BandKind::Found});
    if (selected && hit && hit->Line == i && hit->Start < hit->End) bands_.push_back({hit->Start, hit->End, BandKind::Hit});
    // The mark spans the window, a line without text too, behind and around the runs.
    const std::optional<SelectionMark>& mark = inputs_.Mark;
    // At least as wide as the widest line, so the mark does not end early when the content is
    // wider than `right`.
    const int markRight = std::max(contentWidth_, right);
    if (selected && mark) Fill(surface, {0, top, markRight, cellHeight}, mark->Band);
    for (Run& run : runs) {
        surface.SelectFont(inputs_.Fonts.Slot(run.Slot));
        if (split) SplitRun(surface, run, pieces_);
        // The span is taken after SplitRun, which can grow pieces_ and move its storage. `pieces`
        // points to the vector itself and so stays good.
        DrawRun(surface, run, std::span(*pieces).subspan(run.Pieces ? run.FirstPiece : 0, run.Pieces), selected, top,
                cellHeight, bands_);
        if (hover && run.Width > 0) {
            // A line that leads somewhere, under the pointer: underlined as a link is.
            const int left = Round(run.X);
            // The last pixel row above the line gap: a cell of 18 with a gap of 2 gives top + 15.
            // The max keeps it inside a cell no taller than the gap.
            const int underline = top + std::max(1, cellHeight - LineGap) - 1;
            Fill(surface, {left, underline, Round(run.X + run.Width) - left, 1}, ColoursOf(surface, run, selected).Ink);
        }
    }
    // Two nested frames of one pixel need four rows. They come after the runs, whose paper would
    // otherwise cover them.
    if (selected && mark && cellHeight >= 4) {
        const auto frame = [&](int inset, COLORREF colour) {
            const int w = markRight - 2 * inset, h = cellHeight - 2 * inset;
            Fill(surface, {inset, top + inset, w, 1}, colour);
            Fill(surface, {inset, top + cellHeight - inset - 1, w, 1}, colour);
            Fill(surface, {inset, top + inset, 1, h}, colour);
            Fill(surface, {markRight - inset - 1, top + inset, 1, h}, colour);
        };
        frame(0, mark->Outer);
        frame(1, mark->Inner);
    }
}

// Gives the character boundary nearest to a zoomed x. A point left of the text gives the first
// character, one past the end the length of the text, and a line number out of range character 0.
// `selected` must say how the line is shown, since the two font sets can differ in width.
TextPoint EntryLayout::PointAt(TextSurface& surface, int i, int x, bool selected) {
    if (i < 1 || i > LineCount()) return {i, 0};
    const double at = Unzoomed(x);
    const std::span<const Run> runs =
        RunsIn(surface, i, selected ? FontSet::SelectedBase : FontSet::StandardBase, nullptr);
    std::size_t end = 0;
    for (const Run& run : runs) {
        end = std::size_t{run.Character} + run.Length;
        if (at >= run.X + run.Width) continue;
        if (at <= run.X) return {i, run.Character};
        surface.SelectFont(inputs_.Fonts.Slot(run.Slot));
        const std::string_view text = TextOf(run.Text, run.Length);
        // The boundary nearest to x: a character's right half belongs to the place after it.
        double left = run.X;
        for (std::size_t k = 1; k <= text.size(); ++k) {
            // Prefixes are measured rather than single characters added up, so boundaries agree
            // with those of DrawBand and HitColumns.
            const double right = k == text.size() ? run.X + run.Width : run.X + surface.TextWidth(text.substr(0, k));
            // For a character from 10 to 18, x 13 gives the place before it; x 14, the exact
            // middle, already gives the place after it.
            if (at < right) return {i, run.Character + (at - left < right - at ? k - 1 : k)};
            left = right;
        }
    }
    return {i, end};
}

// The hit's zoomed left and right edges, measured in the selected fonts even if the line was laid
// out in the standard ones. Nothing is returned for an empty hit or one that starts past the
// line's text.
std::optional<std::pair<int, int>> EntryLayout::HitColumns(TextSurface& surface, int i, const HitHighlight& hit) {
    if (i < 1 || i > LineCount() || hit.Start >= hit.End) return std::nullopt;
    const std::span<const Run> runs = RunsIn(surface, i, FontSet::SelectedBase, nullptr);
    std::optional<double> left, right;
    double end = LeftMargin;
    for (const Run& run : runs) {
        surface.SelectFont(inputs_.Fonts.Slot(run.Slot));
        const std::string_view text = TextOf(run.Text, run.Length);
        const auto at = [&](std::size_t k) {
            if (k == 0) return run.X;
            if (k >= text.size()) return run.X + run.Width;
            return run.X + surface.TextWidth(text.substr(0, k));
        };
        const std::size_t first = run.Character, last = first + run.Length;
        // The start belongs to the run that begins there, the end to the run that finishes there.
        // With runs 0 to 5 and 5 to 9, a hit from 2 to 5 ends at the right edge of the first run
        // and one from 5 to 7 starts in the second.
        if (!left && hit.Start >= first && hit.Start < last) left = at(hit.Start - first);
        if (!right && hit.End > first && hit.End <= last) right = at(hit.End - first);
        end = run.X + run.Width;
    }
    if (!left) return std::nullopt;
    // A hit reaching past the line (it changed since the search) ends with it.
    return std::pair{Zoomed(static_cast<int>(std::floor(*left))), Zoomed(static_cast<int>(std::ceil(right.value_or(end))))};
}

void EntryLayout::DrawBand(TextSurface& surface, const Run& run, const Band& band, int top, int cellHeight,
                          COLORREF ink, COLORREF paper) {
    // Each byte of a run is one character of the line's text.
    const std::size_t character = run.Character;
    // Band and run are cut to their common part: a band from 3 to 12 over a run of 4 characters
    // starting at 5 paints 5 to 9, which is 0 to 4 within the run. A band across several runs is
    // painted run by run.
    const std::size_t from = std::max(band.Start, character);
    const std::size_t to = std::min(band.End, character + run.Length);
    if (from >= to) return;
    const std::string_view text = TextOf(run.Text, run.Length);
    const auto at = [&](std::size_t k) {
        if (k == 0) return run.X;
        if (k == text.size()) return run.X + run.Width;
        return run.X + surface.TextWidth(text.substr(0, k));
    };
    const int left = Round(at(from - character));
    const int right = Round(at(to - character));
    Fill(surface, {left, top, right - left, cellHeight}, BandColour(band.Kind, ink, paper));
}

COLORREF EntryLayout::PaperOf(TextSurface& surface, bool selected) const {
    // Without a mark this is the surface's current background, so it depends on the surface's
    // state at the time of drawing.
    return selected && inputs_.Mark ? inputs_.Mark->Band : surface.GetBkColor();
}

EntryLayout::RunColours EntryLayout::ColoursOf(TextSurface& surface, const Run& run, bool selected) const {
    RunColours c{inputs_.Fonts.Slot(run.Slot).Colour, std::nullopt};
    // Unmarked, the selected line keeps the current-text colours, so that the selection stays visible.
    if (selected && !inputs_.Mark) return c;
    // Replaces both the slot's colour and the paper. Without an attribute Paper stays unset, and
    // DrawRun fills nothing behind the run.
    if (run.Style.Attribute) {
        c.Ink = DosForeground(*run.Style.Attribute);
        c.Paper = DosBackground(*run.Style.Attribute);
    }
    if (run.Style.Reverse) {
        // On the band, reverse text is the band's colour on a box of the text's.
        const COLORREF back = c.Paper ? *c.Paper : PaperOf(surface, selected);
        c.Paper = c.Ink;
        c.Ink = back;
    }
    return c;
}

// Paints paper, then bands, then text, each over the one before. The run's font must already be
// selected, because widths and the stroke height are read from the surface.
void EntryLayout::DrawRun(TextSurface& surface, const Run& run, std::span<const Piece> pieces, bool selected, int top,
                          int cellHeight, std::span<const Band> bands) {
    const FontEntry& font = inputs_.Fonts.Slot(run.Slot);
    const RunColours colours = ColoursOf(surface, run, selected);
    const COLORREF ink = colours.Ink;
    const std::optional<COLORREF> paper = colours.Paper;
    // Edges are rounded, not widths, so neighbours share a pixel edge: a run from 10.4 to 18.7
    // fills 10 to 19, and the next one starts at 19.
    const int left = Round(run.X);
    // The whole cell, the gap to the next line included: coloured rows meet like a DOS screen's.
    if (paper) Fill(surface, {left, top, Round(run.X + run.Width) - left, cellHeight}, *paper);
    // Bands lie on the run's paper and under its text.
    for (const Band& band : bands) DrawBand(surface, run, band, top, cellHeight, ink, paper ? *paper : PaperOf(surface, selected));
    surface.SetTextColor(ink);
    if (pieces.empty()) {
        surface.DrawText(Coordinate(left), Coordinate(top), TextOf(run.Text, run.Length));
        return;
    }
    const CodePage page = CodePageForCharSet(font.Font.lfCharSet);
    // The stroke follows the height of the run's own font, and a weight of 600 or more counts as
    // bold.
    const int stroke = BoxStroke(surface.TextHeight(), font.Font.lfWeight >= 600);
    const COLORREF under = paper ? *paper : PaperOf(surface, selected);
    for (const Piece& piece : pieces) {
        const int x = Round(piece.X);
        if (!piece.Box) {
            surface.DrawText(Coordinate(x), Coordinate(top), TextOf(piece.Text, piece.Length));
            continue;
        }
        // SplitRun used the same slot's page to mark this piece as a box, so the lookup finds a
        // line or block shape here.
        const BoxShape& shape = BoxShapeOf(page, static_cast<std::uint8_t>(text_[piece.Text]));
        // The cell takes in the line gap and ends where the next piece starts, so strokes meet
        // those of the cells beside and below.
        DrawBoxCharacter(surface, shape, {x, top, Round(piece.X + piece.Width) - x, cellHeight}, stroke, ink, under);
    }
}

}  // namespace lorikeet
