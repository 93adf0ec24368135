#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "export/ExportStyle.h"

namespace lorikeet {

class GuideFile;

// The lines of the entry in the buffer that are its own: a long entry's See
// Also lines, which the reader appends after a blank line and "See Also:",
// are left out.
int OwnLineCount(const GuideFile& guide);

// Line `line` (from 1) of the entry in the buffer as the window shows its
// text: decoded, in UTF-8, trailing blanks removed; empty past the last line.
std::string ShownLineText(const GuideFile& guide, int line, const ExportStyle& style = {});
// The whole entry so: its See Also lines included, every line ended by "\n".
std::string EntryText(const GuideFile& guide, const ExportStyle& style = {});

// The name of the entry in the buffer (text/EntryName.h), from its own lines.
std::string EntryHeading(const GuideFile& guide, const ExportStyle& style = {});

// A stored caption or line (its closing zero included) as the reader shows a
// line, in UTF-8, trailing blanks removed.
std::string ShownText(std::string_view stored, const ExportStyle& style = {});

}  // namespace lorikeet
