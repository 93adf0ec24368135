#pragma once

#include <functional>
#include <string_view>

#include "search/FindRecord.h"

namespace lorikeet {

class GuideFile;

// How many characters of each line the search examines, markup codes included.
inline constexpr std::size_t SearchedCharacters = 40;

// Gives each empty radio group of the record its default: Current Section, Forward, Entire scope.
void FillFindDefaults(FindRecord& record);

// Whether `pattern` occurs in the examined start of the stored line; without
// case sensitivity both are compared with ASCII letters upper-cased.
bool LineMatches(std::string_view line, std::string_view pattern, bool caseSensitive);

// Called with the old and the new selected line before the selection moves.
using SelectionRepaint = std::function<void(int oldLine, int newLine)>;

// The search after the dialog: from the origin of the record, in its
// direction, through the lines of the entry on display. A hit becomes the
// selected line without scrolling. True on a hit.
bool SearchEntry(FindRecord& record, GuideFile& guide, const SelectionRepaint& repaint);

// Search Again: the record's text from the selected line, in the record's
// direction, as From cursor searches; the record is not changed. True on a hit.
bool SearchEntryAgain(const FindRecord& record, GuideFile& guide, const SelectionRepaint& repaint);

}  // namespace lorikeet
