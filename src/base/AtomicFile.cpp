#include "base/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace lorikeet
