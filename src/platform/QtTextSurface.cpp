#include "platform/QtTextSurface.h"

#include <QColor>
#include <QPainter>

#include "platform/QtColour.h"
#include "platform/QtFontRegistry.h"

namespace lorikeet {

QString DosToQString(std::string_view bytes, CodePage page) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes) *out++ = QChar(static_cast<char16_t>(ToUnicode(page, static_cast<std::uint8_t>(c))));
    return text;
}

QtTextSurface::QtTextSurface(QPainter& painter, const QtFontRegistry& fonts)
    : painter_(painter), fonts_(fonts), own_(std::in_place, painter.font()) {
    font_ = &*own_;
}

void QtTextSurface::SelectFont(const FontEntry& font) {
    page_ = CodePageForCharSet(font.Font.lfCharSet);
    const MeasuredFont* registered = fonts_.Find(font.Handle);
    if (registered && registered == font_) return;
    if (registered) {
        font_ = registered;
    } else {
        own_.emplace(QFontFromLogFont(font.Font));
        font_ = &*own_;
    }
    painter_.setFont(font_->Font());
}

void QtTextSurface::SetTextColor(COLORREF colour) {
    const QColor wanted = ToQColor(colour);
    // Every run sets its colour; a new pen each time costs more than the text it draws.
    const QPen& pen = painter_.pen();
    if (pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.color() == wanted) return;
    painter_.setPen(wanted);
}

void QtTextSurface::DrawText(std::int16_t x, std::int16_t y, std::string_view text) {
    text_.resize(static_cast<qsizetype>(text.size()));
    QChar* out = text_.data();
    for (char c : text) *out++ = QChar(static_cast<char16_t>(ToUnicode(page_, static_cast<std::uint8_t>(c))));
    painter_.drawText(x, y + font_->Ascent(), text_);
}

double QtTextSurface::TextWidth(std::string_view text) { return font_->Width(text, page_); }

void QtTextSurface::FillRect(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
                             COLORREF colour) {
    if (width > 0 && height > 0) painter_.fillRect(x, y, width, height, ToQColor(colour));
}

COLORREF QtTextSurface::GetBkColor() {
    const QColor c = painter_.background().color();
    return RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue()));
}

std::int16_t QtTextSurface::TextHeight() { return static_cast<std::int16_t>(font_->Height()); }

BackgroundMode QtTextSurface::GetBkMode() {
    return painter_.backgroundMode() == Qt::OpaqueMode ? BackgroundMode::Opaque : BackgroundMode::Transparent;
}

void QtTextSurface::SetBkMode(BackgroundMode mode) {
    painter_.setBackgroundMode(mode == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
}

}  // namespace lorikeet
