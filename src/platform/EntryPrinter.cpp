#include "platform/EntryPrinter.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <vector>

#include "fonts/FontSet.h"
#include "guide/GuideFile.h"
#include "platform/QtFontRegistry.h"
#include "platform/QtPrintSurface.h"
#include "view/EntryPages.h"
#include "view/EntryLayout.h"

namespace lorikeet {

bool PrintEntryPages(QPrinter& printer, const PrintRequest& request) {
    if (!request.Guide || !request.Fonts || !request.Guide->IsPrepared()) return false;
    const bool colours = request.DosColours && printer.colorMode() == QPrinter::Color;
    // Fonts of the print's own, from the window's descriptions.
    QtFontRegistry registry;
    FontSet fonts = *request.Fonts;
    for (FontEntry& font : fonts.Entries) {
        font.Handle = 0;
        if (!colours) font.Colour = RGB(0, 0, 0);
    }
    CreateFonts(registry, fonts);
    QtPrintSurface page(printer, registry);
    if (!page.IsActive()) return false;
    TextSurface& surface = page.Surface();
    surface.SetBkMode(BackgroundMode::Transparent);
    // The entry's lines laid out for the paper, no line selected; the window's layout stays its own.
    const GuideFile& guide = *request.Guide;
    EntryLayout layout;
    layout.LayOut(surface, guide.Entry(), guide.LineCount, 0,
                  {fonts, colours ? AttributeCodes::Colours : AttributeCodes::Bold, 100, std::nullopt});
    // Lines wider than the paper: everything smaller, never cut at the right.
    if (layout.ContentWidth() > page.Width() && page.Width() > 0)
        page.Shrink(static_cast<double>(page.Width()) / layout.ContentWidth());
    const int width = page.Width();
    const int height = page.Height();

    QPainter& painter = page.Painter();
    const QFont headerFont = registry.Find(fonts.Slot(FontSet::StandardBase).Handle)
                                  ? registry.Find(fonts.Slot(FontSet::StandardBase).Handle)->Font()
                                  : painter.font();
    const int headerLine = QFontMetrics(headerFont).height();
    const int bodyTop = headerLine * 2;
    const int bodyHeight = std::max(1, height - bodyTop);

    const int laidOut = layout.LaidOutLines();
    const std::vector<int> starts = PageStarts(layout.Tops(), laidOut, bodyHeight);
    const int pages = static_cast<int>(starts.size());
    std::vector<std::pair<int, int>> ranges;
    if (printer.printRange() == QPrinter::PageRange)
        for (const QPageRanges::Range& r : printer.pageRanges().toRangeList()) ranges.emplace_back(r.from, r.to);
    const std::vector<int> chosen = PagesToPrint(pages, ranges);
    // A range past the last page prints nothing: a failure, not a blank job.
    if (chosen.empty()) {
        printer.abort();
        return false;
    }
    const QString title = QString::fromUtf8(request.Title.data(), static_cast<qsizetype>(request.Title.size()));
    for (const int p : chosen) {
        if (p != chosen.front() && !page.NextPage()) return false;
        painter.save();
        painter.setFont(headerFont);
        painter.setPen(Qt::black);
        const QRect header(EntryLayout::LeftMargin, 0, width - EntryLayout::LeftMargin, headerLine);
        painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, title);
        painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(PageNumberText(p, pages)));
        painter.fillRect(EntryLayout::LeftMargin, headerLine + headerLine / 4, width - EntryLayout::LeftMargin, 1, Qt::black);
        painter.restore();

        const int first = starts[static_cast<std::size_t>(p - 1)];
        const int next = p < pages ? starts[static_cast<std::size_t>(p)] : laidOut + 1;
        if (laidOut == 0) continue;
        const int top = layout.Top(first);
        const int bottom = layout.Top(next);
        painter.save();
        painter.setClipRect(0, bodyTop, width, bottom - top);
        painter.translate(0, bodyTop - top);
        layout.Draw(surface, top, bottom - 1, 0, nullptr);
        painter.restore();
    }
    return true;
}

PrintOutcome RunPrintDialog(QWidget* owner, const PrintRequest& request) {
    QPrinter printer(QPrinter::HighResolution);
    const QString title = QString::fromUtf8(request.Title.data(), static_cast<qsizetype>(request.Title.size()));
    // The dialog proposes its PDF file from the document's name with the
    // last ".suffix" cut off, which would cut "v1.06" from a title; it gets
    // a name that ends in the suffix it wants, and the job its real title.
    QString proposed = title;
    proposed.replace(QLatin1Char('/'), QLatin1Char('-'));
    printer.setDocName(proposed + QStringLiteral(".pdf"));
    printer.setColorMode(request.DosColours ? QPrinter::Color : QPrinter::GrayScale);
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QCoreApplication::translate("Export", "Print Entry"));
    if (dialog.exec() != QDialog::Accepted) return PrintOutcome::Cancelled;
    printer.setDocName(title);
    return PrintEntryPages(printer, request) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

}  // namespace lorikeet
