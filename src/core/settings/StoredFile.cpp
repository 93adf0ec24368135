#include "settings/StoredFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "base/AtomicFile.h"
#include "base/RegularFile.h"

namespace lorikeet {

StoredFileRead ReadStoredFile(const std::filesystem::path& path, std::size_t maxSize, std::string& bytes) {
    bytes.clear();
    std::int64_t size = 0;
    const int fd = OpenRegularFile(path.c_str(), &size);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? StoredFileRead::Missing : StoredFileRead::Failed;
    int error = static_cast<std::uint64_t>(size) <= maxSize ? 0 : EFBIG;
    if (error == 0) {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                error = errno;
                break;
            }
            if (n == 0) break;
            if (bytes.size() + static_cast<std::size_t>(n) > maxSize) {
                error = EFBIG;
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (error == 0) return StoredFileRead::Read;
    bytes.clear();
    errno = error;
    return StoredFileRead::Failed;
}

bool ReplaceStoredFile(const std::filesystem::path& path, std::string_view bytes) {
    // The folder of our own files is ours to make on a first start.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // What the user reads and where is no one else's business: a new file is theirs alone.
    return WriteFileAtomically(path, bytes, true);
}

}  // namespace lorikeet
