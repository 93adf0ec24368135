#pragma once

#include <streambuf>
#include <string>
#include <vector>

#include "base/ErrorCode.h"

namespace lorikeet {

// Standard output for the tool: a buffer written to a file descriptor with
// write(2), keeping the first error (errno) so that a full disk is reported
// as such, and failing every write after it.
class FdOutputBuffer : public std::streambuf {
public:
    explicit FdOutputBuffer(int fd);
    ~FdOutputBuffer() override;
    FdOutputBuffer(const FdOutputBuffer&) = delete;
    FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;
    // errno of the first write that failed; 0 while every write succeeded.
    int Error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool Drain();
    bool WriteAll(const char* p, std::size_t n);

    int fd_;
    int error_ = 0;
    std::vector<char> buffer_;
};

// A guide given as "-": standard input spooled into an unlinked-on-exit
// temporary file, since a guide is read by offset.
class StandardInputGuide {
public:
    StandardInputGuide() = default;
    ~StandardInputGuide();
    StandardInputGuide(const StandardInputGuide&) = delete;
    StandardInputGuide& operator=(const StandardInputGuide&) = delete;
    // Copies file descriptor `fd` to the end into the temporary file; false
    // with errno set when that fails.
    bool Spool(int fd);
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// How the tool names a guide read from standard input, as grep does.
inline constexpr const char* StandardInputName = "(standard input)";

}  // namespace lorikeet
