#include "base/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

namespace lorikeet {
namespace {

// mkstemp fills these in.
constexpr std::string_view TemporaryTail = "XXXXXX";

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::filesystem::path Target(const std::filesystem::path& path) {
    std::error_code ec;
    // Replace what a symbolic link points to, not the link itself.
    if (std::filesystem::is_symlink(path, ec)) {
        const auto resolved = std::filesystem::weakly_canonical(path, ec);
        if (!ec) return resolved;
    }
    return path;
}

std::filesystem::path Folder(const std::filesystem::path& target) {
    std::filesystem::path dir = target.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

std::string TemporaryPrefix(const std::filesystem::path& target) {
    // Appended piece by piece: GCC 12's -O3 sees a false overlap in "." + name + ".".
    std::string prefix(1, '.');
    prefix.append(target.filename().string());
    prefix.push_back('.');
    return prefix;
}

// Letters and digits from a counter, the process and the clock: distinct
// between the files of one process, and O_EXCL settles any clash.
std::string TemporarySuffix() {
    static std::atomic<std::uint64_t> counter{0};
    static const auto process = static_cast<std::uint64_t>(::getpid());
    constexpr std::string_view digits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::uint64_t v = counter.fetch_add(1) * 0x9E3779B97F4A7C15ull ^
                      process << 40 ^
                      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::string suffix(TemporaryTail.size(), '0');
    for (char& c : suffix) {
        c = digits[v % digits.size()];
        v /= digits.size();
    }
    return suffix;
}

bool IsSuffix(std::string_view text) {
    return text.size() == TemporaryTail.size() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

enum class Lock { Taken, HeldElsewhere, Unsupported };

// An exclusive lock that never waits. A file system without locks can keep
// no one out, but then no clean-up can take one either, and it removes only
// what it could lock.
Lock TryLock(int fd) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Lock::Taken;
        if (errno == EINTR) continue;
        return errno == EWOULDBLOCK ? Lock::HeldElsewhere : Lock::Unsupported;
    }
}

// Whether `fd` is still the file or folder under `name` in `folder`: a
// clean-up that locked it between its making and our lock removed it.
bool StillNamed(int folder, const char* name, int fd) {
    struct stat named {}, held {};
    return ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &held) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// A new temporary file `prefix` + six letters in `dir` (`mode` under the umask), open and locked for as
// long as it is open; its path goes to `name`. -1, with errno, on failure.
int CreateHeld(const std::filesystem::path& dir, const std::string& prefix, mode_t mode, std::string& name) {
    const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string leaf = prefix + TemporarySuffix();
        const int fd = ::openat(folder, leaf.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            const int failure = errno;
            ::close(folder);
            errno = failure;
            return -1;
        }
        const Lock lock = TryLock(fd);
        if (lock != Lock::HeldElsewhere && StillNamed(folder, leaf.c_str(), fd)) {
            ::close(folder);
            name = (dir / leaf).string();
            return fd;
        }
        // A clean-up took it first and removes it: start again under another name.
        ::close(fd);
    }
    ::close(folder);
    errno = EEXIST;
    return -1;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, bool privateFile) {
    const std::filesystem::path target = Target(path);
    const std::filesystem::path dir = Folder(target);
    // Saves of this file that were killed part way left their temporaries: the next save takes them away.
    RemoveStaleTemporaries(target);

    std::string name;
    // Made with the umask's permissions, as any new file of the user's.
    const int fd = CreateHeld(dir, TemporaryPrefix(target), privateFile ? 0600 : 0666, name);
    if (fd < 0) return false;
    // A file replaced keeps its own permissions.
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);

    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (ok) ok = std::rename(name.c_str(), target.c_str()) == 0;
    const int failure = errno;
    if (!ok) ::unlink(name.c_str());
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        errno = failure;  // why it failed, for a caller that says so
        return false;
    }
    // Make the rename itself last across a crash.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

int RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path target = Target(path);
    const std::string prefix = TemporaryPrefix(target);
    const std::size_t length = prefix.size() + TemporaryTail.size();
    std::error_code ec;
    std::filesystem::directory_iterator it(Folder(target), ec);
    if (ec) return 0;
    int removed = 0;
    for (const std::filesystem::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.size() != length || name.compare(0, prefix.size(), prefix) != 0 ||
            !IsSuffix(std::string_view(name).substr(prefix.size())))
            continue;
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        // A write in progress holds its lock; a killed one's lock died with it.
        if (TryLock(fd) == Lock::Taken && ::unlink(entry.path().c_str()) == 0) ++removed;
        ::close(fd);
    }
    return removed;
}

namespace {

bool IsSingleName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// A set is written into a hidden folder of its own inside the folder, which
// takes the second name once every file is on the disk: from then on the set
// is to go in whole, and a clean-up finishes what a killed rename phase began.
constexpr std::string_view Writing = ".lorikeet-new.";
constexpr std::string_view Renaming = ".lorikeet-done.";

// Removes every file in the open folder `dir`, or first moves each over its
// own name in `into` when `into` is not -1. Other kinds of entry stay.
int EmptyStaging(int dir, int into) {
    const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return 0;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(d))
        if (IsSingleName(entry->d_name)) names.emplace_back(entry->d_name);
    ::closedir(d);
    int moved = 0;
    for (const std::string& name : names) {
        struct stat st {};
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        struct stat there {};
        const bool folderThere =
            into >= 0 && ::fstatat(into, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(there.st_mode);
        if (into >= 0 && !folderThere && ::renameat(dir, name.c_str(), into, name.c_str()) == 0) {
            ++moved;
            continue;
        }
        ::unlinkat(dir, name.c_str(), 0);
    }
    return moved;
}

}  // namespace

AtomicFolder::~AtomicFolder() {
    Abandon();
    if (folder_ >= 0) ::close(folder_);
}

bool AtomicFolder::Open(const std::filesystem::path& path) {
    Abandon();
    if (folder_ >= 0) ::close(folder_);
    finished_ = 0;
    folder_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return false;
    TidyUp();
    return true;
}

void AtomicFolder::TidyUp() {
    const int fd = ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return;
    }
    std::vector<std::string> staging;
    while (const dirent* entry = ::readdir(d)) {
        const std::string_view name = entry->d_name;
        for (std::string_view prefix : {Writing, Renaming})
            if (name.size() == prefix.size() + TemporaryTail.size() && name.starts_with(prefix) &&
                IsSuffix(name.substr(prefix.size())))
                staging.emplace_back(name);
    }
    ::closedir(d);
    for (const std::string& name : staging) {
        const int dir = ::openat(folder_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dir < 0) continue;
        // A running write holds its folder locked; a killed one's lock died with it.
        if (TryLock(dir) == Lock::Taken && StillNamed(folder_, name.c_str(), dir)) {
            const bool renaming = name.starts_with(Renaming);
            finished_ += EmptyStaging(dir, renaming ? folder_ : -1);
            ::unlinkat(folder_, name.c_str(), AT_REMOVEDIR);
        }
        ::close(dir);
    }
    if (!staging.empty()) ::fsync(folder_);
}

bool AtomicFolder::MakeStaging() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string suffix = TemporarySuffix();
        std::string name = std::string(Writing) + suffix;
        if (::mkdirat(folder_, name.c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        const int dir = ::openat(folder_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dir < 0) {
            const int failure = errno;
            ::unlinkat(folder_, name.c_str(), AT_REMOVEDIR);
            errno = failure;
            return false;
        }
        if (TryLock(dir) != Lock::HeldElsewhere && StillNamed(folder_, name.c_str(), dir)) {
            staging_ = dir;
            stagingName_ = std::move(name);
            suffix_ = suffix;
            return true;
        }
        // A clean-up took it first and removes it.
        ::close(dir);
    }
    errno = EEXIST;
    return false;
}

bool AtomicFolder::Begin(std::string_view name) {
    if (folder_ < 0 || file_ >= 0) {
        errno = EBADF;
        return false;
    }
    if (!IsSingleName(name)) {
        errno = EINVAL;
        return false;
    }
    if (staging_ < 0 && !MakeStaging()) return false;
    // The staging folder is ours alone: O_EXCL refuses only a name begun twice.
    const int fd = ::openat(staging_, std::string(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            0666);
    if (fd < 0) return false;
    file_ = fd;
    failed_ = false;
    error_ = 0;
    pending_.emplace_back(name);
    return true;
}

bool AtomicFolder::Append(std::string_view bytes) {
    if (file_ < 0) {
        errno = EBADF;
        return false;
    }
    if (!failed_ && !WriteAll(file_, bytes)) {
        failed_ = true;
        error_ = errno;
    }
    if (failed_) errno = error_;
    return !failed_;
}

bool AtomicFolder::End() {
    if (file_ < 0) {
        errno = EBADF;
        return false;
    }
    const bool closed = ::close(file_) == 0;
    const bool ok = closed && !failed_;
    file_ = -1;
    if (!ok) {
        if (failed_) errno = error_;
        // A file that lost bytes never takes its name.
        ::unlinkat(staging_, pending_.back().c_str(), 0);
        pending_.pop_back();
        return false;
    }
    names_.push_back(pending_.back());
    return true;
}

bool AtomicFolder::Commit() {
    if (file_ >= 0 && !End()) {
        Abandon();
        return false;
    }
    if (staging_ < 0) return true;  // nothing was written
    // One flush of the folder's file system for every file, then the renames.
    if (::syncfs(folder_) != 0) {
        const int failure = errno;
        Abandon();
        errno = failure;
        return false;
    }
    // A folder under a name would stop the renames part way: nothing goes in then.
    for (const std::string& name : pending_) {
        struct stat st {};
        if (::fstatat(folder_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
            Abandon();
            errno = EISDIR;
            return false;
        }
    }
    // From here on the set goes in whole: a kill leaves the staging folder under
    // its second name, and the next Open of the folder moves the rest in.
    const std::string renaming = std::string(Renaming) + suffix_;
    if (::renameat(folder_, stagingName_.c_str(), folder_, renaming.c_str()) != 0 || ::fsync(folder_) != 0) {
        const int failure = errno;
        Abandon();
        errno = failure;
        return false;
    }
    stagingName_ = renaming;
    std::size_t done = 0;
    for (; done < pending_.size(); ++done) {
        const std::string& name = pending_[done];
        if (::renameat(staging_, name.c_str(), folder_, name.c_str()) != 0) break;
    }
    const bool ok = done == pending_.size();
    const int failure = errno;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
    RemovePending();
    ::fsync(folder_);
    if (!ok) {
        names_.clear();
        errno = failure;
    }
    return ok;
}

void AtomicFolder::Abandon() {
    RemovePending();
    names_.clear();
}

void AtomicFolder::RemovePending() {
    if (file_ >= 0) {
        ::close(file_);
        file_ = -1;
    }
    if (staging_ < 0) return;
    for (const std::string& name : pending_) ::unlinkat(staging_, name.c_str(), 0);
    pending_.clear();
    // Removed while still locked, so no clean-up finds it half gone.
    ::unlinkat(folder_, stagingName_.c_str(), AT_REMOVEDIR);
    ::close(staging_);
    staging_ = -1;
    stagingName_.clear();
}

}  // namespace lorikeet
