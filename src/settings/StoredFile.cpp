/*
 * Reads a stored file whole, up to a size limit, and replaces one through an atomic write. A
 * missing file is told apart from one that cannot be read, so a caller can treat the two
 * differently.
 */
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
    // A path that leads through something that is not a folder counts as missing too.
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? StoredFileRead::Missing : StoredFileRead::Failed;
    bool ok = static_cast<std::uint64_t>(size) <= maxSize;
    if (ok) {
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                // A signal interrupted the read before any data came; it is simply tried again.
                if (errno == EINTR) continue;
                ok = false;
                break;
            }
            if (n == 0) break;
            // The size was checked at opening, but the file may have grown since. With a limit of
            // 100 and 90 bytes held, a chunk of 20 fails before it is appended.
            if (bytes.size() + static_cast<std::size_t>(n) > maxSize) {
                ok = false;
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (ok) return StoredFileRead::Read;
    // A failed read leaves no partial content with the caller.
    bytes.clear();
    return StoredFileRead::Failed;
}

bool ReplaceStoredFile(const std::filesystem::path& path, std::string_view bytes) {
    // The folder of our own files is ours to make on a first start.
    std::error_code ec;
    // An error here is not examined; the result of the write decides.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return WriteFileAtomically(path, bytes);
}

}  // namespace lorikeet
