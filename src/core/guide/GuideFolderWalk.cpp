/*
 * Walks a folder tree on demand, handing out one file per call instead of collecting a list. Next
 * takes names from the open directory stream; when that runs out, OpenNextFolder opens another
 * folder from pending_, which Next fills as it meets subfolders. Limits reached, cancellation and
 * unreadable folders are noted in summary_, where the caller learns whether the walk was cut
 * short. End closes the stream and sets ended_, after which Next gives null.
 */
#include "guide/GuideFolderWalk.h"

#include <fcntl.h>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Translate.h"

namespace lorikeet {

namespace {

std::string Join(const std::string& folder, std::string_view name) {
    std::string path = folder;
    // A root of "/" and the name "a.ng" give "/a.ng", not "//a.ng".
    if (path.empty() || path.back() != '/') path.push_back('/');
    path.append(name);
    return path;
}

// What a thing of this mode is, for a name that is no regular file.
std::string_view KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return LK_TEXT("Guides", "a folder");
    if (S_ISFIFO(mode)) return LK_TEXT("Guides", "a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return LK_TEXT("Guides", "a device");
    if (S_ISSOCK(mode)) return LK_TEXT("Guides", "a socket");
    return LK_TEXT("Guides", "no regular file");
}

}  // namespace

void GuideFolderWalk::NotAFile(std::string_view name, std::string_view what) {
    ++summary_.NotFiles;
    // The count goes on past MaxNamed; only the list of names stops growing, which bounds its
    // memory.
    if (summary_.NotFileNames.size() < ScanSummary::MaxNamed)
        summary_.NotFileNames.push_back({Join(folder_.path, name), what});
}

bool IsGuideFileName(std::string_view name) {
    // Three characters are enough, so a file named just ".ng" passes too.
    if (name.size() < 3) return false;
    const std::string_view end = name.substr(name.size() - 3);
    return end[0] == '.' && (end[1] == 'n' || end[1] == 'N') && (end[2] == 'g' || end[2] == 'G');
}

GuideFolderWalk::GuideFolderWalk(std::string root, const ScanLimits& limits, bool recursive,
                                 std::function<bool()> stop)
    : limits_(limits), recursive_(recursive), stop_(std::move(stop)) {
    pending_.push_back({std::move(root), 0});
}

GuideFolderWalk::~GuideFolderWalk() { End(); }

void GuideFolderWalk::End() {
    if (dir_) ::closedir(dir_);
    dir_ = nullptr;
    pending_.clear();
    ended_ = true;
}

bool GuideFolderWalk::Stopped() {
    // Once stop_ has said true the answer is kept in Cancelled and stop_ is not asked again.
    if (stop_ && !summary_.Cancelled && stop_()) summary_.Cancelled = true;
    return summary_.Cancelled;
}

// Opens the next pending folder not read before; false when none is left.
bool GuideFolderWalk::OpenNextFolder() {
    while (!pending_.empty()) {
        if (Stopped()) return false;
        // Taken from the back, so the subfolder found last is read first.
        folder_ = std::move(pending_.back());
        pending_.pop_back();
        const bool isRoot = folder_.depth == 0;
        const auto unreadable = [&] {
            if (isRoot) {
                summary_.RootUnreadable = true;
            } else {
                ++summary_.UnreadableFolders;
            }
        };
        // O_DIRECTORY makes the open fail if the name no longer leads to a folder.
        const int fd = ::open(folder_.path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            if (fd >= 0) ::close(fd);
            unreadable();
            continue;
        }
        // A folder met again, through a link or a loop, is not read twice.
        if (!seen_.emplace(st.st_dev, st.st_ino).second) {
            ::close(fd);
            continue;
        }
        // Checked after the seen_ test, so a folder met twice does not use up the limit.
        if (summary_.Folders >= limits_.MaxFolders) {
            ::close(fd);
            summary_.LimitReached = true;
            return false;
        }
        // On success the stream owns fd, and closedir closes both; only on failure must fd be
        // closed here.
        dir_ = ::fdopendir(fd);
        if (!dir_) {
            ::close(fd);
            unreadable();
            continue;
        }
        ++summary_.Folders;
        return true;
    }
    return false;
}

const GuideFolderFile* GuideFolderWalk::Next() {
    while (!ended_) {
        if (!dir_ && !OpenNextFolder()) {
            End();
            break;
        }
        const dirent* e = ::readdir(dir_);
        if (!e) {
            ::closedir(dir_);
            dir_ = nullptr;
            continue;
        }
        if (Stopped()) {
            End();
            break;
        }
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        // Counted across the whole walk, not per folder, and without "." and "..".
        if (++entries_ > limits_.MaxEntries) {
            summary_.LimitReached = true;
            End();
            break;
        }
        const bool guideName = IsGuideFileName(name);
        // Only a folder's subfolders matter besides the guides.
        if (!guideName && !recursive_) continue;
        bool isFolder = e->d_type == DT_DIR;
        bool isFile = e->d_type == DT_REG;
        std::string_view what;  // what a guide's name that is no file names
        // The directory entry does not tell what a link leads to, and some file systems give no
        // type at all. With flags of 0, fstatat follows the link, so its target decides.
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN || (guideName && !isFile)) {
            struct stat target {};
            if (::fstatat(::dirfd(dir_), e->d_name, &target, 0) == 0) {
                isFolder = S_ISDIR(target.st_mode);
                isFile = S_ISREG(target.st_mode);
                what = KindOf(target.st_mode);
            } else {
                what = errno == ENOENT || errno == ELOOP ? "a link that leads nowhere" : "a name that cannot be looked at";
            }
        }
        if (guideName && !isFile) NotAFile(name, what);
        if (isFolder) {
            if (!recursive_) continue;
            // With MaxDepth 32, a folder at depth 31 still queues its subfolders at 32; those
            // found at 32 are left out, but the walk goes on.
            if (folder_.depth < limits_.MaxDepth) {
                pending_.push_back({Join(folder_.path, name), folder_.depth + 1});
            } else {
                summary_.LimitReached = true;
            }
            continue;
        }
        if (!isFile || !guideName) continue;
        // Both are borrowed from the open stream: reading on or closing it ends their use, while
        // Path is a copy.
        file_.Folder = ::dirfd(dir_);
        file_.Name = e->d_name;
        file_.Path = Join(folder_.path, name);
        return &file_;
    }
    return nullptr;
}

bool GuideFolderWalk::Take() {
    // Taking exactly MaxGuides files does not set LimitReached; only the attempt to take one more
    // does.
    if (summary_.Guides >= limits_.MaxGuides) {
        summary_.LimitReached = true;
        End();
        return false;
    }
    ++summary_.Guides;
    return true;
}

}  // namespace lorikeet
