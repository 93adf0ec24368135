/*
 * Collects output in a 64 KB buffer that write(2) empties, and copies an input descriptor into a
 * temporary file. Small pieces wait in the buffer, pieces larger than the room left skip it, and
 * both ways end in WriteAll, which remembers the first error. Flushing or destroying the buffer
 * sends what is left.
 */
#include "cli/CliIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/ErrorCode.h"

namespace lorikeet {

namespace {
constexpr std::size_t BufferSize = std::size_t{1} << 16;
}

FdOutputBuffer::FdOutputBuffer(int fd) : fd_(fd), buffer_(BufferSize) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutputBuffer::~FdOutputBuffer() { Drain(); }

bool FdOutputBuffer::WriteAll(const char* p, std::size_t n) {
    // Bytes sent after a failed write would leave a gap in the output, so nothing more goes out
    // once an error is kept.
    if (error_ != 0) return false;
    while (n > 0) {
        const ssize_t w = ::write(fd_, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return false;
        }
        if (w == 0) {
            // A write of 0 bytes sets no errno; without a code of its own the loop would go round
            // forever.
            error_ = EIO;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool FdOutputBuffer::Drain() {
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    // The area is emptied before the write, so bytes that fail are dropped and not sent again.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return n == 0 || WriteAll(buffer_.data(), n);
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize FdOutputBuffer::xsputn(const char* s, std::streamsize n) {
    const auto size = static_cast<std::size_t>(n);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(size));
        return n;
    }
    // Large pieces go out at once, after what is buffered.
    if (!Drain() || !WriteAll(s, size)) return 0;
    return n;
}

int FdOutputBuffer::sync() { return Drain() ? 0 : -1; }

StandardInputGuide::~StandardInputGuide() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

bool StandardInputGuide::Spool(int fd) {
    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir && *dir ? dir : "/tmp") + "/lorikeet-stdin.XXXXXX";
    const int out = ::mkstemp(name.data());
    if (out < 0) return false;
    // Kept as soon as the file exists, so the destructor removes it even when the copy fails.
    path_ = name;
    std::vector<char> buffer(BufferSize);
    for (;;) {
        const ssize_t r = ::read(fd, buffer.data(), buffer.size());
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            // close may change errno, and the caller reports the reason of the read.
            const int error = errno;
            ::close(out);
            errno = error;
            return false;
        }
        if (r == 0) break;
        for (ssize_t done = 0; done < r;) {
            const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(r - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) {
                const int error = errno;
                ::close(out);
                errno = error;
                return false;
            }
            done += w;
        }
    }
    return ::close(out) == 0;
}

}  // namespace lorikeet
