/*
 * Builds the texts of the guide directory window from listings, sizes, times and the state of the
 * scan. Each function works from its arguments alone and passes its wording through the
 * translation calls, with numbers and names filled in afterwards. The status line is put together
 * from clauses, and it reuses the file column's path shortening for the files it names.
 */
#include "home/GuideDirectoryText.h"

#include <cstdio>
#include <ctime>

#include "base/ErrorCode.h"
#include "base/Path.h"
#include "base/Translate.h"

namespace lorikeet {

namespace {

// `one` and `many` are "%1 guide" and "%1 guides", translated.
std::string Count(std::size_t n, const std::string& one, const std::string& many) {
    return Filled(n == 1 ? one : many, {std::to_string(n)});
}
std::string Guides(std::size_t n) {
    return Count(n, Tr("GuideDirectory", "%1 guide"), Tr("GuideDirectory", "%1 guides"));
}

}  // namespace

std::string DirectoryTitleText(const GuideDirectoryList::Row& row) {
    // Trims the blanks of a centred title for display; one of blanks alone counts as empty, so
    // that an error then stands without a dash before it.
    const std::size_t first = row.TitleText.find_first_not_of(' ');
    std::string title = first == std::string::npos ? std::string() : row.TitleText.substr(first, row.TitleText.find_last_not_of(' ') - first + 1);
    if (row.Listing.Error == Error::None) return title;
    const std::string error(ErrorText(row.Listing.Error));
    return title.empty() ? error : Filled(Tr("GuideDirectory", "%1 - %2"), {title, error});
}

std::string DirectoryFileText(const GuideListing& listing, std::string_view root) {
    std::string_view path = listing.Path;
    std::string_view base = root;
    while (base.size() > 1 && base.back() == '/') base.remove_suffix(1);
    // The character after the root must be a slash, or "/guides" would also claim "/guides2/a.ng".
    // The root "/" already ends in its slash, so one character is removed there instead of the
    // length plus one.
    if (!base.empty() && path.size() > base.size() && path.substr(0, base.size()) == base &&
        (path[base.size()] == '/' || base == "/")) {
        path.remove_prefix(base == "/" ? 1 : base.size() + 1);
    } else {
        path = listing.FileName;
    }
    return DisplayPath(path);
}

std::string DirectorySizeText(std::uint64_t bytes) {
    if (bytes < 1024)
        return Count(static_cast<std::size_t>(bytes), Tr("GuideDirectory", "%1 byte"), Tr("GuideDirectory", "%1 bytes"));
    const char* units[] = {LK_TEXT("GuideDirectory", "KB"), LK_TEXT("GuideDirectory", "MB"),
                           LK_TEXT("GuideDirectory", "GB"), LK_TEXT("GuideDirectory", "TB")};
    double value = static_cast<double>(bytes) / 1024.0;
    int unit = 0;
    // Stops at the last unit, so larger sizes just show a bigger number of TB. 1536 bytes give 1.5
    // KB without a turn of the loop; 3 MB start as 3072 and take one.
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    char text[32];
    // One decimal below ten, where it still tells sizes apart.
    if (value < 10.0) {
        std::snprintf(text, sizeof text, "%.1f %s", value, Tr("GuideDirectory", units[unit]).c_str());
    } else {
        std::snprintf(text, sizeof text, "%.0f %s", value, Tr("GuideDirectory", units[unit]).c_str());
    }
    return text;
}

std::string DirectoryDateText(std::int64_t secondsSinceEpoch) {
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    // A time_t narrower than 64 bits would change the value; the comparison back catches that.
    if (static_cast<std::int64_t>(t) != secondsSinceEpoch) return {};
    std::tm local{};
    // Fails when the year does not fit the tm structure.
    if (!localtime_r(&t, &local)) return {};
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) return {};
    return text;
}

std::string DirectoryStatusText(const DirectoryState& s) {
    const std::string root = DisplayPath(s.Root);
    // Comes first because the summary is filled only once the scan has ended.
    if (s.Scanning)
        return Filled(Tr("GuideDirectory", "Looking for guides in %1... %2 found"), {root, std::to_string(s.Total)});
    if (s.Summary.RootUnreadable)
        return Filled(Tr("GuideDirectory", "The NG File Directory %1 cannot be read: set another with Setup's Drives "
                                           "button."),
                      {root});
    std::string text;
    // Tested before the filter, so an empty folder is reported as such and not as 0 of 0 guides.
    if (s.Total == 0) {
        text = Filled(Tr("GuideDirectory", "No guides in %1 or its subfolders"), {root});
    } else if (s.Filtered) {
        text = Filled(Tr("GuideDirectory", "%1 of %2 in %3"), {std::to_string(s.Shown), Guides(s.Total), root});
    } else {
        text = Filled(Tr("GuideDirectory", "%1 in %2"), {Guides(s.Total), root});
    }
    // The clauses from here on are independent and may all appear; each brings its own semicolon,
    // and the full stop is added at the end.
    if (s.Summary.LimitReached) text += Tr("GuideDirectory", "; the folder tree is too large, the list stops there");
    if (s.Summary.UnreadableFolders > 0)
        text += Count(s.Summary.UnreadableFolders, Tr("GuideDirectory", "; %1 folder could not be read"),
                      Tr("GuideDirectory", "; %1 folders could not be read"));
    if (s.Summary.NotFiles > 0) {
        text += Count(s.Summary.NotFiles, Tr("GuideDirectory", "; %1 name ending in .ng is no guide file"),
                      Tr("GuideDirectory", "; %1 names ending in .ng are no guide file"));
        constexpr std::size_t Named = 3;
        for (std::size_t i = 0; i < s.Summary.NotFileNames.size() && i < Named; ++i) {
            const NotAGuideFile& n = s.Summary.NotFileNames[i];
            // A listing made up only to borrow DirectoryFileText, which reads nothing but the path
            // and the file name.
            GuideListing listing;
            listing.Path = n.Path;
            listing.FileName = std::string(FileNameOf(n.Path));
            text += (i == 0 ? ": " : ", ") + DirectoryFileText(listing, s.Root) + " (" +
                    Translated("Guides", n.What) + ")";
        }
        // Goes by the full count, not by the names at hand: with five such files, three are named
        // and the dots stand for the rest.
        if (s.Summary.NotFiles > Named) text += ", ...";
    }
    return text + ".";
}

}  // namespace lorikeet
