/*
 * Draws code-page text and solid fills on a QPainter and measures text in the same font. Selecting
 * a font settles the code page, the measured font and the painter's font together, and drawing and
 * measuring all read that state, so the font is selected first. A run is tried as the font's own
 * glyphs and goes to drawText only when the font has no glyph table for the page. Text colour and
 * background mode are kept in the painter itself.
 */
#include "platform/QtTextSurface.h"

#include <QColor>
#include <QGlyphRun>

#include <algorithm>
#include <cmath>
#include <QPainter>

#include "platform/QtColour.h"
#include "platform/QtFontRegistry.h"

namespace lorikeet {

// Each byte becomes exactly one UTF-16 unit, so an offset into the bytes is also an offset into
// the result. The string starts uninitialised and the loop fills every unit of it.
QString DosToQString(std::string_view bytes, CodePage page) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes) *out++ = QChar(static_cast<char16_t>(ToUnicode(page, static_cast<std::uint8_t>(c))));
    return text;
}

// Until the first SelectFont the surface measures and draws with the font the painter came with.
// The scroll translation has to be on the painter already, as `base_` is read here once.
QtTextSurface::QtTextSurface(QPainter& painter, const QtFontRegistry& fonts)
    : painter_(painter), fonts_(fonts), own_(std::in_place, painter.font()), base_(painter.worldTransform()) {
    font_ = &*own_;
}

void QtTextSurface::SelectFont(const FontEntry& font) {
    // Taken before the early return below: an entry with the same registered font may still have
    // another character set.
    page_ = CodePageForCharSet(font.Font.lfCharSet);
    const MeasuredFont* registered = fonts_.Find(font.Handle);
    // This shortcut holds only while nothing else sets a font on the painter between two
    // selections.
    if (registered && registered == font_) return;
    if (registered) {
        font_ = registered;
    } else {
        // Without a registered handle there is nothing to compare, so the font is made anew at
        // each selection, replacing the one `own_` held.
        own_.emplace(QFontFromLogFont(font.Font));
        font_ = &*own_;
    }
    painter_.setFont(font_->Font());
}

void QtTextSurface::SetTextColor(COLORREF colour) {
    const QColor wanted = ToQColor(colour);
    // Every run sets its colour; a new pen each time costs more than the text it draws.
    const QPen& pen = painter_.pen();
    // The colour alone is not enough: a pen of no line or with a patterned brush can report the
    // same colour and yet draw differently.
    if (pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.color() == wanted) return;
    painter_.setPen(wanted);
}

// `y` is the top of the text cell, while Qt places text by its baseline: with y 32 and an ascent
// of 12 the baseline is at 44.
void QtTextSurface::DrawText(std::int16_t x, std::int16_t y, std::string_view text) {
    if (DrawGlyphs(x, y, text)) return;
    text_.resize(static_cast<qsizetype>(text.size()));
    QChar* out = text_.data();
    for (char c : text) *out++ = QChar(static_cast<char16_t>(ToUnicode(page_, static_cast<std::uint8_t>(c))));
    painter_.drawText(x, y + font_->Ascent(), text_);
}

// Sorts the bytes into glyphs and fallback characters in one pass, then draws the glyphs as one
// run, the fallbacks one by one and the lines last.
bool QtTextSurface::DrawGlyphs(std::int16_t x, std::int16_t y, std::string_view text) {
    const MeasuredFont::GlyphTable* glyphs = font_->Glyphs(page_);
    if (!glyphs) return false;
    const auto n = static_cast<qsizetype>(text.size());
    glyphIndexes_.resize(n);
    positions_.resize(n);
    const qreal baseline = y + font_->Ascent();
    qreal pen = x;
    // Glyphs are packed to the front and the lists cut to `kept` afterwards. Three bytes from x
    // 16, each 8 wide, the middle one missing in the font: positions 16 and 32 are kept, and the
    // fallback gets 24.
    qsizetype kept = 0;
    fallback_.clear();
    for (qsizetype i = 0; i < n; ++i) {
        const auto byte = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
        const quint32 glyph = (*glyphs)[byte];
        const qreal advance = font_->Advance(page_, byte);
        // Glyph 0 is by font convention the "missing glyph" box.
        if (glyph != 0) {
            glyphIndexes_[kept] = glyph;
            positions_[kept] = QPointF(pen, baseline);
            ++kept;
        } else {
            fallback_.push_back({pen, advance, byte});
        }
        // The pen moves on for a missing glyph too, so what follows keeps its column.
        pen += advance;
    }
    glyphIndexes_.resize(kept);
    positions_.resize(kept);
    if (kept > 0) {
        QGlyphRun run;
        run.setRawFont(font_->Raw());
        run.setGlyphIndexes(glyphIndexes_);
        run.setPositions(positions_);
        // The positions are already in the painter's coordinates, so the run itself is drawn at
        // the origin.
        painter_.drawGlyphRun(QPointF(0, 0), run);
    }
    // Characters the font lacks come from Qt's fallback fonts, each in its own cell.
    for (const Fallback& f : fallback_) {
        const QString c(QChar(static_cast<char16_t>(ToUnicode(page_, f.Byte))));
        const qreal own = painter_.fontMetrics().horizontalAdvance(c);
        // Centres the character in its cell: 6 wide in an advance of 10 starts 2 in. A wider one
        // starts at the cell's left edge and runs over to the right.
        painter_.drawText(QPointF(f.X + std::max<qreal>(0, (f.Advance - own) / 2), baseline), c);
    }
    // A glyph run's own decorations land by its bounding box; drawn here they sit where drawText puts them.
    const QFont& font = font_->Font();
    if (font.underline() || font.strikeOut()) {
        const QFontMetricsF& m = font_->ExactMetrics();
        // At least 1 thick, so that a thin font's line does not vanish. The lines span from `x` to
        // the final pen, fallback cells included.
        const qreal thickness = std::max<qreal>(1, std::round(m.lineWidth()));
        const QColor colour = painter_.pen().color();
        if (font.underline())
            painter_.fillRect(QRectF(x, std::round(baseline + m.underlinePos()), pen - x, thickness), colour);
        if (font.strikeOut())
            painter_.fillRect(QRectF(x, std::round(baseline - m.strikeOutPos()), pen - x, thickness), colour);
    }
    return true;
}

double QtTextSurface::TextWidth(std::string_view text) { return font_->Width(text, page_); }

void QtTextSurface::FillRect(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
                             COLORREF colour) {
    // Needed for more than speed: under a zoom the one-pixel minimum below would make an empty
    // rectangle visible.
    if (width <= 0 || height <= 0) return;
    const QTransform transform = painter_.worldTransform();
    // Qt orders the transform types by complexity, so this lets through no transform and a plain
    // shift.
    if (transform.type() <= QTransform::TxTranslate) {
        painter_.fillRect(x, y, width, height, ToQColor(colour));
        return;
    }
    // Zoomed, edges land on whole pixels, so neighbouring cells still meet, and
    // a stroke keeps at least one pixel however small the zoom.
    const QRectF on = transform.mapRect(QRectF(x, y, width, height));
    // The edges are rounded, not the width. At zoom 1.5 the cells 0 to 3 and 3 to 6 map to 0 to
    // 4.5 and 4.5 to 9; both round the shared edge to 5, leaving neither gap nor overlap.
    const int left = qRound(on.left()), top = qRound(on.top());
    const int right = std::max(left + 1, qRound(on.right())), bottom = std::max(top + 1, qRound(on.bottom()));
    // The rectangle is now in device pixels, so the transform is taken off for the fill and must
    // be put back for what is drawn next.
    painter_.setWorldTransform(QTransform());
    painter_.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(colour));
    painter_.setWorldTransform(transform);
}

COLORREF QtTextSurface::GetBkColor() {
    const QColor c = painter_.background().color();
    return RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue()));
}

std::int16_t QtTextSurface::TextHeight() { return static_cast<std::int16_t>(font_->Height()); }

void QtTextSurface::SetZoom(double factor) {
    // Built from `base_` each time, so zooms replace each other: 2 and then 1.5 gives 1.5, not 3.
    // The scale applies first, which leaves the base's own shift unscaled.
    painter_.setWorldTransform(QTransform::fromScale(factor, factor) * base_);
}

BackgroundMode QtTextSurface::GetBkMode() {
    return painter_.backgroundMode() == Qt::OpaqueMode ? BackgroundMode::Opaque : BackgroundMode::Transparent;
}

void QtTextSurface::SetBkMode(BackgroundMode mode) {
    painter_.setBackgroundMode(mode == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
}

}  // namespace lorikeet
