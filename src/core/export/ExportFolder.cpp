/*
 * Opens or makes the target folder, refuses a filled one unless forced, and hands the writing to
 * an AtomicFolder. Open comes first, Protect before Commit, since Commit compares the names to be
 * written with the protected file before it lets the folder commit. A failing step leaves its
 * errno value in error_.
 */
#include "export/ExportFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lorikeet {

namespace {

// Whether the open folder holds anything but "." and "..".
bool HoldsAnything(int folder, bool& holds) {
    // A descriptor of its own, because closedir closes the one given to fdopendir and the folder's
    // must stay open.
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    holds = false;
    // readdir returns null at the end and on failure alike; only errno tells them apart, so it has
    // to be zero beforehand.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            holds = true;
            break;
        }
    }
    const bool ok = errno == 0;
    ::closedir(dir);
    return ok;
}

}  // namespace

ExportFolder::Opened ExportFolder::Open(const std::filesystem::path& path, bool force) {
    error_ = 0;
    protectedName_.reset();
    made_.clear();
    if (::mkdir(path.c_str(), 0777) == 0) {
        // Set only when mkdir succeeded, so Abandon never removes a folder that stood there
        // before.
        made_ = path;
    } else if (errno != EEXIST) {
        error_ = errno;
        return Opened::NotMade;
    }
    if (!folder_.Open(path)) {
        error_ = errno;
        return error_ == ENOTDIR ? Opened::NotAFolder : Opened::Failed;
    }
    bool holds = false;
    if (!HoldsAnything(folder_.Descriptor(), holds)) {
        error_ = errno;
        return Opened::Failed;
    }
    if (holds && !force) return Opened::NotEmpty;
    return Opened::Ready;
}

void ExportFolder::Protect(const std::filesystem::path& file) {
    struct stat st {};
    protect_ = ::stat(file.c_str(), &st) == 0;
    // Device and inode identify the file under whatever path or hard link it is reached.
    device_ = st.st_dev;
    inode_ = st.st_ino;
}

bool ExportFolder::Commit() {
    if (protect_) {
        for (const std::string& name : folder_.Names()) {
            struct stat st {};
            // The name itself: a symbolic link standing there is replaced, not what it leads to.
            if (::fstatat(folder_.Descriptor(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == device_ &&
                st.st_ino == inode_) {
                protectedName_ = name;
                Abandon();
                error_ = EEXIST;
                return false;
            }
        }
    }
    const bool ok = Kept(folder_.Commit());
    if (ok) made_.clear();
    return ok;
}

void ExportFolder::Abandon() {
    folder_.Abandon();
    // rmdir takes only an empty folder: whatever came into it meanwhile keeps it.
    if (!made_.empty()) ::rmdir(made_.c_str());
    made_.clear();
}

}  // namespace lorikeet
