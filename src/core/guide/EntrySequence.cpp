/*
 * Walks a guide's records one after another by a position that moves to the end of each record
 * passed. Next looks at the kind word there: entries go to the record reader, which fills lines,
 * targets and references through Sink, and menus go to PassMenu. Once end_ leaves NotYet, Next and
 * SkipTo return false until Restart, Open or Adopt starts a walk again. The lines are views into
 * one buffer that the next entry read overwrites, so a caller copies what it wants to keep.
 */
#include "guide/EntrySequence.h"

#include "base/ByteCursor.h"
#include "base/RegularFile.h"
#include "guide/RecordHead.h"
#include "guide/RecordLayout.h"
#include "guide/RecordReader.h"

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

// `from` is the address of the Reader's fd_, as given to Attach. An interrupted call is repeated;
// the end of the file and a read error both come back as 0 bytes.
std::size_t ReadAt(const void* from, std::int64_t at, unsigned char* dest, std::size_t n) {
    const int fd = *static_cast<const int*>(from);
    for (;;) {
        const ssize_t got = ::pread(fd, dest, n, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }
}

}  // namespace

// The walk's own descriptor of the file, read through the record reader.
class EntrySequence::Reader {
public:
    Reader() : records_(BlockSize) {}
    ~Reader() { Close(); }
    // The record reader is given the address of fd_, so a copy would still read through the first
    // object's descriptor, and both would close it.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool Open(const std::string& path, std::int64_t& size) {
        Close();
        // Only regular files are guides.
        fd_ = OpenRegularFile(path.c_str(), &size);
        if (fd_ >= 0) records_.Attach(ReadAt, &fd_);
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
        records_.Attach(ReadAt, &fd_);
        return true;
    }

    void Close() {
        if (fd_ >= 0) ::close(fd_);
        // Set to -1 so that a second Close, as from the destructor, cannot close a number the
        // system has since given to another file.
        fd_ = -1;
        records_.Detach();
    }

    bool IsOpen() const { return fd_ >= 0; }
    RecordReader& Records() { return records_; }

private:
    int fd_ = -1;
    RecordReader records_;
};

// Where the lines and references of the entry read go.
struct EntrySequence::Sink {
    EntrySequence& s;
    // False for an entry that starts before linesFrom: its lines get no destination and its views
    // stay empty.
    bool keep;

    char* Line(int i) { return keep ? s.lines_.get() + static_cast<std::size_t>(i - 1) * LineCapacity : nullptr; }
    void LineRead(int i, std::uint8_t length) {
        s.views_[static_cast<std::size_t>(i - 1)] = {Line(i), keep ? length : std::size_t{0}};
        // A long entry's lines lead nowhere; a short entry's targets came first.
        if (s.kind_ != RecordKind::ShortEntry) s.targets_[static_cast<std::size_t>(i - 1)] = 0;
    }
    void Target(int i, std::int32_t target) { s.targets_[static_cast<std::size_t>(i - 1)] = target; }
    void Reference(int i, std::int32_t offset) { (*s.references_)[static_cast<std::size_t>(i - 1)].Offset = offset; }
    char* Caption(int i) { return (*s.references_)[static_cast<std::size_t>(i - 1)].Caption.data(); }
    void CaptionRead(int i, std::uint8_t length) { (*s.references_)[static_cast<std::size_t>(i - 1)].Length = length; }
    void Tick() {}
};

// The line buffer, 610 * 99 = 60390 bytes, is left uninitialised: count_ and the views decide
// which bytes are read.
EntrySequence::EntrySequence()
    : reader_(std::make_unique<Reader>()),
      lines_(std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(EntryBuffer::MaxLines) * LineCapacity)),
      views_(EntryBuffer::MaxLines),
      references_(std::make_unique<std::array<Reference, GuideFile::SeeAlsoSlots>>()) {}

EntrySequence::~EntrySequence() = default;

// Closing first means that a refused path leaves the walk at NotOpen, not on the earlier guide.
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
    // Without a file end_ stays NotOpen, so Next reads nothing.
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

// Checked against count_, not the buffer's size, so lines left from a longer entry before this one
// are not seen.
std::string_view EntrySequence::Line(int i) const {
    return (i >= 1 && i <= count_) ? views_[static_cast<std::size_t>(i - 1)] : std::string_view{};
}

std::int32_t EntrySequence::LineTarget(int i) const {
    return (i >= 1 && i <= count_) ? targets_[static_cast<std::size_t>(i - 1)] : 0;
}

int EntrySequence::OwnLineCount() const {
    // The namespace is needed: the plain name would find this member, which hides the free
    // function.
    return lorikeet::OwnLineCount(
        kind_ == RecordKind::LongEntry, count_, [&](int i) { return Line(i); }, [&](int i) { return LineTarget(i); });
}

// Leaves count_ and offset_ alone, so that Next can still hand out the part of an entry that was
// read.
void EntrySequence::Cut(std::int64_t p) {
    end_ = End::CutShort;
    endedAt_ = p;
}

bool EntrySequence::Next(std::int64_t linesFrom) {
    count_ = 0;
    while (end_ == End::NotYet) {
        const std::int64_t p = pos_;
        // Offsets are 32 bits wide, so a record starting beyond 2147483647 could not be given in
        // offset_.
        if (p > std::numeric_limits<std::int32_t>::max()) {
            end_ = End::UnknownRecord;
            endedAt_ = p;
            return false;
        }
        RecordReader& records = reader_->Records();
        if (!records.Has(p)) {
            // Past the end, not at it: the last record claimed bytes the file does not hold.
            end_ = p == fileSize_ ? End::EndOfFile : End::CutShort;
            // In a file of 1000 bytes, a last record ending at 1000 gives EndOfFile; one that
            // claims to end at 1010 gives CutShort, with 1010 as the place.
            endedAt_ = p;
            return false;
        }
        const unsigned char* k = records.At(p, L::KindBytes);
        if (!k) {
            Cut(p);
            return false;
        }
        ByteCursor kindWord({k, L::KindBytes});
        const std::uint16_t kind = kindWord.Word();
        if (kind == RecordKind::ShortEntry || kind == RecordKind::LongEntry) {
            RecordHead head;
            if (!records.EntryStarts(p, head)) {
                Cut(p);
                return false;
            }
            offset_ = static_cast<std::int32_t>(p);
            // Must be set before ReadEntry, because Sink::LineRead looks at kind_ to decide
            // whether to clear a line's target.
            kind_ = kind;
            const bool keepLines = p >= linesFrom;
            Sink sink{*this, keepLines};
            const RecordReader::EntryRead read = records.ReadEntry(p, head, GuideFile::SeeAlsoSlots, sink);
            // Set before the See Also lines are added, since AddLine writes at count_ and counts
            // on from there.
            count_ = keepLines ? read.Lines : 0;
            if (keepLines) AppendSeeAlso(read.References);
            if (read.Whole) {
                pos_ = read.End;
            } else {
                // The cut entry is still returned with true; the next call finds end_ set and
                // returns false.
                Cut(p);
            }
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

// Stops at a record's start, not at `bound` itself: an entry from 900 to 1100 with a bound of 1000
// leaves the walk at 1100. Next is given the largest linesFrom, so no lines are made.
bool EntrySequence::SkipTo(std::int64_t bound) {
    RecordReader& records = reader_->Records();
    while (end_ == End::NotYet && pos_ < bound) {
        // A menu is passed here, not by Next, which would go on to read the record after it.
        const unsigned char* k = records.At(pos_, L::KindBytes);
        if (k && ByteCursor({k, L::KindBytes}).Word() == RecordKind::Menu) {
            if (!PassMenu(pos_)) return false;
        } else if (!Next(std::numeric_limits<std::int64_t>::max())) {
            return false;
        }
    }
    // When the walk is already at `bound` the loop does not run, and the entry last read would
    // otherwise keep its lines.
    count_ = 0;
    // Next returns true for an entry cut short, so end_ is asked again here.
    return end_ == End::NotYet;
}

// The caller keeps count_ below EntryBuffer::MaxLines, as it indexes slot, view and target. Bytes
// beyond the capacity are dropped: of 120, the first 99 stay.
void EntrySequence::AddLine(std::string_view bytes, std::int32_t target) {
    char* slot = lines_.get() + static_cast<std::size_t>(count_) * LineCapacity;
    const std::size_t n = std::min<std::size_t>(bytes.size(), LineCapacity);
    std::memcpy(slot, bytes.data(), n);
    views_[static_cast<std::size_t>(count_)] = {slot, n};
    targets_[static_cast<std::size_t>(count_)] = target;
    ++count_;
}

// The captions are passed as views into references_; AddLine copies them, so the new lines do not
// depend on that array afterwards.
void EntrySequence::AppendSeeAlso(int references) {
    AppendSeeAlsoLines(
        count_, references,
        [&](int i) {
            const Reference& r = (*references_)[static_cast<std::size_t>(i - 1)];
            return std::pair<std::int32_t, std::string_view>(r.Offset, {r.Caption.data(), r.Length});
        },
        [&](std::string_view bytes, std::int32_t target) { AddLine(bytes, target); });
}

// Moves pos_ only when the whole menu was passed; each failure sets end_ itself, so callers just
// return. If the strings and trailer end at 480, a head that says 500 moves the walk to 500, and
// one that says 470 leaves it at 480.
bool EntrySequence::PassMenu(std::int64_t p) {
    RecordReader& records = reader_->Records();
    RecordHead head;
    if (!records.Head(p, head)) {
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
    // Adds up the parts of fixed size first, leaving the strings to the loop. The title has no
    // item offset: n = 3 means two offsets but three unread parts. The check above keeps n - 1
    // from going negative.
    std::int64_t at = p + static_cast<std::int64_t>(L::HeadSize) + static_cast<std::int64_t>(L::Menu::ItemOffset) * (n - 1) +
                      static_cast<std::int64_t>(L::Menu::UnreadPerString) * n;
    for (std::int64_t i = 0; i < n; ++i) {
        if (!records.PassString(at)) {
            Cut(p);
            return false;
        }
    }
    // As for an entry: padding is passed, a rest length too small is not believed.
    pos_ = std::max(at + static_cast<std::int64_t>(L::Menu::Trailer), head.End(p));
    return true;
}

}  // namespace lorikeet
