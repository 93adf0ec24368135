#pragma once

#include <QPainter>

#include <optional>

#include "platform/QtTextSurface.h"

class QPrinter;

namespace lorikeet {

class QtFontRegistry;

// A printer's pages as the surface an entry is laid out and drawn on, as the
// window's own is: a unit is a pixel of a screen at 96 dots an inch (the
// fonts' sizes are pixels), and the paper is white. Shrink makes units
// smaller still, so that content wider than the paper fits its width.
class QtPrintSurface {
public:
    static constexpr double UnitsPerInch = 96;

    QtPrintSurface(QPrinter& printer, const QtFontRegistry& fonts);
    ~QtPrintSurface();
    QtPrintSurface(const QtPrintSurface&) = delete;
    QtPrintSurface& operator=(const QtPrintSurface&) = delete;

    // False when the printer could not be started (no file, no printer).
    bool IsActive() const { return painter_.isActive(); }
    TextSurface& Surface() { return *surface_; }
    QPainter& Painter() { return painter_; }

    // The printable area of a page, in units.
    int Width() const;
    int Height() const;
    // Draws `factor` (below 1) times smaller from now on.
    void Shrink(double factor);
    bool NextPage();

private:
    QPrinter& printer_;
    QPainter painter_;
    double scale_ = 1;  // device pixels a unit
    std::optional<QtTextSurface> surface_;
};

}  // namespace lorikeet
