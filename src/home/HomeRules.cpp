/*
 * Works out which paths and folders are remembered when a guide is opened, and where the Open
 * dialog starts.
 */
#include "home/HomeRules.h"

#include <filesystem>
#include <system_error>

#include "settings/Settings.h"

namespace lorikeet {

std::string AbsoluteGuidePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return std::string(path);
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec) return {};
    // Joined without tidying: "../a.ng" in /home gives "/home/../a.ng".
    return (cwd / std::filesystem::path(path)).string();
}

void NoteGuideOpened(Settings& settings, std::string_view path) {
    const std::string absolute = AbsoluteGuidePath(path);
    // A path the recent list refuses leaves LastOpen alone too.
    if (!settings.Recent.Record(absolute)) return;
    std::string folder = std::filesystem::path(absolute).parent_path().string();
    if (IsStorablePath(folder)) settings.LastOpen = std::move(folder);
}

std::string OpenDialogFolder(const Settings& settings) {
    std::error_code ec;
    // With an error code, a failed lookup counts as no folder instead of throwing.
    if (!settings.LastOpen.empty() && std::filesystem::is_directory(settings.LastOpen, ec)) return settings.LastOpen;
    return std::string(settings.NGDir.text());
}

}  // namespace lorikeet
