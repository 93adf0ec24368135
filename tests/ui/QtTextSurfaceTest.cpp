#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/QtFontRegistry.h"
#include "platform/QtTextSurface.h"

namespace lorikeet {
namespace {

LOGFONT Courier(std::int16_t height) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = 400;
    lf.lfPitchAndFamily = 1;
    std::strcpy(lf.lfFaceName.data(), "Courier New");
    return lf;
}

TEST(QtFontRegistryTest, LogFontBecomesQFont) {
    LOGFONT lf = Courier(-20);
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    const QFont f = QFontFromLogFont(lf);
    EXPECT_EQ(f.family(), "Courier New");
    EXPECT_EQ(f.pixelSize(), 20);
    EXPECT_EQ(f.weight(), QFont::Bold);
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
    EXPECT_TRUE(f.fixedPitch());
    // A positive height is the cell height.
    const QFont cell = QFontFromLogFont(Courier(16));
    EXPECT_NEAR(QFontMetrics(cell).height(), 16, 1);
    // Any face name bytes: no zero inside the 32 bytes is read no further.
    LOGFONT odd = Courier(0);
    odd.lfFaceName.fill('\xFF');
    EXPECT_EQ(QFontFromLogFont(odd).family().size(), 32);
}

TEST(QtFontRegistryTest, HandlesAreNonZeroAndReused) {
    QtFontRegistry r;
    const FontHandle a = r.Add(Courier(16));
    const FontHandle b = r.Add(Courier(20));
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_NE(a, b);
    ASSERT_NE(r.Find(b), nullptr);
    r.Remove(a);
    EXPECT_EQ(r.Find(a), nullptr);
    EXPECT_EQ(r.Count(), 1u);
    EXPECT_EQ(r.Find(0), nullptr);
}

TEST(QtTextSurfaceTest, MeasuresAndDrawsThroughTheCodePage) {
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtFontRegistry registry;
    FontEntry entry;
    entry.Font = Courier(16);
    entry.Handle = registry.Add(entry.Font);
    entry.Colour = 0x0000FF;  // red in the low byte
    QtTextSurface surface(painter, registry);
    surface.SelectFont(entry);
    surface.SetTextColor(entry.Colour);
    const QFontMetrics m(registry.Find(entry.Handle)->Font());
    EXPECT_EQ(surface.TextHeight(), m.height());
    // Exact widths: fractions of a pixel are kept.
    const QFontMetricsF exact(registry.Find(entry.Handle)->Font());
    EXPECT_NEAR(surface.TextWidth("\xB3\xB3"), exact.horizontalAdvance(QString::fromUtf8("\u2502\u2502")), 0.01);
    EXPECT_NEAR(surface.TextWidth("abcdefghij"), 10 * exact.horizontalAdvance(QChar('a')), 0.01);
    surface.SetBkMode(BackgroundMode::Opaque);
    EXPECT_EQ(surface.GetBkMode(), BackgroundMode::Opaque);
    surface.SetBkMode(BackgroundMode::Transparent);
    surface.DrawText(10, 10, "\xDB\xDB\xDB");  // full blocks
    painter.end();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(255, 0, 0)) ++red;
    EXPECT_GT(red, 50);
    EXPECT_EQ(DosToQString("A\x01\x82", CodePage::CP437), QString::fromUtf8("A\u263A\u00e9"));
}

// The surface keeps the pen it finds when the colour is already right; a pen
// set on the painter behind its back (here one that draws nothing) is replaced.
TEST(QtTextSurfaceTest, EachRunDrawsInItsColourWhateverPenThePainterHad) {
    QImage image(300, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtFontRegistry registry;
    FontEntry entry;
    entry.Font = Courier(16);
    entry.Handle = registry.Add(entry.Font);
    QtTextSurface surface(painter, registry);
    surface.SelectFont(entry);
    const struct { COLORREF colour; QColor drawn; bool noPenFirst; } runs[] = {
        {0x0000FF, QColor(255, 0, 0), false}, {0x00FF00, QColor(0, 255, 0), false},
        {0x0000FF, QColor(255, 0, 0), false}, {0x000000, QColor(0, 0, 0), true},
    };
    const int step = static_cast<int>(surface.TextWidth("\xDB\xDB\xDB")) + 10;
    for (std::size_t i = 0; i < std::size(runs); ++i) {
        if (runs[i].noPenFirst) painter.setPen(Qt::NoPen);  // black, but draws nothing
        surface.SetTextColor(runs[i].colour);
        surface.DrawText(static_cast<std::int16_t>(static_cast<int>(i) * step), 5, "\xDB\xDB\xDB");
    }
    painter.end();
    for (std::size_t i = 0; i < std::size(runs); ++i) {
        int hits = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = static_cast<int>(i) * step; x < static_cast<int>(i + 1) * step - 10; ++x)
                if (image.pixelColor(x, y) == runs[i].drawn) ++hits;
        EXPECT_GT(hits, 50) << "run " << i;
    }
}

// Guide text is drawn as the font's own glyphs at the measured advances, so
// what is drawn is where the layout measured it; a character the font lacks
// comes from a fallback font and, in a fixed-pitch font, keeps to its cell.
TEST(QtTextSurfaceTest, GlyphsLandWhereTheyWereMeasuredAndFallbacksKeepTheColumns) {
    QtFontRegistry registry;
    FontEntry entry;
    entry.Font = Courier(16);
    entry.Handle = registry.Add(entry.Font);
    const MeasuredFont& font = *registry.Find(entry.Handle);
    ASSERT_GT(font.Cell(), 0);  // Courier New's stand-in is fixed pitch
    const MeasuredFont::GlyphTable* glyphs = font.Glyphs(CodePage::CP437);
    ASSERT_NE(glyphs, nullptr);
    EXPECT_NE((*glyphs)['M'], 0u);
    for (std::uint8_t b : {std::uint8_t{0x01}, std::uint8_t{0x03}, std::uint8_t{'M'}, std::uint8_t{0xB3}})
        EXPECT_DOUBLE_EQ(font.Advance(CodePage::CP437, b), font.Cell()) << int{b};

    // "MMMM" drawn as glyphs and by Qt's drawText ends on the same column.
    const auto inkRight = [&](bool glyphPath) {
        QImage image(200, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (glyphPath) {
            QtTextSurface surface(painter, registry);
            surface.SelectFont(entry);
            surface.SetTextColor(0);
            surface.DrawText(10, 5, "MMMM\x01");
        } else {
            painter.setFont(font.Font());
            painter.setPen(Qt::black);
            painter.drawText(QPointF(10, 5 + font.Ascent()), QStringLiteral("MMMM"));
        }
        painter.end();
        int right = -1, fallbackInk = 0;
        const int cellEnd = 10 + static_cast<int>(4 * font.Cell());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) >= 128) continue;
                if (x < cellEnd) right = std::max(right, x);
                else ++fallbackInk;
            }
        return std::make_pair(right, fallbackInk);
    };
    const auto glyphs4 = inkRight(true);
    const auto qt4 = inkRight(false);
    EXPECT_NEAR(glyphs4.first, qt4.first, 1);
    EXPECT_GT(glyphs4.second, 0);  // the smiley, from a fallback font, was drawn after them
}

}  // namespace
}  // namespace lorikeet
