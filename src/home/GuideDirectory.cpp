/*
 * Walks a folder tree and reports the guides in it, reading no more of a file than its header.
 * ScanGuideDirectory keeps a stack of folders still to read; names that pass IsGuideFileName go to
 * ReadListing, which returns a listing, a listing with an error, or nothing. Limits and the stop
 * callback end the walk early, and the summary tells which of them did. Folders that cannot be
 * read are counted and passed over.
 */
#include "home/GuideDirectory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "guide/GuideFile.h"

namespace lorikeet {

namespace {

constexpr std::size_t TitleStart = 8;
constexpr std::size_t TitleEnd = 48;

std::string Join(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path.push_back('/');
    path.append(name);
    return path;
}

// Reads up to n bytes from the start; the count read, or -1 on an error.
ssize_t ReadStart(int fd, unsigned char* dest, std::size_t n) {
    // pread may return fewer bytes than asked for, so it is repeated until the buffer is full or
    // the file ends.
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, dest + got, n - got, static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

// Nothing for a file that is no guide, or that went away.
std::optional<GuideListing> ReadListing(int folder, const char* name, std::string path) {
    GuideListing g;
    g.Path = std::move(path);
    g.FileName = name;
    // O_NONBLOCK keeps the open from hanging on a FIFO, and O_NOCTTY keeps a terminal from
    // becoming the controlling one. The name is resolved against the open folder, not through the
    // full path.
    const int fd = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // The file was deleted since the name was read, or is a link to nothing. Other failures
        // still give a listing, with size and time if stat can get them.
        if (errno == ENOENT) return std::nullopt;
        struct stat st {};
        if (::fstatat(folder, name, &st, 0) == 0) {
            g.Size = static_cast<std::uint64_t>(st.st_size);
            g.Modified = st.st_mtim.tv_sec;
        }
        g.Error = Error::FileNotFound;
        return g;
    }
    struct stat st {};
    // Checked on the open descriptor, so the answer holds for the very file that is read next.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    g.Size = static_cast<std::uint64_t>(st.st_size);
    g.Modified = st.st_mtim.tv_sec;
    std::array<unsigned char, GuideFile::HeaderSize> h{};
    const ssize_t got = ReadStart(fd, h.data(), h.size());
    ::close(fd);

    const bool magic = got >= 2 && ((h[0] == 'N' && h[1] == 'G') || (h[0] == 'E' && h[1] == 'H'));
    // Comes before the length check: a short file with other first bytes is no guide, while one of
    // 0 or 1 bytes, or one that fails to read, is listed as corrupt.
    if (got >= 2 && !magic) return std::nullopt;
    if (got < static_cast<ssize_t>(h.size())) {
        g.Error = Error::FileCorrupt;
        return g;
    }
    // The title ends at the first zero byte or after 40 bytes. A zero at h[13] gives the five
    // bytes h[8] to h[12].
    std::size_t end = TitleStart;
    while (end < TitleEnd && h[end] != 0) ++end;
    g.Title.assign(reinterpret_cast<const char*>(h.data()) + TitleStart, end - TitleStart);
    // The open above used just the file name, so a path too long to open the guide by shows up
    // only here. The title is kept beside the error.
    if (g.Path.size() > static_cast<std::size_t>(PathCapacity)) g.Error = Error::FileNotFound;
    return g;
}

}  // namespace

bool IsGuideFileName(std::string_view name) {
    if (name.size() < 3) return false;
    const std::string_view end = name.substr(name.size() - 3);
    return end[0] == '.' && (end[1] == 'n' || end[1] == 'N') && (end[2] == 'g' || end[2] == 'G');
}

ScanSummary ScanGuideDirectory(const std::string& root, const ScanLimits& limits,
                               const std::function<void(GuideListing&&)>& found, const std::function<bool()>& stop) {
    ScanSummary summary;
    struct Folder {
        std::string path;
        int depth = 0;
    };
    std::vector<Folder> pending{{root, 0}};
    std::set<std::pair<dev_t, ino_t>> seen;
    std::size_t entries = 0;
    bool ended = false;
    // Once cancelled, `stop` is not asked again.
    const auto stopped = [&] {
        if (stop && !summary.Cancelled && stop()) summary.Cancelled = true;
        return summary.Cancelled;
    };

    while (!pending.empty() && !ended) {
        if (stopped()) break;
        // Taken from the back, so the folder queued last is read next. It is moved out before the
        // pop destroys the element.
        const Folder folder = std::move(pending.back());
        pending.pop_back();
        const bool isRoot = folder.depth == 0;
        const int fd = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            if (fd >= 0) ::close(fd);
            if (isRoot) {
                summary.RootUnreadable = true;
            } else {
                ++summary.UnreadableFolders;
            }
            continue;
        }
        // A folder met again, through a link or a loop, is not read twice.
        if (!seen.emplace(st.st_dev, st.st_ino).second) {
            ::close(fd);
            continue;
        }
        if (summary.Folders >= limits.MaxFolders) {
            ::close(fd);
            summary.LimitReached = true;
            break;
        }
        // On success the stream owns fd and closedir closes it; on failure fd is still ours to
        // close.
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            if (isRoot) {
                summary.RootUnreadable = true;
            } else {
                ++summary.UnreadableFolders;
            }
            continue;
        }
        ++summary.Folders;
        while (const dirent* e = ::readdir(dir)) {
            if (stopped()) {
                ended = true;
                break;
            }
            const std::string_view name = e->d_name;
            if (name == "." || name == "..") continue;
            // "." and ".." are not counted. Exactly MaxEntries names are looked at; one more sets
            // LimitReached.
            if (++entries > limits.MaxEntries) {
                summary.LimitReached = true;
                ended = true;
                break;
            }
            bool isFolder = e->d_type == DT_DIR;
            bool isFile = e->d_type == DT_REG;
            // Links, and file systems that report no type, need a stat, which follows the link. If
            // it fails, both flags stay false and the name is skipped.
            if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
                struct stat target {};
                if (::fstatat(::dirfd(dir), e->d_name, &target, 0) == 0) {
                    isFolder = S_ISDIR(target.st_mode);
                    isFile = S_ISREG(target.st_mode);
                }
            }
            if (isFolder) {
                // With MaxDepth 32 a folder at depth 31 still queues its subfolders, and one at
                // depth 32 does not.
                if (folder.depth < limits.MaxDepth) {
                    pending.push_back({Join(folder.path, name), folder.depth + 1});
                } else {
                    summary.LimitReached = true;
                }
                continue;
            }
            if (!isFile || !IsGuideFileName(name)) continue;
            std::optional<GuideListing> listing = ReadListing(::dirfd(dir), e->d_name, Join(folder.path, name));
            if (!listing) continue;
            // Tested after the listing is read, so that the limit is reported only when there
            // really is one guide too many.
            if (summary.Guides >= limits.MaxGuides) {
                summary.LimitReached = true;
                ended = true;
                break;
            }
            ++summary.Guides;
            found(std::move(*listing));
        }
        ::closedir(dir);
    }
    return summary;
}

}  // namespace lorikeet
