#include "platform/QtTextSurface.h"

#include <QColor>
#include <QPainter>

#include "platform/QtFontRegistry.h"

namespace lorikeet {

QString DosToQString(std::string_view bytes, CodePage page) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes) *out++ = QChar(static_cast<char16_t>(ToUnicode(page, static_cast<std::uint8_t>(c))));
    return text;
}

QtTextSurface::QtTextSurface(QPainter& painter, const QtFontRegistry& fonts)
    : painter_(painter), fonts_(fonts), metrics_(painter.font()) {}

void QtTextSurface::SelectFont(const FontEntry& font) {
    const QFont* registered = fonts_.Find(font.Handle);
    painter_.setFont(registered ? *registered : QFontFromLogFont(font.Font));
    metrics_ = QFontMetrics(painter_.font());
    page_ = CodePageForCharSet(font.Font.lfCharSet);
}

void QtTextSurface::SetTextColor(COLORREF colour) {
    painter_.setPen(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
}

void QtTextSurface::DrawText(std::int16_t x, std::int16_t y, std::string_view text) {
    painter_.drawText(x, y + metrics_.ascent(), DosToQString(text, page_));
}

std::uint16_t QtTextSurface::TextWidth(std::string_view text) {
    return static_cast<std::uint16_t>(metrics_.horizontalAdvance(DosToQString(text, page_)));
}

std::int16_t QtTextSurface::TextHeight() { return static_cast<std::int16_t>(metrics_.height()); }

BackgroundMode QtTextSurface::GetBkMode() {
    return painter_.backgroundMode() == Qt::OpaqueMode ? BackgroundMode::Opaque : BackgroundMode::Transparent;
}

void QtTextSurface::SetBkMode(BackgroundMode mode) {
    painter_.setBackgroundMode(mode == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
}

}  // namespace lorikeet
