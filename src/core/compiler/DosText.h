#pragma once

#include <string>
#include <string_view>

namespace lorikeet {

// How a piece of UTF-8 source text is stored in a guide (code page 437).
enum class DosTextKind {
    // Titles, credits and menu captions: shown as they are, so ^^ (a caret) is their only code.
    Plain,
    // See Also captions: the reader appends them to the entry as lines, so they take the in-line codes.
    Caption,
    // Entry lines: the in-line codes, and runs of three spaces or more stored as 0xFF and their count.
    Line,
};

// Encodes `utf8` (without its line end) and appends it to `out`. Tabs in
// captions and lines stop every 8 columns (codes take none); elsewhere a tab
// is a space. A character code page 437 lacks, a control character, bytes that
// are not UTF-8 or a malformed code give false and a message in `error`.
bool EncodeDosText(std::string_view utf8, DosTextKind kind, std::string& out, std::string& error);

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsUtf8(std::string_view text);

}  // namespace lorikeet
