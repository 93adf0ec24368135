#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <optional>
#include <vector>

#include "text/CodePage.h"
#include "platform/QtFontRegistry.h"
#include "view/TextSurface.h"

class QPainter;

namespace lorikeet {


// Guide bytes through the selected font's code page.
QString DosToQString(std::string_view bytes, CodePage page);

// The text surface over a QPainter whose origin is already at minus the
// scroll position. Fonts come from the registry by handle; an entry without a
// registered handle is drawn with a font made from its description.
class QtTextSurface final : public TextSurface {
public:
    QtTextSurface(QPainter& painter, const QtFontRegistry& fonts);

    void SelectFont(const FontEntry& font) override;
    void SetTextColor(COLORREF colour) override;
    void DrawText(std::int16_t x, std::int16_t y, std::string_view text) override;
    double TextWidth(std::string_view text) override;
    void FillRect(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, COLORREF colour) override;
    // The painter's background brush: the window's base colour, paper in print.
    COLORREF GetBkColor() override;
    std::int16_t TextHeight() override;
    void SetZoom(double factor) override;
    BackgroundMode GetBkMode() override;
    void SetBkMode(BackgroundMode mode) override;

private:
    QPainter& painter_;
    const QtFontRegistry& fonts_;
    // The selected font; `own_` holds one made from a description that has no handle.
    const MeasuredFont* font_ = nullptr;
    std::optional<MeasuredFont> own_;
    CodePage page_ = CodePage::CP437;
    // The painter's transform when the surface was made: a zoom applies on top of it.
    QTransform base_;
    // Draws the run as the font's own glyphs at the bytes' advances, a
    // character the font lacks from a fallback font in its cell; false,
    // drawing nothing, when the font has no glyph table.
    bool DrawGlyphs(std::int16_t x, std::int16_t y, std::string_view text);

    QString text_;  // reused for every run drawn
    QList<quint32> glyphIndexes_;
    QList<QPointF> positions_;
    struct Fallback {
        qreal X;
        qreal Advance;
        std::uint8_t Byte;
    };
    std::vector<Fallback> fallback_;
};

}  // namespace lorikeet
