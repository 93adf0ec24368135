#pragma once

#include <string>
#include <string_view>

namespace lorikeet {

struct Settings;

// A guide's path as the recent guides, the positions and the bookmarks keep
// it: made absolute against the working directory now, so that it names the
// same file after the program starts elsewhere; nothing else in it changes.
// Empty when the working directory cannot be had.
std::string AbsoluteGuidePath(std::string_view path);

// What opening a guide leaves behind, called once it opened without error:
// it becomes the newest recent guide and its folder the one the Open dialog
// starts in. A path that cannot be stored changes neither.
void NoteGuideOpened(Settings& settings, std::string_view path);

// The folder the Open dialog starts in: that of the last guide opened while
// it is still a folder, else the NG directory of Setup.
std::string OpenDialogFolder(const Settings& settings);

}  // namespace lorikeet
