#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lorikeet {

// A place in a guide to come back to by name.
struct Bookmark {
    std::string Guide;  // the guide's absolute path
    std::int32_t Offset = 0;  // the entry
    std::uint16_t Line = 1;   // its selected line, from 1
    std::string Name;         // UTF-8, never empty
    friend bool operator==(const Bookmark&, const Bookmark&) = default;
};

// What loading the bookmarks file found.
struct BookmarksLoad {
    // False when the file exists but could not be read (no regular file,
    // larger than MaxFileSize, a read error): nothing was loaded, and Save
    // will not replace it.
    bool Readable = true;
    // Lines lost: damaged ones and those beyond MaxCount. The viewer says so once.
    std::size_t Dropped = 0;
};

// The user's bookmarks in the order they are shown, kept in bookmarks.tsv
// beside LKT.INI: one a line, "path<TAB>offset<TAB>line<TAB>name". Lines may
// end in LF or CR LF; empty lines are passed over.
class Bookmarks {
public:
    static constexpr std::size_t MaxCount = 500;
    static constexpr std::size_t MaxNameLength = 200;  // bytes
    static constexpr std::size_t MaxFileSize = 4u * 1024 * 1024;

    // A guide path a bookmark can hold: absolute, at most 255 bytes (what a
    // guide can be opened by), no tab, line break or zero byte.
    static bool CanStoreGuide(std::string_view path);
    // A name as it is kept: tabs, line breaks and zero bytes become blanks,
    // blanks at either end go, and a longer name is cut to MaxNameLength
    // without splitting a UTF-8 character. A name left empty becomes the
    // guide's file name.
    static std::string CleanName(std::string_view name, std::string_view guide);
    // The name offered for a new bookmark: the selected line's text as the
    // viewer shows it, cleaned.
    static std::string ProposedName(std::string_view shownLine, std::string_view guide) {
        return CleanName(shownLine, guide);
    }

    // Adds at the end, with its name cleaned. False, with nothing changed,
    // when the list is full, the guide path cannot be stored, the offset is
    // not above 0 or the line is 0.
    bool Add(Bookmark bookmark);
    // Positions count from 0, as in any container; false for one out of range.
    bool Rename(std::size_t i, std::string_view name);
    bool Delete(std::size_t i);
    // Takes bookmark `from` out and puts it back so that it stands at `to`.
    bool Move(std::size_t from, std::size_t to);
    void Clear() { bookmarks_.clear(); }

    std::size_t size() const { return bookmarks_.size(); }
    bool empty() const { return bookmarks_.empty(); }
    const Bookmark& operator[](std::size_t i) const { return bookmarks_[i]; }
    auto begin() const { return bookmarks_.cbegin(); }
    auto end() const { return bookmarks_.cend(); }

    // Replaces the list with the bookmarks in `text`, passing over damaged lines.
    BookmarksLoad Parse(std::string_view text);
    // The file as Save writes it.
    std::string Text() const;

    // A missing file is an empty list.
    BookmarksLoad Load(const std::filesystem::path& path);
    // Replaces the file atomically as LKT.INI is replaced (a symbolic link
    // stays and its target is replaced, the permissions stay). False, with
    // the file as it was, when it could not be written or when it exists but
    // cannot be read: bookmarks that could not be loaded are not overwritten.
    bool Save(const std::filesystem::path& path) const;

    friend bool operator==(const Bookmarks&, const Bookmarks&) = default;

private:
    std::vector<Bookmark> bookmarks_;
};

// bookmarks.tsv in the folder of LKT.INI (DefaultSettingsPath).
std::filesystem::path DefaultBookmarksPath();
// The same beside the settings file at `settingsPath`.
std::filesystem::path BookmarksPathBeside(const std::filesystem::path& settingsPath);

}  // namespace lorikeet
