#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lorikeet {

// The longest name, in bytes, before it is cut (at a character) and an ellipsis added.
inline constexpr std::size_t EntryNameLimit = 60;

// Blanks, tabs and no-break spaces cut at both ends (UTF-8), as names and
// titles are kept and queries are read.
std::string_view TrimBlanks(std::string_view text);

// The name a line's text (UTF-8, as shown) gives an entry: the text with its
// blanks run together and cut off at both ends, at most about EntryNameLimit
// bytes; empty when it holds no ASCII letter or digit, as a box's border or
// a rule does not name anything.
std::string NameOfLine(std::string_view text);

// The one rule for an entry's name, wherever it is shown (search results,
// export headings and pages, the unreached entries of an export): the name
// of its first own line that gives one, `text(i)` being line i (from 1) as
// shown; empty when none does.
template <typename LineText>
std::string EntryName(int ownLines, LineText&& text) {
    for (int i = 1; i <= ownLines; ++i) {
        std::string name = NameOfLine(text(i));
        if (!name.empty()) return name;
    }
    return {};
}

}  // namespace lorikeet
