/*
 * Scales a painter on a printer to units of 1/96 inch and keeps scale_ in step with it, so that
 * sizes come back in units.
 */
#include "platform/QtPrintSurface.h"

#include <QPrinter>

namespace lorikeet {

QtPrintSurface::QtPrintSurface(QPrinter& printer, const QtFontRegistry& fonts) : printer_(printer) {
    // On failure surface_ stays empty, so check IsActive before calling Surface.
    if (!painter_.begin(&printer_)) return;
    // At 600 dots an inch this is 6.25, and 4800 printable pixels make a Width of 768.
    scale_ = printer_.resolution() / UnitsPerInch;
    painter_.scale(scale_, scale_);
    // Reverse runs take the paper's colour for their text.
    painter_.setBackground(Qt::white);
    surface_.emplace(painter_, fonts);
}

QtPrintSurface::~QtPrintSurface() {
    surface_.reset();
    if (painter_.isActive()) painter_.end();
}

int QtPrintSurface::Width() const {
    return static_cast<int>(printer_.pageLayout().paintRectPixels(printer_.resolution()).width() / scale_);
}

int QtPrintSurface::Height() const {
    return static_cast<int>(printer_.pageLayout().paintRectPixels(printer_.resolution()).height() / scale_);
}

void QtPrintSurface::Shrink(double factor) {
    if (factor <= 0 || factor >= 1) return;
    painter_.scale(factor, factor);
    scale_ *= factor;
}

bool QtPrintSurface::NextPage() { return printer_.newPage(); }

}  // namespace lorikeet
