/*
 * Turns an opened guide into what the settings keep of it, and reads that back when a guide or the
 * Open dialog is next shown. Paths are made absolute first, so the recent list and the folder
 * derive from one string.
 */
#include "home/HomeRules.h"

#include <filesystem>
#include <system_error>

#include "base/RegularFile.h"
#include "guide/GuideFile.h"
#include "settings/Settings.h"

namespace lorikeet {

std::string AbsoluteGuidePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return std::string(path);
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec) return {};
    // Joined as text without tidying: "../x" in /home/u gives "/home/u/../x".
    return (cwd / std::filesystem::path(path)).string();
}

void NoteGuideOpened(Settings& settings, std::string_view path) {
    const std::string absolute = AbsoluteGuidePath(path);
    if (!settings.Recent.Record(absolute)) return;
    std::string folder = std::filesystem::path(absolute).parent_path().string();
    if (IsStorablePath(folder)) settings.LastOpen = std::move(folder);
}

std::string OpenDialogFolder(const Settings& settings) {
    std::error_code ec;
    // The error_code form makes a folder that cannot be examined count as gone instead of
    // throwing.
    if (!settings.LastOpen.empty() && std::filesystem::is_directory(settings.LastOpen, ec)) return settings.LastOpen;
    return std::string(settings.NGDir.text());
}

OpeningPlace PlaceToOpen(const GuideFile& guide, const std::optional<GuidePosition>& kept) {
    if (kept && kept->Offset > 0 && guide.StartsEntry(kept->Offset)) return {*kept, true};
    return {{guide.InitialEntry(), 1}, false};
}

void RememberGuidePlace(Settings& settings, const GuideFile& guide, std::uint16_t zoom) {
    if (!guide.IsOpen() || guide.History().IsEmpty()) return;
    settings.Positions.Remember(guide.FileName.text(), guide.History().Current(), guide.SelectedLine, zoom);
}

std::optional<std::size_t> WindowShowing(const std::vector<std::string>& openGuides, const std::string& path) {
    for (std::size_t i = 0; i < openGuides.size(); ++i)
        if (openGuides[i] == path) return i;
    // Names are compared over the whole list first, so an exact name in a later window wins over
    // an earlier window that shows the same file by another name.
    for (std::size_t i = 0; i < openGuides.size(); ++i)
        if (SameFile(openGuides[i].c_str(), path.c_str())) return i;
    return std::nullopt;
}

}  // namespace lorikeet
