#pragma once

#include "dialogs/Services.h"

class QPrinter;
class QWidget;

namespace lorikeet {

// Prints the entry of `request` on `printer` as the window shows it: laid out
// and drawn by the core's entry view on a print surface, in the window's
// fonts, paginated between lines, each page under a header with the title
// and its number. Without colours (the request's, or a printer set to
// grey) the text is black and ^A is bold, as with DOS Colours off. The page
// range the printer was given is kept. False when the printer cannot start.
bool PrintEntryPages(QPrinter& printer, const PrintRequest& request);

// Qt's print dialog, Print to PDF among its printers, then PrintEntryPages.
PrintOutcome RunPrintDialog(QWidget* owner, const PrintRequest& request);

}  // namespace lorikeet
