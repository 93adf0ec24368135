#pragma once

#include <string>

#include "dialogs/Services.h"
#include "export/ExportFormat.h"
#include "export/ExportStyle.h"
#include "view/HitHighlight.h"
#include "resources/DialogTemplate.h"

namespace lorikeet {

class GuideFile;
struct FontSet;

// A guide window as the commands that take its text out see it.
struct EntrySource {
    GuideFile& Guide;  // the window's guide, with the entry shown in its buffer
    const FontSet& Fonts;
    ExportStyle Style;  // the code page of the window's standard font, and its DOS Colours
};

// Each command returns what the frame's status bar says of it, empty for nothing.

// Copy Line: the selected line's text as shown, in UTF-8, to the clipboard.
std::string CopyLineCommand(Services& services, const EntrySource& source);
// Copy Entry: every line of the entry, its See Also lines included.
std::string CopyEntryCommand(Services& services, const EntrySource& source);

// The characters of `range` as shown, each line's part in UTF-8 (trailing
// blanks removed), the lines joined by "\n".
std::string SelectedText(const GuideFile& guide, const TextRange& range, const ExportStyle& style = {});
// Copy Line and Copy Entry while the mouse has selected text: that text.
std::string CopySelectionCommand(Services& services, const EntrySource& source, const TextRange& range);

// Save Entry As: a save dialog whose name's extension chooses the form (.txt,
// .html, .md); an existing file is replaced only when the user says so, and
// never the guide itself. The file is written whole or not at all.
std::string SaveEntryAsCommand(Services& services, WindowId owner, const EntrySource& source);

// Export Guide's form (EXPORTGUIDE): a choice of each format, in the order
// of the format rows; the folder is chosen after it.
const DialogTemplate& ExportGuideTemplate();
// The id of the choice of `format` in that form.
int ExportChoiceId(ExportFormat format);

// Export Guide: the form, a folder, then every entry of the
// guide into it (see ExportGuide) while a progress box can stop it. A folder
// that holds files is used only when the user says so. The guide is read
// through a file of its own: the window's entry and history stay.
std::string ExportGuideCommand(Services& services, WindowId owner, const EntrySource& source);

// Print Entry: the print dialog, then the entry on its pages with the guide's
// title and the page number above each, in DOS colours as the window has them.
std::string PrintEntryCommand(Services& services, WindowId owner, const EntrySource& source);

// The title a page or a header gives the guide: its own, through the code
// page of the window's standard font, or its file name without one.
std::string GuideTitle(const GuideFile& guide, CodePage page);

}  // namespace lorikeet
