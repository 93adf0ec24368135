#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/GuidePositions.h"

namespace lorikeet {

class GuideFile;
struct Settings;

// A guide's path as the recent guides, the positions and the bookmarks keep
// it: made absolute against the working directory now, so that it names the
// same file after the program starts elsewhere; nothing else in it changes.
// Empty when the working directory cannot be had.
std::string AbsoluteGuidePath(std::string_view path);

// Which of the guides open (their windows' file names, in order) is the
// guide at `path`: the same name, or another name for the same file. A guide
// asked for again is shown there rather than opened twice.
std::optional<std::size_t> WindowShowing(const std::vector<std::string>& openGuides, const std::string& path);

// What opening a guide leaves behind, called once it opened without error:
// it becomes the newest recent guide and its folder the one the Open dialog
// starts in. A path that cannot be stored changes neither.
void NoteGuideOpened(Settings& settings, std::string_view path);

// The folder the Open dialog starts in: that of the last guide opened while
// it is still a folder, else the NG directory of Setup.
std::string OpenDialogFolder(const Settings& settings);

// Where an open guide shows its first entry: at `kept` (a saved position or
// a bookmark) while its offset still starts an entry there, else at the
// guide's first entry, line 1, as a guide seen for the first time.
struct OpeningPlace {
    GuidePosition Place;
    bool Kept = false;  // `kept` was used
};
OpeningPlace PlaceToOpen(const GuideFile& guide, const std::optional<GuidePosition>& kept);

// Keeps where `guide` is now (the entry shown, its selected line and the
// window's zoom) as the place it opens at the next time, whichever way it is opened.
void RememberGuidePlace(Settings& settings, const GuideFile& guide, std::uint16_t zoom = 100);

}  // namespace lorikeet
