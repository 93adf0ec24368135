#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/CodePage.h"

namespace lorikeet {

class GuideFile;

// One stored line (its bytes, closing zero included) as UTF-8 text: codes
// decoded, space runs expanded, every byte through `page`; what
// Utf8LineDecoder gives, as a string of its own.
std::string PlainLineText(std::string_view line, CodePage page = CodePage::CP437);

// The same text with the terminal's bold and underline (SGR 1 and 4) around
// bold and underlined runs, DOS attributes in its 16 colours (SGR 30-37 and
// 90-97 on 40-47 and 100-107) and reverse as SGR 7; each line ends with its
// styles switched off.
// Guide bytes never reach the terminal as control codes: they turn into
// their screen pictures first.
std::string TerminalLineText(std::string_view line, CodePage page = CodePage::CP437);

enum class LineTextMode { Plain, Terminal };

// Lines 1 to LineCount of the entry on display, See Also lines included.
std::vector<std::string> EntryLineTexts(const GuideFile& guide, LineTextMode mode,
                                        CodePage page = CodePage::CP437);

}  // namespace lorikeet
