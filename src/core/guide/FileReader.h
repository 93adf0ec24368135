#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace lorikeet {

// A read-only file addressed by byte position, read through one fixed window
// made once. Every read checks its bounds against what the file really gave;
// a read that gets fewer bytes than asked fails and sets a sticky flag, so a
// record can be read whole and checked once.
class FileReader {
public:
    static constexpr std::size_t WindowSize = 64 * 1024;

    FileReader();
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Opens a regular file for reading; false when that is not possible.
    bool Open(const std::string& path);
    // Takes a descriptor of a file open already (and closes it); false, and
    // closed, when it is no regular file.
    bool Adopt(int fd);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // A descriptor of its own for the same open file (close-on-exec), the
    // caller's to close; -1 when none is open or none can be made.
    int Duplicate() const;

    // The size of the open file now, or -1.
    std::int64_t QuerySize() const;

    std::int64_t Position() const { return pos_; }
    void Seek(std::int64_t position) { pos_ = position; }
    void Skip(std::int64_t count) { pos_ += count; }

    // Copies exactly n bytes from the position into dest and moves past them;
    // on a short read copies nothing, fails and leaves the position alone.
    // A failure is sticky: every later read refuses until ClearFailure.
    bool Read(void* dest, std::size_t n);

    // Copies up to n bytes at `position` into dest, leaving the position and
    // the failure flag alone; returns how many it copied, 0 where the file
    // ends. Served by the window while it holds `position` (fewer than n then
    // when the window ends first), else the window moves there; so a look
    // ahead of a record and the record's read take one system call.
    std::size_t ReadSomeAt(std::int64_t position, void* dest, std::size_t n) const;
    // The same for exactly n bytes; false when the file ends first.
    bool ReadExactAt(std::int64_t position, void* dest, std::size_t n) const;

    bool Failed() const { return failed_; }
    // What a read that went wrong by the reader's own measure leaves: sticky as any failure.
    void Fail() { failed_ = true; }
    void ClearFailure() { failed_ = false; }

private:
    // The window is a cache of the file: moving it changes nothing a caller sees.
    bool Fill(std::int64_t position) const;

    int fd_ = -1;
    std::unique_ptr<unsigned char[]> window_;
    mutable std::int64_t windowStart_ = 0;
    mutable std::size_t windowLength_ = 0;
    std::int64_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace lorikeet
