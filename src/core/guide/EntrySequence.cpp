#include "guide/EntrySequence.h"

#include "base/ByteCursor.h"
#include "base/RegularFile.h"
#include "guide/RecordHead.h"
#include "guide/RecordLayout.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace lorikeet {

namespace {

namespace L = RecordLayout;
constexpr auto EntryHeaderSize = static_cast<std::int64_t>(L::HeadSize);
constexpr auto ShortLineSize = static_cast<std::int64_t>(L::Short::ItemSize);
constexpr std::size_t CountSize = L::Long::SeeAlsoCount;
constexpr std::size_t OffsetSize = L::Long::SeeAlsoOffset;

// Where the record at p ends: a guide may pad a record beyond what its
// strings take; a rest length too small for what the record holds cannot be
// right, and the strings' end is kept.
std::int64_t RecordEnd(std::int64_t p, const RecordHead& head, std::int64_t parsedEnd) {
    return std::max(parsedEnd, head.End(p));
}

}  // namespace

// The file through one block, decoded from the XOR as it is read. A request
// for bytes the block does not hold reads a new block starting at them, so a
// sequential walk reads every byte about once.
class EntrySequence::Reader {
public:
    Reader() : block_(std::make_unique<unsigned char[]>(BlockSize)) {}
    ~Reader() { Close(); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool Open(const std::string& path, std::int64_t& size) {
        Close();
        // Only regular files are guides.
        fd_ = OpenRegularFile(path.c_str(), &size);
        return fd_ >= 0;
    }

    bool Adopt(int fd, std::int64_t& size) {
        Close();
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (fd >= 0) ::close(fd);
            return false;
        }
        fd_ = fd;
        size = static_cast<std::int64_t>(st.st_size);
        return true;
    }

    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        start_ = 0;
        length_ = 0;
        atEnd_ = false;
    }

    // Up to `want` bytes at `p`, fewer only where the file ends; `got` says how many.
    const unsigned char* Span(std::int64_t p, std::size_t want, std::size_t& got) {
        got = 0;
        if (p < 0 || fd_ < 0) return nullptr;
        if (p < start_ || p > End() || (static_cast<std::size_t>(End() - p) < want && !atEnd_)) Fill(p);
        if (p < start_ || p >= End()) return nullptr;
        got = std::min(static_cast<std::size_t>(End() - p), want);
        return block_.get() + (p - start_);
    }

    // Whatever the block holds from p on, read anew when it holds nothing there.
    const unsigned char* Peek(std::int64_t p, std::size_t& got) {
        got = 0;
        if (p < 0 || fd_ < 0) return nullptr;
        if (p < start_ || p >= End()) Fill(p);
        if (p < start_ || p >= End()) return nullptr;
        got = static_cast<std::size_t>(End() - p);
        return block_.get() + (p - start_);
    }

    // Exactly n bytes at p, or null where the file ends first.
    const unsigned char* At(std::int64_t p, std::size_t n) {
        std::size_t got = 0;
        const unsigned char* b = Span(p, n, got);
        return got == n ? b : nullptr;
    }

    // Where the zero that ends the string begun at `start` lies, looking from
    // p on; -1 when the file ends first, or when the string would be longer
    // than the guide's reader reads a string (RecordLayout::MaxStoredString).
    std::int64_t ZeroFrom(std::int64_t p, std::int64_t start) {
        const std::int64_t limit = start + static_cast<std::int64_t>(RecordLayout::MaxStoredString);
        while (p < limit) {
            std::size_t got = 0;
            const unsigned char* b = Peek(p, got);
            if (!b) return -1;
            got = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(got), limit - p));
            if (const void* z = std::memchr(b, 0, got)) return p + (static_cast<const unsigned char*>(z) - b);
            p += static_cast<std::int64_t>(got);
        }
        return -1;
    }

    // Whether the file holds a byte at p.
    bool Has(std::int64_t p) { return At(p, 1) != nullptr; }
    bool IsOpen() const { return fd_ >= 0; }

private:
    std::int64_t End() const { return start_ + static_cast<std::int64_t>(length_); }

    void Fill(std::int64_t p) {
        start_ = p;
        length_ = 0;
        atEnd_ = false;
        while (length_ < BlockSize) {
            const ssize_t n = ::pread(fd_, block_.get() + length_, BlockSize - length_,
                                      static_cast<off_t>(p + static_cast<std::int64_t>(length_)));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                atEnd_ = true;
                break;
            }
            length_ += static_cast<std::size_t>(n);
        }
        // Locals, so that the byte stores cannot be taken to change the length.
        unsigned char* const bytes = block_.get();
        const std::size_t n = length_;
        for (std::size_t i = 0; i < n; ++i) bytes[i] ^= GuideFile::XorKey;
    }

    int fd_ = -1;
    std::unique_ptr<unsigned char[]> block_;
    std::int64_t start_ = 0;
    std::size_t length_ = 0;
    bool atEnd_ = false;  // the block ends where the file does
};

EntrySequence::EntrySequence()
    : reader_(std::make_unique<Reader>()),
      lines_(std::make_unique<char[]>(static_cast<std::size_t>(EntryBuffer::MaxLines) * LineCapacity)),
      views_(EntryBuffer::MaxLines),
      references_(std::make_unique<std::array<Reference, GuideFile::SeeAlsoSlots>>()) {}

EntrySequence::~EntrySequence() = default;

bool EntrySequence::Open(std::string_view path, std::int32_t first) {
    Close();
    // A name holding a zero byte would open some other file.
    if (path.find('\0') != std::string_view::npos || !reader_->Open(std::string(path), fileSize_)) return false;
    Restart(first);
    return true;
}

bool EntrySequence::Adopt(int fd, std::int32_t first) {
    Close();
    if (!reader_->Adopt(fd, fileSize_)) return false;
    Restart(first);
    return true;
}

void EntrySequence::Close() {
    reader_->Close();
    end_ = End::NotOpen;
    count_ = 0;
    fileSize_ = 0;
}

void EntrySequence::Restart(std::int32_t first) {
    if (!reader_->IsOpen()) return;
    pos_ = first;
    count_ = 0;
    offset_ = 0;
    kind_ = 0;
    end_ = End::NotYet;
    endedAt_ = 0;
    // FirstEntry 0: the menu scan met no entry.
    if (first <= 0) {
        end_ = End::EndOfFile;
        endedAt_ = fileSize_;
    }
}

std::string_view EntrySequence::Line(int i) const {
    return (i >= 1 && i <= count_) ? views_[static_cast<std::size_t>(i - 1)] : std::string_view{};
}

std::int32_t EntrySequence::LineTarget(int i) const {
    return (i >= 1 && i <= count_) ? targets_[static_cast<std::size_t>(i - 1)] : 0;
}

int EntrySequence::OwnLineCount() const {
    return lorikeet::OwnLineCount(
        kind_ == RecordKind::LongEntry, count_, [&](int i) { return Line(i); }, [&](int i) { return LineTarget(i); });
}

void EntrySequence::Cut(std::int64_t p) {
    end_ = End::CutShort;
    endedAt_ = p;
}

bool EntrySequence::Next(std::int64_t linesFrom) {
    count_ = 0;
    while (end_ == End::NotYet) {
        const std::int64_t p = pos_;
        if (p > std::numeric_limits<std::int32_t>::max()) {
            end_ = End::UnknownRecord;
            endedAt_ = p;
            return false;
        }
        if (!reader_->Has(p)) {
            // Past the end, not at it: the last record claimed bytes the file does not hold.
            end_ = p == fileSize_ ? End::EndOfFile : End::CutShort;
            endedAt_ = p;
            return false;
        }
        const unsigned char* k = reader_->At(p, L::KindBytes);
        if (!k) {
            Cut(p);
            return false;
        }
        ByteCursor kindWord({k, L::KindBytes});
        const std::uint16_t kind = kindWord.Word();
        if (kind == RecordKind::ShortEntry || kind == RecordKind::LongEntry) {
            if (!EntryStarts(p)) {
                Cut(p);
                return false;
            }
            offset_ = static_cast<std::int32_t>(p);
            kind_ = kind;
            const bool keepLines = p >= linesFrom;
            if (kind == RecordKind::ShortEntry) {
                ReadShort(p, keepLines);
            } else {
                ReadLong(p, keepLines);
            }
            if (!keepLines) count_ = 0;
            return true;
        }
        if (kind != RecordKind::Menu) {
            end_ = End::UnknownRecord;
            endedAt_ = p;
            return false;
        }
        if (!PassMenu(p)) return false;
    }
    return false;
}

bool EntrySequence::ReadString(std::int64_t& at, std::size_t capacity, char* text, std::uint8_t& length) {
    // As GuideFile reads a string: up to capacity bytes, the zero ending them;
    // a longer string keeps capacity - 1 bytes and its zero, the rest is passed.
    std::size_t got = 0;
    const unsigned char* b = reader_->Span(at, capacity, got);
    if (!b) return false;
    const void* z = std::memchr(b, 0, got);
    if (z) {
        const std::size_t n = static_cast<std::size_t>(static_cast<const unsigned char*>(z) - b) + 1;
        if (text) std::memcpy(text, b, n);
        length = static_cast<std::uint8_t>(n);
        at += static_cast<std::int64_t>(n);
        return true;
    }
    if (got < capacity) return false;  // the file ended first
    if (text) {
        std::memcpy(text, b, capacity - 1);
        text[capacity - 1] = 0;
    }
    length = static_cast<std::uint8_t>(capacity);
    const std::int64_t zero = reader_->ZeroFrom(at + static_cast<std::int64_t>(capacity), at);
    if (zero < 0) return false;
    at = zero + 1;
    return true;
}

bool EntrySequence::PassString(std::int64_t& at) {
    const std::int64_t zero = reader_->ZeroFrom(at, at);
    if (zero < 0) return false;
    at = zero + 1;
    return true;
}

void EntrySequence::AddLine(std::string_view bytes, std::int32_t target) {
    char* slot = lines_.get() + static_cast<std::size_t>(count_) * LineCapacity;
    const std::size_t n = std::min<std::size_t>(bytes.size(), LineCapacity);
    std::memcpy(slot, bytes.data(), n);
    views_[static_cast<std::size_t>(count_)] = {slot, n};
    targets_[static_cast<std::size_t>(count_)] = target;
    ++count_;
}

bool EntrySequence::ReadHead(std::int64_t p, RecordHead& head) {
    const unsigned char* h = reader_->At(p, L::HeadSize);
    // The block may move on later: the head is read out of it at once.
    return h && RecordHead::Read({h, L::HeadSize}, head);
}

bool EntrySequence::EntryStarts(std::int64_t p) {
    RecordHead head;
    if (!ReadHead(p, head)) return false;
    if (head.Count == 0) return true;
    const std::int64_t first = head.FirstLineAt(p);
    return reader_->ZeroFrom(first, first) >= 0;
}

void EntrySequence::ReadShort(std::int64_t p, bool keep) {
    RecordHead head;
    if (!ReadHead(p, head)) {
        Cut(p);
        return;
    }
    const int n = head.Count;
    const int kept = std::min(n, EntryBuffer::MaxLines);
    std::int64_t at = p + EntryHeaderSize;
    for (int i = 0; i < kept; ++i, at += ShortLineSize) {
        const unsigned char* t = reader_->At(at, ShortLineSize);
        if (!t) {
            // GoToEntry keeps no line of a short entry whose targets are cut.
            count_ = 0;
            Cut(p);
            return;
        }
        ByteCursor item({t, L::Short::ItemSize});
        targets_[static_cast<std::size_t>(i)] = LineItemTarget(item);
    }
    at = head.FirstLineAt(p);
    for (int i = 0; i < kept; ++i) {
        char* slot = lines_.get() + static_cast<std::size_t>(i) * LineCapacity;
        std::uint8_t length = 0;
        if (!ReadString(at, LineCapacity, keep ? slot : nullptr, length)) {
            Cut(p);
            return;
        }
        views_[static_cast<std::size_t>(i)] = {slot, keep ? length : std::size_t{0}};
        count_ = i + 1;
    }
    // Lines beyond the buffer are not loaded, but the record holds them.
    for (int i = kept; i < n; ++i) {
        if (!PassString(at)) {
            Cut(p);
            return;
        }
    }
    if (!reader_->Has(at - 1)) Cut(p);
    pos_ = RecordEnd(p, head, at);
}

void EntrySequence::ReadLong(std::int64_t p, bool keep) {
    RecordHead head;
    if (!ReadHead(p, head)) {
        Cut(p);
        return;
    }
    const int n = head.Count;
    const int kept = std::min(n, EntryBuffer::MaxLines);
    std::int64_t at = p + EntryHeaderSize;
    for (int i = 0; i < kept; ++i) {
        char* slot = lines_.get() + static_cast<std::size_t>(i) * LineCapacity;
        std::uint8_t length = 0;
        if (!ReadString(at, LineCapacity, keep ? slot : nullptr, length)) {
            Cut(p);
            return;
        }
        views_[static_cast<std::size_t>(i)] = {slot, keep ? length : std::size_t{0}};
        targets_[static_cast<std::size_t>(i)] = 0;
        count_ = i + 1;
    }
    for (int i = kept; i < n; ++i) {
        if (!PassString(at)) {
            Cut(p);
            return;
        }
    }
    int references = 0;
    if (head.SeeAlsoFlag != 0) {
        const unsigned char* m = reader_->At(at, CountSize);
        if (!m) {
            Cut(p);
            return;
        }
        ByteCursor countWord({m, CountSize});
        const int count = countWord.Word();
        at += static_cast<std::int64_t>(CountSize);
        const int slots = std::min(count, GuideFile::SeeAlsoSlots);
        for (int i = 0; i < slots; ++i, at += static_cast<std::int64_t>(OffsetSize)) {
            const unsigned char* o = reader_->At(at, OffsetSize);
            if (!o) {
                // No caption was read: GoToEntry keeps no reference.
                Cut(p);
                return;
            }
            ByteCursor offset({o, OffsetSize});
            (*references_)[static_cast<std::size_t>(i)].Offset = offset.SignedLong();
        }
        at += static_cast<std::int64_t>(OffsetSize) * (count - slots);
        for (int i = 0; i < count; ++i) {
            bool read = false;
            if (i < slots) {
                Reference& r = (*references_)[static_cast<std::size_t>(i)];
                read = ReadString(at, CaptionCapacity, r.Caption.data(), r.Length);
            } else {
                read = PassString(at);
            }
            if (!read) {
                // The references whose captions were read whole are kept.
                if (keep) AppendSeeAlso(std::min(i, slots));
                Cut(p);
                return;
            }
        }
        references = slots;
    }
    if (keep) AppendSeeAlso(references);
    pos_ = RecordEnd(p, head, at);
}

void EntrySequence::AppendSeeAlso(int references) {
    AppendSeeAlsoLines(
        count_, references,
        [&](int i) {
            const Reference& r = (*references_)[static_cast<std::size_t>(i - 1)];
            return std::pair<std::int32_t, std::string_view>(r.Offset, {r.Caption.data(), r.Length});
        },
        [&](std::string_view bytes, std::int32_t target) { AddLine(bytes, target); });
}

bool EntrySequence::PassMenu(std::int64_t p) {
    RecordHead head;
    if (!ReadHead(p, head)) {
        Cut(p);
        return false;
    }
    const std::int64_t n = head.Count;
    // A menu record without its title is no menu.
    if (n == 0) {
        end_ = End::UnknownRecord;
        endedAt_ = p;
        return false;
    }
    std::int64_t at = p + EntryHeaderSize + static_cast<std::int64_t>(L::Menu::ItemOffset) * (n - 1) +
                      static_cast<std::int64_t>(L::Menu::UnreadPerString) * n;
    for (std::int64_t i = 0; i < n; ++i) {
        if (!PassString(at)) {
            Cut(p);
            return false;
        }
    }
    pos_ = RecordEnd(p, head, at + static_cast<std::int64_t>(L::Menu::Trailer));
    return true;
}

}  // namespace lorikeet
