/*
 * Works out whether a byte of a DOS code page is a line or block character, and which pixel
 * rectangles draw it in a given cell. The byte goes through a per-page index into the Known table
 * to a BoxShape; BoxCharacterRects turns that shape into rectangles with a ShapeBuilder and joins
 * those that form one stroke. Shades yield no rectangles: ShadeColour mixes one flat colour for
 * their whole cell instead. The index tables are built on first use and only read afterwards.
 */
#include "view/BoxDrawing.h"

#include <algorithm>

namespace lorikeet {
namespace {

struct KnownShape {
    char32_t CodePoint;
    BoxShape Shape;
};

constexpr BoxShape L(std::uint8_t up, std::uint8_t right, std::uint8_t down, std::uint8_t left) {
    return {BoxKind::Lines, up, right, down, left};
}
constexpr BoxShape B(BoxKind kind) { return {kind, 0, 0, 0, 0}; }

// The line and block characters of the DOS code pages, as Unicode has them.
constexpr std::array<KnownShape, 48> Known{{
    {0x2500, L(0, 1, 0, 1)}, {0x2502, L(1, 0, 1, 0)}, {0x250C, L(0, 1, 1, 0)}, {0x2510, L(0, 0, 1, 1)},
    {0x2514, L(1, 1, 0, 0)}, {0x2518, L(1, 0, 0, 1)}, {0x251C, L(1, 1, 1, 0)}, {0x2524, L(1, 0, 1, 1)},
    {0x252C, L(0, 1, 1, 1)}, {0x2534, L(1, 1, 0, 1)}, {0x253C, L(1, 1, 1, 1)}, {0x2550, L(0, 2, 0, 2)},
    {0x2551, L(2, 0, 2, 0)}, {0x2552, L(0, 2, 1, 0)}, {0x2553, L(0, 1, 2, 0)}, {0x2554, L(0, 2, 2, 0)},
    {0x2555, L(0, 0, 1, 2)}, {0x2556, L(0, 0, 2, 1)}, {0x2557, L(0, 0, 2, 2)}, {0x2558, L(1, 2, 0, 0)},
    {0x2559, L(2, 1, 0, 0)}, {0x255A, L(2, 2, 0, 0)}, {0x255B, L(1, 0, 0, 2)}, {0x255C, L(2, 0, 0, 1)},
    {0x255D, L(2, 0, 0, 2)}, {0x255E, L(1, 2, 1, 0)}, {0x255F, L(2, 1, 2, 0)}, {0x2560, L(2, 2, 2, 0)},
    {0x2561, L(1, 0, 1, 2)}, {0x2562, L(2, 0, 2, 1)}, {0x2563, L(2, 0, 2, 2)}, {0x2564, L(0, 2, 1, 2)},
    {0x2565, L(0, 1, 2, 1)}, {0x2566, L(0, 2, 2, 2)}, {0x2567, L(1, 2, 0, 2)}, {0x2568, L(2, 1, 0, 1)},
    {0x2569, L(2, 2, 0, 2)}, {0x256A, L(1, 2, 1, 2)}, {0x256B, L(2, 1, 2, 1)}, {0x256C, L(2, 2, 2, 2)},
    {0x2580, B(BoxKind::Upper)}, {0x2584, B(BoxKind::Lower)}, {0x2588, B(BoxKind::Full)},
    {0x258C, B(BoxKind::Left)}, {0x2590, B(BoxKind::Right)}, {0x2591, B(BoxKind::Light)},
    {0x2592, B(BoxKind::Medium)}, {0x2593, B(BoxKind::Dark)},
}};

constexpr BoxShape NoShape{};
constexpr std::size_t PageCount = static_cast<std::size_t>(CodePage::CP775) + 1;

// Per page, each byte's entry in Known plus one (0: text).
using ShapeIndex = std::array<std::uint8_t, 256>;
const std::array<ShapeIndex, PageCount>& ShapeIndexes() {
    static const std::array<ShapeIndex, PageCount> indexes = [] {
        std::array<ShapeIndex, PageCount> all{};
        // Bytes under 0x80 are not looked up and keep index 0, so they count as text. Storing k +
        // 1 keeps 0 free for that meaning.
        for (std::size_t p = 0; p < PageCount; ++p)
            for (int b = 0x80; b < 256; ++b) {
                const char32_t cp = ToUnicode(static_cast<CodePage>(p), static_cast<std::uint8_t>(b));
                for (std::size_t k = 0; k < Known.size(); ++k)
                    if (Known[k].CodePoint == cp) all[p][static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(k + 1);
            }
        return all;
    }();
    return indexes;
}

const ShapeIndex& IndexOf(CodePage page) {
    const auto p = static_cast<std::size_t>(page);
    // A page value outside the table reads the first page's index.
    return ShapeIndexes()[p < PageCount ? p : 0];
}

// One axis of a cell: where it starts and ends and its middle.
struct Axis {
    int Start, End, Centre;
};

// Where an arm coming from one side of the cell stops. Arms meet at the
// centre; where they meet a double line, at its near or far stroke, so that
// no stroke pokes into the gap between the two of a double line.
enum class Stop { Centre, Near, Far };

class ShapeBuilder {
public:
    ShapeBuilder(const CellRect& cell, int stroke, BoxRects& out)
        : x_{cell.Left, cell.Left + cell.Width, cell.Left + cell.Width / 2},
          y_{cell.Top, cell.Top + cell.Height, cell.Top + cell.Height / 2},
          t_(stroke),
          out_(out) {}

    // An arm along `along` (from its start when `fromStart`) at `across`'s
    // centre: `type` 1 or 2, `opposite` the arm facing it, `before` and
    // `after` the arms on either side.
    void Arm(bool vertical, bool fromStart, int type, int opposite, int before, int after) {
        if (type == 0) return;
        // `before` and `after` come in cell order, left then right or top then bottom, whichever
        // way the arm points; the side loop below relies on it to match a stroke with the arm next
        // to it.
        const int perpType = std::max(before, after);
        if (type == 1) {
            Stop stop = Stop::Centre;
            // With an arm opposite, a single stroke runs through the centre and crosses the double
            // line. Ending there, it stops at the near stroke of a double line that goes on both
            // ways (0x255F), but at a corner (0x2553) it reaches the far stroke, or the corner
            // would stay open.
            if (opposite == 0 && perpType == 2) stop = (before != 0 && after != 0) ? Stop::Near : Stop::Far;
            Stroke(vertical, fromStart, 0, stop);
            return;
        }
        // Each of the two strokes stops on its own. For the right arm of 0x2554 in an 8 by 16 cell
        // with stroke 1, the upper one (y 7) has no arm above it and runs to Far, x 3; the lower
        // one (y 9) borders the down arm and stops Near, at x 5. The down arm's strokes at x 3 and
        // x 5 start at y 7 and y 9, so both corners close and the gap stays empty.
        for (const int side : {-1, 1}) {
            Stop stop = Stop::Centre;
            if (perpType == 2) {
                const bool armOnThisSide = side < 0 ? before != 0 : after != 0;
                stop = armOnThisSide ? Stop::Near : (opposite != 0 ? Stop::Centre : Stop::Far);
            }
            Stroke(vertical, fromStart, side * t_, stop);
        }
    }

    void Fill(int left, int top, int right, int bottom) {
        // A very small cell can put a stop beyond the cell's edge, which gives an empty or
        // inverted rectangle; those are dropped. The size test keeps writes inside `out`.
        if (count_ < static_cast<int>(out_.size()) && right > left && bottom > top)
            out_[static_cast<std::size_t>(count_++)] = {left, top, right - left, bottom - top};
    }

    int Count() const { return count_; }
    const Axis& X() const { return x_; }
    const Axis& Y() const { return y_; }

private:
    // A stroke `offset` from the centre across the arm, from the cell's edge to `stop`.
    void Stroke(bool vertical, bool fromStart, int offset, Stop stop) {
        const Axis& along = vertical ? y_ : x_;
        const Axis& across = vertical ? x_ : y_;
        // Near is the perpendicular stroke on the arm's own side of the centre.
        const int toward = fromStart ? -1 : 1;
        int at = along.Centre;
        if (stop == Stop::Near) at += toward * t_;
        if (stop == Stop::Far) at -= toward * t_;
        // The stroke covers the full width of the one it meets, so corners have no notch. For
        // 0x2502 in an 8 by 16 cell with stroke 1, the upper arm spans y 0 to 9 and the lower one
        // 8 to 16, and Merge joins them.
        const int strokeStart = at - t_ / 2;
        const int from = fromStart ? along.Start : strokeStart;
        const int to = fromStart ? strokeStart + t_ : along.End;
        // Offsets of one stroke width either way leave a gap as wide as a stroke: with width 2 and
        // centre 4, the strokes cover 1 to 3 and 5 to 7.
        const int a0 = across.Centre + offset - t_ / 2;
        if (vertical) {
            Fill(a0, from, a0 + t_, to);
        } else {
            Fill(from, a0, to, a0 + t_);
        }
    }

    Axis x_, y_;
    int t_;
    BoxRects& out_;
    int count_ = 0;
};

// Strokes of one line through the cell become one rectangle: fewer fills to paint.
int Merge(BoxRects& r, int n) {
    // Only rectangles with the same extent across the stroke that overlap or touch are joined, so
    // the union covers exactly the same pixels. {4, 0, 1, 9} and {4, 8, 1, 8} become {4, 0, 1,
    // 16}.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            CellRect& a = r[static_cast<std::size_t>(i)];
            const CellRect& b = r[static_cast<std::size_t>(j)];
            const bool column = a.Left == b.Left && a.Width == b.Width && b.Top <= a.Top + a.Height &&
                                a.Top <= b.Top + b.Height;
            const bool row = a.Top == b.Top && a.Height == b.Height && b.Left <= a.Left + a.Width &&
                             a.Left <= b.Left + b.Width;
            if (!column && !row) continue;
            const int right = std::max(a.Left + a.Width, b.Left + b.Width);
            const int bottom = std::max(a.Top + a.Height, b.Top + b.Height);
            a.Left = std::min(a.Left, b.Left);
            a.Top = std::min(a.Top, b.Top);
            a.Width = right - a.Left;
            a.Height = bottom - a.Top;
            // The last rectangle takes the place of the absorbed one, so order is not kept. n
            // shrinks with each join, which bounds the restarts.
            r[static_cast<std::size_t>(j)] = r[static_cast<std::size_t>(--n)];
            j = i;  // the grown one may now meet another
        }
    return n;
}

std::uint8_t Mix(COLORREF a, COLORREF b, int shift, int partsOfA) {
    const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
    // Adding 2 rounds to nearest: a channel of 170 over 0 with one part gives (170 + 0 + 2) / 4 =
    // 43.
    return static_cast<std::uint8_t>((ca * partsOfA + cb * (4 - partsOfA) + 2) / 4);
}

}  // namespace

const BoxShape& BoxShapeOf(CodePage page, std::uint8_t byte) {
    const std::uint8_t k = IndexOf(page)[byte];
    // Both results have static storage, so the reference stays valid.
    return k == 0 ? NoShape : Known[static_cast<std::size_t>(k - 1)].Shape;
}

bool HasBoxCharacter(CodePage page, std::string_view text) {
    const ShapeIndex& index = IndexOf(page);
    for (const char c : text)
        if (index[static_cast<std::uint8_t>(c)] != 0) return true;
    return false;
}

int BoxCharacterRects(const BoxShape& s, const CellRect& cell, int stroke, BoxRects& out) {
    // A stroke of 0 or less is drawn one pixel wide.
    ShapeBuilder b(cell, std::max(1, stroke), out);
    const Axis& x = b.X();
    const Axis& y = b.Y();
    switch (s.Kind) {
        case BoxKind::Lines:
            b.Arm(true, true, s.Up, s.Down, s.Left, s.Right);
            b.Arm(true, false, s.Down, s.Up, s.Left, s.Right);
            b.Arm(false, true, s.Left, s.Right, s.Up, s.Down);
            b.Arm(false, false, s.Right, s.Left, s.Up, s.Down);
            break;
        case BoxKind::Full: b.Fill(x.Start, y.Start, x.End, y.End); break;
        // Opposite halves share the centre, so they meet without a gap or an overlap even in an
        // odd cell: 17 rows split into 8 and 9.
        case BoxKind::Upper: b.Fill(x.Start, y.Start, x.End, y.Centre); break;
        case BoxKind::Lower: b.Fill(x.Start, y.Centre, x.End, y.End); break;
        case BoxKind::Left: b.Fill(x.Start, y.Start, x.Centre, y.End); break;
        case BoxKind::Right: b.Fill(x.Centre, y.Start, x.End, y.End); break;
        case BoxKind::None:
        case BoxKind::Light:
        case BoxKind::Medium:
        case BoxKind::Dark: break;
    }
    // Only the first rectangles, up to the returned count, belong to the character; the rest of
    // `out` may hold leftovers of the merge.
    return Merge(out, b.Count());
}

COLORREF ShadeColour(BoxKind kind, COLORREF text, COLORREF background) {
    // Every kind but Light and Medium counts as three parts, so callers check for a shade first.
    const int parts = kind == BoxKind::Light ? 1 : kind == BoxKind::Medium ? 2 : 3;
    return RGB(Mix(text, background, 0, parts), Mix(text, background, 8, parts), Mix(text, background, 16, parts));
}

int BoxStroke(int height, bool bold) {
    // Heights up to 23 give 1 pixel, 24 gives 2 and 40 gives 3. Bold adds at least one: 24 gives
    // 3, 56 gives 4 + 2 = 6.
    const int thin = std::max(1, (height + 8) / 16);
    return bold ? thin + std::max(1, thin / 2) : thin;
}

}  // namespace lorikeet
