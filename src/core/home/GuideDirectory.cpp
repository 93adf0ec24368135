/*
 * Turns the files a folder walk meets into guide listings, reading no more of each than its
 * header. ScanGuideDirectory pulls files from the walk, has ReadGuideListing open each one
 * relative to its folder's descriptor, and hands the result to the callback before asking for the
 * next. A file that proves to be no guide is dropped, while one that cannot be opened is kept with
 * an error.
 */
#include "home/GuideDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <utility>

#include "guide/GuideFile.h"
#include "guide/RecordLayout.h"

namespace lorikeet {

namespace {

// Reads up to n bytes from the start; the count read, or -1 on an error.
ssize_t ReadStart(int fd, unsigned char* dest, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        // A read may return fewer bytes than asked for, so the loop goes on from `got` until the
        // buffer is full or the file ends.
        const ssize_t r = ::pread(fd, dest + got, n - got, static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

}  // namespace

std::optional<GuideListing> ReadGuideListing(int folder, const char* name, std::string path) {
    GuideListing g;
    g.Path = std::move(path);
    g.FileName = name;
    // O_NONBLOCK keeps the open from waiting for a writer on a FIFO; the fstat below then turns
    // such a file away.
    const int fd = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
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
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    g.Size = static_cast<std::uint64_t>(st.st_size);
    g.Modified = st.st_mtim.tv_sec;
    std::array<unsigned char, GuideFile::HeaderSize> h{};
    const ssize_t got = ReadStart(fd, h.data(), h.size());
    ::close(fd);

    const bool magic = got >= 2 && HeaderLayout::IsGuideMagic(h[0], h[1]);
    // Tested before the length: a short file with a foreign start is no guide, while one under two
    // bytes or with a read error goes on to FileCorrupt.
    if (got >= 2 && !magic) return std::nullopt;
    if (got < static_cast<ssize_t>(h.size())) {
        g.Error = Error::FileCorrupt;
        return g;
    }
    g.Title.assign(HeaderLayout::Title(h));
    if (g.Path.size() > static_cast<std::size_t>(PathCapacity)) g.Error = Error::FileNotFound;
    return g;
}

ScanSummary ScanGuideDirectory(const std::string& root, const ScanLimits& limits,
                               const std::function<void(GuideListing&&)>& found, const std::function<bool()>& stop) {
    GuideFolderWalk walk(root, limits, true, stop);
    while (const GuideFolderFile* file = walk.Next()) {
        std::optional<GuideListing> listing = ReadGuideListing(file->Folder, file->Name, file->Path);
        if (!listing) continue;
        // Asked only for files that proved to be guides; on a refusal this listing is not handed
        // on.
        if (!walk.Take()) break;
        found(std::move(*listing));
    }
    return walk.Summary();
}

}  // namespace lorikeet
