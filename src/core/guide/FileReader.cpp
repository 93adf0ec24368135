/*
 * Serves reads from one window of the file, which Fill loads again at the wanted position when a
 * request falls outside it. Read works from pos_ and keeps the sticky failure; ReadSomeAt and
 * ReadExactAt take a position of their own and touch neither. They share the window, so even the
 * const reads may move it, and threads sharing one reader need a lock.
 */
#include "guide/FileReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include "base/RegularFile.h"

namespace lorikeet {

FileReader::FileReader() : window_(std::make_unique_for_overwrite<unsigned char[]>(WindowSize)) {}

FileReader::~FileReader() { Close(); }

bool FileReader::Open(const std::string& path) {
    Close();
    failed_ = false;
    pos_ = 0;
    windowStart_ = 0;
    windowLength_ = 0;
    // Only regular files are guides.
    fd_ = OpenRegularFile(path.c_str());
    return fd_ >= 0;
}

bool FileReader::Adopt(int fd) {
    Close();
    failed_ = false;
    pos_ = 0;
    windowStart_ = 0;
    windowLength_ = 0;
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

// The duplicate shares the file offset with fd_, which does not matter here: pread takes its
// position as an argument.
int FileReader::Duplicate() const { return fd_ >= 0 ? ::fcntl(fd_, F_DUPFD_CLOEXEC, 0) : -1; }

void FileReader::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // Empties the window, so that bytes of the closed file are not served for the next one.
    windowLength_ = 0;
}

std::int64_t FileReader::QuerySize() const {
    if (fd_ < 0) return -1;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool FileReader::Fill(std::int64_t position) const {
    windowStart_ = position;
    windowLength_ = 0;
    // One pread may give fewer bytes than asked, so it goes on until the window is full, the file
    // ends or an error comes; what was read by then is kept.
    while (windowLength_ < WindowSize) {
        const ssize_t got = ::pread(fd_, window_.get() + windowLength_, WindowSize - windowLength_,
                                    static_cast<off_t>(position + static_cast<std::int64_t>(windowLength_)));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        windowLength_ += static_cast<std::size_t>(got);
    }
    return windowLength_ > 0;
}

bool FileReader::Read(void* dest, std::size_t n) {
    if (failed_ || fd_ < 0 || pos_ < 0) {
        failed_ = true;
        return false;
    }
    // Zero bytes succeed at any position from 0 up, even past the file's end, without a system
    // call.
    if (n == 0) return true;
    const std::int64_t end = windowStart_ + static_cast<std::int64_t>(windowLength_);
    if (pos_ < windowStart_ || pos_ + static_cast<std::int64_t>(n) > end) {
        // The window ends where the file ended when it was filled, so a
        // refill at the position tells a short read from a stale window.
        if (n > WindowSize || !Fill(pos_) || n > windowLength_) {
            failed_ = true;
            return false;
        }
    }
    std::memcpy(dest, window_.get() + (pos_ - windowStart_), n);
    pos_ += static_cast<std::int64_t>(n);
    return true;
}

std::size_t FileReader::ReadSomeAt(std::int64_t position, void* dest, std::size_t n) const {
    if (fd_ < 0 || position < 0) return 0;
    if (n <= WindowSize) {
        const std::int64_t end = windowStart_ + static_cast<std::int64_t>(windowLength_);
        // At the window's end the refill there tells the file's end from a stale window, as for Read.
        if ((position < windowStart_ || position >= end) && !Fill(position)) return 0;
        // The position lies inside the window by now, so the subtraction cannot wrap, and at least
        // one byte is copied unless n is 0.
        const std::size_t have = std::min(n, windowLength_ - static_cast<std::size_t>(position - windowStart_));
        std::memcpy(dest, window_.get() + (position - windowStart_), have);
        return have;
    }
    // A request larger than the window goes straight into dest and leaves the window as it was.
    auto* out = static_cast<unsigned char*>(dest);
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd_, out + got, n - got, static_cast<off_t>(position + static_cast<std::int64_t>(got)));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    return got;
}

// Needs the loop because ReadSomeAt stops at the window's end: with a window over 0 to 65536, 10
// bytes at 65530 come as 6, then 4 after a refill at 65536. On failure dest may already hold the
// first part.
bool FileReader::ReadExactAt(std::int64_t position, void* dest, std::size_t n) const {
    auto* out = static_cast<unsigned char*>(dest);
    std::size_t got = 0;
    while (got < n) {
        const std::size_t more = ReadSomeAt(position + static_cast<std::int64_t>(got), out + got, n - got);
        if (more == 0) return false;
        got += more;
    }
    return true;
}

}  // namespace lorikeet
