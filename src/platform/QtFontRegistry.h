#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>

#include <array>
#include <memory>
#include <string_view>

#include <unordered_map>

#include "text/CodePage.h"
#include "fonts/FontEntry.h"
#include "fonts/FontFactory.h"

namespace lorikeet {

// The QFont a font description asks for: family from the face name (fontconfig
// substitutes), pixel size from lfHeight (positive: cell height, negative:
// character height), weight, italic, underline, strike-out, fixed pitch as a hint.
QFont QFontFromLogFont(const LOGFONT& font);

// A font made for drawing guide text, with what measuring needs: its metrics
// and, per code page, the advance of every byte, found as they are first asked for.
class MeasuredFont {
public:
    explicit MeasuredFont(const QFont& font);
    const QFont& Font() const { return font_; }
    const QFontMetricsF& ExactMetrics() const { return exact_; }
    // Kept apart from the metrics, which ask the paint device each time.
    int Height() const { return height_; }
    int Ascent() const { return ascent_; }
    qreal Advance(CodePage page, std::uint8_t byte) const;
    // The width of guide bytes: the sum of their advances, unrounded (the font
    // is made without kerning, so that is what drawing them gives).
    qreal Width(std::string_view bytes, CodePage page) const;

    // Each byte's glyph in the font itself, 0 where the font has none (the
    // character then needs Qt's fallback fonts); null for a value that names
    // no page. Guide text needs no shaping: drawing these glyphs at the bytes'
    // advances draws what drawText would, without shaping every run again.
    using GlyphTable = std::array<quint32, 256>;
    const GlyphTable* Glyphs(CodePage page) const;
    const QRawFont& Raw() const { return raw_; }
    // The cell of a fixed-pitch font, 0 for a proportional one.
    qreal Cell() const { return cell_; }

private:
    using AdvanceTable = std::array<qreal, 256>;
    static constexpr std::size_t PageCount = static_cast<std::size_t>(CodePage::CP775) + 1;
    // The table of `page`, made when first asked for, unmeasured bytes at -1;
    // null for a value that names no page (measured each time).
    AdvanceTable* Table(CodePage page) const;
    qreal Measure(AdvanceTable* table, CodePage page, std::uint8_t byte) const;

    QFont font_;
    QFontMetricsF exact_;
    int height_;
    int ascent_;
    QRawFont raw_;
    qreal cell_;
    mutable std::array<std::unique_ptr<AdvanceTable>, PageCount> advances_;
    mutable std::array<std::unique_ptr<GlyphTable>, PageCount> glyphs_;
};

// The platform's fonts by handle: non-zero 16-bit ids, reused once freed.
class QtFontRegistry final : public FontFactory {
public:
    FontHandle Create(const LOGFONT& font) override { return Add(font); }
    void Delete(FontHandle handle) override { Remove(handle); }

    // 0 when all ids are in use.
    FontHandle Add(const LOGFONT& font);
    void Remove(FontHandle handle);
    // The font of a handle, or null.
    const MeasuredFont* Find(FontHandle handle) const;
    std::size_t Count() const { return fonts_.size(); }

private:
    std::unordered_map<FontHandle, MeasuredFont> fonts_;
    FontHandle next_ = 1;
};

}  // namespace lorikeet
