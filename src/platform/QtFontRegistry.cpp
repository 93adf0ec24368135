/*
 * Turns logical font descriptions into Qt fonts, keeps them under handles and measures single-byte
 * text with them. Add converts a description and stores it as a MeasuredFont, which takes its
 * height, ascent and cell when built and fills its tables of glyphs and advances page by page on
 * demand. Advance and Width share the same table and the same Measure, so both give a byte the
 * same width. The tables are filled inside const methods without a lock, so calls on one font
 * belong on one thread.
 */
#include "platform/QtFontRegistry.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lorikeet {

QFont QFontFromLogFont(const LOGFONT& lf) {
    // A name that fills the whole array has no terminator; find then gives the end and all of it
    // is used.
    const auto faceEnd = std::find(lf.lfFaceName.begin(), lf.lfFaceName.end(), '\0');
    QFont font(QString::fromLatin1(lf.lfFaceName.data(), static_cast<int>(faceEnd - lf.lfFaceName.begin())));
    // lfHeight 0 asks for the default size.
    const int height = lf.lfHeight == 0 ? 16 : std::min(std::abs(static_cast<int>(lf.lfHeight)), 1000);
    font.setPixelSize(std::max(height, 1));
    if (lf.lfHeight > 0) {
        // A positive height is the cell (ascent plus descent): scale the em size to it.
        const int cell = QFontMetrics(font).height();
        // For example, a wanted cell of 16 that measures 19 gives 16 * 16 / 19 = 13.47, so the em
        // size becomes 13 pixels.
        if (cell > 0 && cell != height)
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(double(height) * height / cell))));
    }
    // Weight 0 leaves the font's default weight in place.
    if (lf.lfWeight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight, 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    // Widths are sums of advances; kerning would make drawn text disagree with them.
    font.setKerning(false);
    if ((lf.lfPitchAndFamily & 3) == 1) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    return font;
}

// cell_ is measured through exact_, so exact_ must stay declared before it. QFontInfo describes
// the font Qt really found, which may not have the pitch asked for.
MeasuredFont::MeasuredFont(const QFont& font)
    : font_(font),
      exact_(font),
      height_(QFontMetrics(font).height()),
      ascent_(QFontMetrics(font).ascent()),
      raw_(QRawFont::fromFont(font)),
      cell_(QFontInfo(font).fixedPitch() ? exact_.horizontalAdvance(QLatin1Char('M')) : 0) {}

const MeasuredFont::GlyphTable* MeasuredFont::Glyphs(CodePage page) const {
    const auto index = static_cast<std::size_t>(page);
    if (index >= PageCount || !raw_.isValid()) return nullptr;
    std::unique_ptr<GlyphTable>& table = glyphs_[index];
    if (!table) {
        table = std::make_unique<GlyphTable>();
        for (int b = 0; b < 256; ++b) {
            const QChar c(static_cast<char16_t>(ToUnicode(page, static_cast<std::uint8_t>(b))));
            quint32 glyph = 0;
            int count = 1;
            // A failed lookup is stored as 0 too, the same as a missing glyph.
            if (!raw_.glyphIndexesForChars(&c, 1, &glyph, &count) || count != 1) glyph = 0;
            (*table)[static_cast<std::size_t>(b)] = glyph;
        }
    }
    return table.get();
}

MeasuredFont::AdvanceTable* MeasuredFont::Table(CodePage page) const {
    const auto index = static_cast<std::size_t>(page);
    if (index >= PageCount) return nullptr;
    std::unique_ptr<AdvanceTable>& table = advances_[index];
    if (!table) {
        table = std::make_unique<AdvanceTable>();
        table->fill(-1);
    }
    return table.get();
}

qreal MeasuredFont::Measure(AdvanceTable* table, CodePage page, std::uint8_t byte) const {
    const auto measure = [&] {
        // In a fixed-pitch font every byte is one cell, as on a DOS screen: a
        // character the font lacks (drawn from a fallback font) keeps the columns.
        if (cell_ > 0) {
            // Without a glyph table the metrics below decide.
            const GlyphTable* glyphs = Glyphs(page);
            if (glyphs && (*glyphs)[byte] == 0) return cell_;
        }
        return exact_.horizontalAdvance(QChar(static_cast<char16_t>(ToUnicode(page, byte))));
    };
    if (!table) return measure();
    qreal& advance = (*table)[byte];
    // The reference writes the result into the table, so a byte is measured once per page.
    if (advance < 0) advance = measure();
    return advance;
}

qreal MeasuredFont::Advance(CodePage page, std::uint8_t byte) const { return Measure(Table(page), page, byte); }

qreal MeasuredFont::Width(std::string_view bytes, CodePage page) const {
    AdvanceTable* table = Table(page);
    qreal width = 0;
    for (char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        const qreal known = table ? (*table)[byte] : -1;
        width += known >= 0 ? known : Measure(table, page, byte);
    }
    return width;
}

FontHandle QtFontRegistry::Add(const LOGFONT& font) {
    // With all 65535 non-zero ids taken, the search below would never end.
    if (fonts_.size() >= 0xFFFF) return 0;
    while (next_ == 0 || fonts_.count(next_)) ++next_;
    const FontHandle handle = next_++;
    fonts_.emplace(handle, QFontFromLogFont(font));
    return handle;
}

void QtFontRegistry::Remove(FontHandle handle) { fonts_.erase(handle); }

// The pointer survives later Adds, since unordered_map does not move its elements, but not the
// Remove of its handle.
const MeasuredFont* QtFontRegistry::Find(FontHandle handle) const {
    const auto it = fonts_.find(handle);
    return it == fonts_.end() ? nullptr : &it->second;
}

}  // namespace lorikeet
