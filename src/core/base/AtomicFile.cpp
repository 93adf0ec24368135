#include "base/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path target = Target(path);
    const std::filesystem::path dir = Folder(target);

    std::string name = (dir / (TemporaryPrefix(target) + std::string(TemporaryTail))).string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // Held until the file is renamed or removed: a start-up clean-up leaves it alone meanwhile.
    ::flock(fd, LOCK_EX);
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
        if (name.size() != length || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        // A write in progress holds its lock; a killed one's lock died with it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(entry.path().c_str()) == 0) ++removed;
        ::close(fd);
    }
    return removed;
}

namespace {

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

bool IsSingleName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

AtomicFolder::~AtomicFolder() {
    Abandon();
    if (folder_ >= 0) ::close(folder_);
}

bool AtomicFolder::Open(const std::filesystem::path& path) {
    Abandon();
    if (folder_ >= 0) ::close(folder_);
    folder_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return folder_ >= 0;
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
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = "." + std::string(name) + "." + TemporarySuffix();
        // O_EXCL refuses whatever stands under the name, a link included; O_NOFOLLOW says so twice.
        const int fd = ::openat(folder_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            file_ = fd;
            failed_ = false;
            error_ = 0;
            pending_.push_back({std::move(temporary), std::string(name)});
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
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
        ::unlinkat(folder_, pending_.back().Temporary.c_str(), 0);
        pending_.pop_back();
        return false;
    }
    names_.push_back(pending_.back().Name);
    return true;
}

bool AtomicFolder::Commit() {
    if (file_ >= 0 && !End()) {
        Abandon();
        return false;
    }
    // One flush of the folder's file system for every file, then the renames.
    if (::syncfs(folder_) != 0) {
        const int failure = errno;
        Abandon();
        errno = failure;
        return false;
    }
    // A folder under a name would stop the renames part way: nothing goes in then.
    for (const Pending& p : pending_) {
        struct stat st {};
        if (::fstatat(folder_, p.Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
            Abandon();
            errno = EISDIR;
            return false;
        }
    }
    std::size_t done = 0;
    for (; done < pending_.size(); ++done) {
        const Pending& p = pending_[done];
        if (::renameat(folder_, p.Temporary.c_str(), folder_, p.Name.c_str()) != 0) break;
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
    for (const Pending& p : pending_) ::unlinkat(folder_, p.Temporary.c_str(), 0);
    pending_.clear();
}

}  // namespace lorikeet
