#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/Translate.h"
#include "dialogs/Services.h"
#include "text/CodePage.h"
#include "home/Bookmarks.h"

namespace lorikeet {

class GuideFile;
class TransferRecord;

// What Add Bookmark proposes for the place `guide` shows: its path, the
// entry shown, the selected line, and as the name that line's text as the
// window shows it, its bytes read in code page `page` (that of the window's
// standard font).
Bookmark ProposeBookmark(const GuideFile& guide, CodePage page);

// Command 24352: the Add Bookmark dialog with the proposed name, which the
// user may change; OK adds the bookmark under the name given (cleaned as
// Bookmarks::Add cleans names). A full list, or a guide path no bookmark can
// hold, is said in a box instead of the dialog. True when one was added.
bool AddBookmarkCommand(Services& services, WindowId owner, Bookmarks& bookmarks, const Bookmark& proposal);

// The Edit Bookmarks dialog's controls for `bookmarks` with bookmark
// `selected` (from 1; 0 for none) chosen and its name in the name field.
TransferRecord EditBookmarksTransfer(const Bookmarks& bookmarks, std::size_t selected);

// Command 24353: the Edit Bookmarks dialog over a copy of the list, whose
// buttons rename the chosen bookmark to the name field's text, delete it, or
// move it up or down. OK takes the copy, with a name typed but not yet
// renamed to taken as well; Cancel leaves the list as it was. True when OK
// changed it.
bool EditBookmarksCommand(Services& services, WindowId owner, Bookmarks& bookmarks);

// Said in the status bar when a bookmark's entry no longer starts where it
// did (the guide changed): the guide's first entry is shown instead.
inline constexpr std::string_view BookmarkGoneText =
    LK_TEXT("Bookmarks", "The bookmark's entry is no longer in the guide: its first entry is shown.");

// What the viewer says once about the file it loaded the bookmarks from;
// empty when there is nothing to say.
std::string BookmarksLoadText(const BookmarksLoad& load, const std::filesystem::path& file);
// What it says when they could not be saved; `loadFailed`: the file could not be read at the start.
std::string BookmarksSaveFailureText(const std::filesystem::path& file, bool loadFailed);

}  // namespace lorikeet
