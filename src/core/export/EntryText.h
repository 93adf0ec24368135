#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// EntryText with where each of its lines starts, counted in characters (code
// points, as accessibility offsets count), so that a screen reader reads the
// very text Copy Entry copies and finds the selected line in it.
struct EntryLines {
    std::string Text;
    // One start per line, then the length of the whole text.
    std::vector<int> Starts{0};

    int LineCount() const { return static_cast<int>(Starts.size()) - 1; }
    int Length() const { return Starts.back(); }
    // Where line `line` (from 1) starts and where the next one does (after
    // its "\n"); held within the text.
    int LineStart(int line) const;
    int LineEnd(int line) const;
    // The line holding character `offset`: 1 before the text, the last past
    // its end, 0 when there are no lines.
    int LineAt(int offset) const;
};
EntryLines EntryLinesText(const GuideFile& guide, const ExportStyle& style = {});

// The name of the entry in the buffer (text/EntryName.h), from its own lines.
std::string EntryHeading(const GuideFile& guide, const ExportStyle& style = {});

// A stored caption or line (its closing zero included) as the reader shows a
// line, in UTF-8, trailing blanks removed.
std::string ShownText(std::string_view stored, const ExportStyle& style = {});

}  // namespace lorikeet
