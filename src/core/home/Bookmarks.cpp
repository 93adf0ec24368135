/*
 * Holds an ordered list of bookmarks and turns it into text and back, one line each: guide,
 * offset, line number and name, parted by tabs. Add and Parse admit an entry only when it passes
 * Storable and the list has room, and names are cleaned on the way in, so the text needs no
 * escaping. Load replaces the whole list from a file, and Save writes the whole list out. Edits
 * stay in memory until Save is called.
 */
#include "home/Bookmarks.h"

#include <algorithm>

#include "base/Ascii.h"
#include "base/Path.h"
#include "settings/GuidePositions.h"
#include "settings/Settings.h"
#include "settings/StoredFile.h"

namespace lorikeet {

namespace {

// The length is given because the set includes a zero byte, at which a plain literal would end.
constexpr std::string_view NotInName("\t\r\n\0", 4);

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The name cleaned, possibly empty.
std::string Cleaned(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (NotInName.find(c) != std::string_view::npos) c = ' ';
    // Trimmed again after the cut, which can leave a blank at the new end.
    return std::string(TrimBlanks(CutUtf8(TrimBlanks(out), Bookmarks::MaxNameLength)));
}

bool Storable(const Bookmark& b) { return Bookmarks::CanStoreGuide(b.Guide) && b.Offset > 0 && b.Line > 0; }

}  // namespace

// Unlike a name, a path is refused rather than cleaned, since a changed character would make it
// point to another file.
bool Bookmarks::CanStoreGuide(std::string_view path) {
    return !path.empty() && path.front() == '/' && path.size() <= static_cast<std::size_t>(PathCapacity) && path.find_first_of(NotInName) == std::string_view::npos;
}

std::string Bookmarks::CleanName(std::string_view name, std::string_view guide) {
    std::string cleaned = Cleaned(name);
    if (!cleaned.empty()) return cleaned;
    cleaned = Cleaned(FileNameOf(guide));
    if (!cleaned.empty()) return cleaned;
    // A storable guide path starts with '/', so this is never empty.
    return Cleaned(guide);
}

bool Bookmarks::Add(Bookmark bookmark) {
    if (bookmarks_.size() >= MaxCount || !Storable(bookmark)) return false;
    bookmark.Name = CleanName(bookmark.Name, bookmark.Guide);
    bookmarks_.push_back(std::move(bookmark));
    return true;
}

bool Bookmarks::Rename(std::size_t i, std::string_view name) {
    if (i >= bookmarks_.size()) return false;
    bookmarks_[i].Name = CleanName(name, bookmarks_[i].Guide);
    return true;
}

bool Bookmarks::Delete(std::size_t i) {
    if (i >= bookmarks_.size()) return false;
    bookmarks_.erase(bookmarks_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

bool Bookmarks::Move(std::size_t from, std::size_t to) {
    if (from >= bookmarks_.size() || to >= bookmarks_.size()) return false;
    const auto at = [&](std::size_t i) { return bookmarks_.begin() + static_cast<std::ptrdiff_t>(i); };
    // With A B C D, moving 0 to 2 rotates the first three left by one and gives B C A D; moving 2
    // to 0 gives C A B D. Either way the entry ends at index `to`, and equal indexes change
    // nothing.
    if (from < to) {
        std::rotate(at(from), at(from + 1), at(to + 1));
    } else {
        std::rotate(at(to), at(from), at(from + 1));
    }
    return true;
}

BookmarksLoad Bookmarks::Parse(std::string_view text) {
    bookmarks_.clear();
    BookmarksLoad result;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        // Takes one line end character at a time, so "\r\n" leaves an empty line between the two,
        // which the next check skips without counting it as dropped.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;

        // A name holds no tab once written; one written by hand keeps the
        // rest of its line, the tabs as blanks.
        std::string_view fields[3];
        std::string_view rest = line;
        bool whole = true;
        // Only the first three tabs part fields: "/a\t10\t2\tx\ty" gives "/a", "10" and "2" and
        // leaves "x\ty" in `rest`, which CleanName turns into "x y". A line with fewer than three
        // tabs is dropped.
        for (std::string_view& field : fields) {
            const std::size_t tab = rest.find('\t');
            if (tab == std::string_view::npos) {
                whole = false;
                break;
            }
            field = rest.substr(0, tab);
            rest.remove_prefix(tab + 1);
        }
        const auto position = whole ? ParseGuidePosition(fields[1], fields[2]) : std::nullopt;
        Bookmark b;
        if (position) {
            b.Guide = std::string(fields[0]);
            b.Offset = position->Offset;
            b.Line = position->Line;
            b.Name = std::string(rest);
        }
        // Good lines beyond MaxCount count as dropped too, so the earliest in the file are the
        // ones kept.
        if (!position || !Storable(b) || bookmarks_.size() >= MaxCount) {
            ++result.Dropped;
            continue;
        }
        b.Name = CleanName(b.Name, b.Guide);
        bookmarks_.push_back(std::move(b));
    }
    return result;
}

std::string Bookmarks::Text() const {
    std::string out;
    for (const Bookmark& b : bookmarks_) {
        out.append(b.Guide).push_back('\t');
        out.append(std::to_string(b.Offset)).push_back('\t');
        out.append(std::to_string(b.Line)).push_back('\t');
        out.append(b.Name).push_back('\n');
    }
    return out;
}

BookmarksLoad Bookmarks::Load(const std::filesystem::path& path) {
    std::string bytes;
    if (ReadStoredFile(path, MaxFileSize, bytes) == StoredFileRead::Failed) {
        // A failed read leaves an empty list, not the previous one.
        bookmarks_.clear();
        return {false, 0};
    }
    return Parse(bytes);
}

bool Bookmarks::Save(const std::filesystem::path& path) const {
    std::string old;
    // The old content is not used; the read is a test. A file that fails it would fail in Load as
    // well, and must not be replaced by the empty list Load then leaves.
    if (ReadStoredFile(path, MaxFileSize, old) == StoredFileRead::Failed) return false;
    return ReplaceStoredFile(path, Text());
}

std::filesystem::path BookmarksPathBeside(const std::filesystem::path& settingsPath) {
    return settingsPath.parent_path() / "bookmarks.tsv";
}

std::filesystem::path DefaultBookmarksPath() { return BookmarksPathBeside(DefaultSettingsPath()); }

}  // namespace lorikeet
